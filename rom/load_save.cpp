/*
 * Loads a ROM file into GameData and writes it back by walking two fixed tables of steps.
 * readRomFile checks the file and stores it in gd.romImage, and decodeTables then runs the load
 * steps over that image. saveRom runs the save steps through encodeTables and writes the bytes
 * that romFileView selects. Trouble travels in GameData and not in return values: a non-empty
 * loadStopMessage ends the load, and saveFailed at 255 keeps the file from being written.
 */
#include "rom/load_save.h"

#include "core/files.h"
#include "rom/events.h"
#include "rom/game_data.h"
#include "rom/party.h"
#include "rom/rom_image.h"
#include "rom/triggers.h"

namespace {

// The character map first: the label readers convert their names with it.
void readConfigFiles(GameData& gd) {
  readCharMap(gd);
  readAllLabelFiles(gd);
}

void readOddsAndEnds(GameData& gd) {
  readNonSoloActor(gd);
  readJobChangeBytes(gd);
}

// The readSpellLists step also needs the config folder, since the spell set labels wait for the
// number of sets.
void readDynamicLists(GameData& gd) {
  readSpellLists(gd);
  readTextBanks(gd);
  readActorProgressionPointers(gd);
  readEventCalls(gd);
  readTriggers(gd);
  readMonsterAi(gd);
}

void applyFinishingTouches(GameData& gd) {
  markEncounterMonsters(gd);
  linkEventsToMaps(gd);
  // decodeTables looks at the message only between steps, so this step has to check it before its
  // own last reader.
  if (!gd.loadStopMessage.empty()) return;  // the load ends here
  readSpellKindNames(gd);
}

void writeOddsAndEnds(GameData& gd) {
  writeNonSoloActor(gd);
  writeJobChangeBytes(gd);
}

// The load table, in the game's order. Each step's work calls the readers of
// its tables in order.
const std::vector<LoadStep> LOAD_STEPS = {
    {"Reading game font... ", readGameFont},
    {"Reading config files... ", readConfigFiles, true},
    {"Reading element grids... ", readElementGrids},
    {"Reading equip charts... ", readEquipCharts},
    {"Reading job names... ", readJobs},
    {"Reading character names... ", readCharacterNames},
    {"Reading spell data... ", readSpells},
    {"Reading feature ranges... ", readRangeValues},
    {"Reading weapon data... ", readWeapons},
    {"Reading armor data... ", readArmors},
    {"Reading medicine data... ", readMedicines},
    {"Reading tool data... ", readTools},
    {"Reading shop data... ", readShops},
    {"Reading command data... ", readCommands},
    {"Reading actor data... ", readActors},
    {"Reading character data... ", readCharacters},
    {"Reading event scripts... ", readEventScripts},
    {"Reading tilesets... ", readTilesets},
    {"Reading map data... ", readMaps},
    {"Reading NPC data... ", readNpcs},
    {"Reading NPC placement data... ", readAllNpcPlacements},
    {"Reading item drops... ", readItemDrops},
    {"Reading monster stat groups... ", readMonsterStatGroups},
    {"Reading monster speed groups... ", readMonsterSpeedGroups},
    {"Reading monster special sizes... ", readMonsterSpecialSizes},
    {"Reading monster data... ", readMonsters},
    {"Reading formation data... ", readFormations},
    {"Reading autobattles... ", readAutobattles},
    {"Reading solobattles... ", readSolobattles},
    {"Reading odds and ends... ", readOddsAndEnds},
    {"Reading monster palette data... ", readMonsterPalettes},
    {"Reading dynamically sized lists... ", readDynamicLists},
    {"Constructing item name list... ", buildItemNames},
    {nullptr, buildFormationLabels},
    {"Reading encounters... ", readEncounterGroups},
    {"Reading map encounter relationships... ", readEncounterAreaGroups},
    {"Applying finishing touches... ", applyFinishingTouches},
};

// The save table, in order. The packers of variable-length lists run after
// every fixed-size writer.
const std::vector<SaveStep> SAVE_STEPS = {
    {writeRangeValues},
    {writeElementGrids},
    {writeEquipCharts},
    {writeShops},
    {writeWeapons},
    {writeArmors},
    {writeMedicines},
    {writeTools},
    {writeSpellCounts},
    {writeSpells},
    {writeCommands},
    {writeJobs},
    {writeCharacters},
    {writeActors},
    {writeNpcs},
    {writeAllNpcPlacements},
    {writeAllTileProperties},
    {writeMaps},
    {packMapLayouts},
    {writeMonsterStatGroups},
    {writeMonsterSpeedGroups},
    {writeMonsterSpecialSizes},
    {writeItemDrops},
    {writeMonsters},
    {writeFormations},
    {writeAutobattles},
    {writeSolobattles},
    {writeOddsAndEnds},
    {writeCharacterNames},
    {writeEncounters},
    {writeSpellLists},
    {packEventScripts},
    {packEventCalls},
    {packTriggers},
    {writeCharacterProgression},
    {packTextBanks},
    {writeMonsterAi},
    {writeSpellKindNames},
};

}  // namespace

// The table is a vector built during static initialization, so code that runs before main in
// another source file must not rely on it.
const std::vector<LoadStep>& loadSteps() {
  return LOAD_STEPS;
}
const std::vector<SaveStep>& saveSteps() {
  return SAVE_STEPS;
}

// The switch has no default, which lets a compiler warn when a new status lacks a case; the last
// return serves values outside the enumerators.
const char* romFileStatusMessage(RomFileStatus status) {
  switch (status) {
    case RomFileStatus::Ok:
      return "";
    case RomFileStatus::AccessError:
      return "FILE ACCESS ERROR";
    case RomFileStatus::Empty:
      return "FILE EMPTY";
    case RomFileStatus::SizeError:
      return "FILE SIZE ERROR";
  }
  return "";
}

// gd changes only on the two successful paths, so a refused file leaves the earlier image in
// place.
RomFileStatus readRomFile(GameData& gd, const std::string& path) {
  // The length is checked before the file is read, so that choosing a huge
  // file never reads it into memory.
  std::optional<uint64_t> length = readableFileLength(path);
  if (!length) return RomFileStatus::AccessError;
  if (*length == 0) return RomFileStatus::Empty;
  if (*length != ROM_DATA_SIZE && *length != ROM_IMAGE_SIZE) return RomFileStatus::SizeError;
  std::optional<std::string> bytes = readWholeFile(path);
  // The file can change between the length query and the read, so failure, emptiness and size are
  // all tested again on the bytes themselves.
  if (!bytes) return RomFileStatus::AccessError;
  if (bytes->empty()) return RomFileStatus::Empty;
  if (bytes->size() == ROM_DATA_SIZE) {
    // Zero bytes stand in for the copier header, so offsets into the image are the same for both
    // kinds of file.
    gd.romImage = std::string(COPIER_HEADER_SIZE, '\0') + *bytes;
    // Tells romFileView to leave the added header out again, so the saved file keeps the length of
    // the one loaded.
    gd.headerAdded = 255;
  } else if (bytes->size() == ROM_IMAGE_SIZE) {
    // Here the header came with the file; it stays in the image and is written back on save.
    gd.romImage = std::move(*bytes);
    gd.headerAdded = 0;
  } else {
    return RomFileStatus::SizeError;
  }
  return RomFileStatus::Ok;
}

// Label files are found from the start directory, so the load moves there and returns to the
// caller's directory once the config step is done.
void decodeTables(GameData& gd, ProgressText progress) {
  std::string returnDirectory = currentDirectory();
  // restore can be called twice, after the config step and at the end; the flag makes the second
  // call do nothing.
  bool restored = false;
  auto restore = [&] {
    if (!restored) changeDirectory(returnDirectory);
    restored = true;
  };
  listConfigFolder(gd);
  // An empty start directory means the config files are looked for from the current one.
  if (!gd.startDirectory.empty()) changeDirectory(gd.startDirectory);
  computeEventPatchFlag(gd);
  // A message left from an earlier load would otherwise end this one after its first step.
  gd.loadStopMessage.clear();
  for (const LoadStep& step : LOAD_STEPS) {
    // Both the callback and the step's text may be null; the formation label step has no text and
    // runs silently.
    if (progress && step.progress) progress(step.progress, false);
    step.work(gd);
    // The stop's message goes on the step's unfinished line.
    if (!gd.loadStopMessage.empty()) break;
    if (progress && step.progress) progress("DONE", true);
    if (step.restoresDirectory) restore();
  }
  // Needed when a stop breaks out of the loop before the config step could restore the directory.
  restore();
  // Comes after the loop because spellsets.dat is read in a much later step than the other label
  // files.
  forgetConfigFolder(gd);
}

void encodeTables(GameData& gd) {
  // Steps keep running after one reports an error, so a single pass can collect several messages
  // in saveErrors.
  for (const SaveStep& step : SAVE_STEPS) step.work(gd);
}

// Returns a copy that stays valid when gd changes, unlike romFileView.
std::string romFileBytes(const GameData& gd) {
  return std::string(romFileView(gd));
}

// The view points into gd.romImage and must not be used after that string changes or is destroyed.
std::string_view romFileView(const GameData& gd) {
  std::string_view image = gd.romImage;
  // The size test keeps substr from throwing when the image is shorter than a header, such as
  // before a load.
  if (gd.headerAdded == 255 && image.size() >= COPIER_HEADER_SIZE) {
    return image.substr(COPIER_HEADER_SIZE);
  }
  return image;
}

// Sets the flag together with the message, so a step that reports an error also stops saveRom from
// writing.
void reportSaveError(GameData& gd, const std::string& message) {
  gd.saveErrors.push_back(message);
  gd.saveFailed = 255;
}

void saveRom(GameData& gd, const std::string& path) {
  encodeTables(gd);
  // Returning before replaceFile leaves the file at path as it was. The flag is not cleared in
  // saveRom, so a value of 255 set before the call also ends here unless a step resets it.
  if (gd.saveFailed == 255) return;
  // A failed write sets the flag but adds nothing to saveErrors, so an empty error list does not
  // mean success.
  if (!replaceFile(path, romFileView(gd))) gd.saveFailed = 255;
}

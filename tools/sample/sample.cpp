#include "tools/sample/sample.h"

#include <vector>

#include "rom/game_data.h"
#include "rom/load_save.h"

// The fillers of each group of tables, in their own files.
void fillSampleGameFont(GameData& gd);
void fillSampleItemTables(GameData& gd);
void fillSamplePartyTables(GameData& gd);
void fillSampleMaps(GameData& gd);
void fillSampleTextBanks(GameData& gd);
void fillSampleEvents(GameData& gd);
void fillSampleTriggers(GameData& gd);
void fillSampleMonsters(GameData& gd);
void fillSampleBattles(GameData& gd);

namespace {

// Each filler puts the sample content of its tables into the GameData, and
// the raw bytes of the regions it reads but no writer writes into the image.
using SampleFiller = void (*)(GameData& gd);

void fillCopierHeader(GameData& gd) {
  // A recognisable header, so that a save that lost or rewrote it shows.
  for (size_t i = 0; i < COPIER_HEADER_SIZE; ++i) {
    gd.romImage[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  }
}

const std::vector<SampleFiller> SAMPLE_FILLERS = {
    fillCopierHeader,   fillSampleGameFont,  fillSampleItemTables, fillSamplePartyTables,
    fillSampleMaps,     fillSampleTextBanks, fillSampleEvents,     fillSampleTriggers,
    fillSampleMonsters, fillSampleBattles,
};

}  // namespace

void buildSampleData(GameData& gd) {
  gd.romImage.assign(ROM_IMAGE_SIZE, '\0');
  gd.headerAdded = 0;
  for (SampleFiller fill : SAMPLE_FILLERS) fill(gd);
  encodeTables(gd);
}

std::string buildSampleRom(bool headerless) {
  GameData gd;
  buildSampleData(gd);
  gd.headerAdded = headerless ? 255 : 0;
  return romFileBytes(gd);
}

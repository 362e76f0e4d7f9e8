// The event command lines: every command byte, the map context with its
// placements and upper half, the map load with its vehicles and options, the
// status lists, both forms of the conditional command, names past their
// lists, and the cut and pad to 78 characters, all with the repository's own
// character map.
#include "rom/event_text.h"

#include <gtest/gtest.h>

#include <memory>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/sample_game_text.h"
#include "tools/sample/sample.h"

namespace {

// Label names of the tests' own, each naming its entry number, so that a
// label file added to the repository changes nothing here.
void fillList(const GameData& gd, StringList& list, uint32_t count, const std::string& prefix) {
  // Clearing first lets a second call shorten a list, as MapLoadNamesAndOptions does when it goes
  // from 384 map names to 256.
  listClear(list);
  for (uint32_t k = 1; k <= count; ++k)
    listSet(list, k, toGameText(gd, prefix + std::to_string(k)));
}

// Tables with numbered names, and an event whose map is 12. The numbers in the names count from 1,
// so a lookup that is off by one entry shows in the text. owner must stay declared before gd,
// because members are initialised in that order and gd refers to what owner holds.
struct EventTextData {
  std::unique_ptr<GameData> owner = std::make_unique<GameData>();
  GameData& gd = *owner;
  EventScript event;

  EventTextData() {
    // This comes first because the names below are converted to game text with gd.
    loadSampleGameText(gd);
    fillList(gd, gd.mapLabels, 384, "map");
    fillList(gd, gd.flagLabels, 256, "fl");
    fillList(gd, gd.songLabels, 56, "song");
    fillList(gd, gd.soundEffectLabels, 127, "sfx");
    fillList(gd, gd.visualEffectLabels, 256, "vfx");
    fillList(gd, gd.shopLabels, 33, "shop");
    fillList(gd, gd.formationLabels, 512, "form");
    fillList(gd, gd.actorLabels, 20, "actor");
    fillList(gd, gd.spellSetLabels, 13, "set");
    fillList(gd, gd.npcLabels, 511, "npc");
    fillList(gd, gd.elementStatusLabels, 24, "st");
    fillList(gd, gd.itemNames, 256, "it");
    for (uint32_t s = 1; s <= SPELL_COUNT; ++s) gd.spellTable[s].name = game("sp" + num(s));
    // Map 12 has all twelve placements (NPCs 20 to 31), map 5 two, map 300
    // of the upper half one (NPC 256 + 9).
    for (uint8_t i = 0; i < 12; ++i) place(12, 20 + i);
    place(5, 40);
    place(5, 41);
    // Set before place(), which copies the map's upperBank into the entry it adds.
    gd.npcPlacements[300].upperBank = 255;
    place(300, 9);
    event.map = 12;
  }

  // Appends, so the order of the calls gives the placement numbers: map 5 gets npc 40 as placement
  // 1 and 41 as placement 2.
  void place(unsigned map, uint8_t npc) {
    PlacementEntry entry;
    entry.npc = npc;
    entry.upperBank = gd.npcPlacements[map].upperBank;
    gd.npcPlacements[map].entries.push_back(entry);
  }

  static std::string num(uint32_t n) { return std::to_string(n); }
  std::string game(const std::string& ascii) const { return toGameText(gd, ascii); }
  // The expected line: the ASCII text cut or padded with spaces to 78.
  std::string line(const std::string& ascii) const {
    // The cut comes before the padding, so the subtraction below can't go under zero; a text of 78
    // or more characters gets no spaces.
    std::string cut = ascii.substr(0, EVENT_LINE_WIDTH);
    return game(cut + std::string(EVENT_LINE_WIDTH - cut.size(), ' '));
  }
  // Context 0, the default, stands for the event's own map. An empty list makes an empty command,
  // which MissingOperandsCountAsZero uses.
  std::string text(std::initializer_list<unsigned> bytes, int32_t context = 0) const {
    std::string command;
    for (unsigned b : bytes) command += static_cast<char>(b);
    return eventCommandText(gd, event, command, context);
  }
};

// Neither bytes nor text owns what it refers to. The values live until the end of the expectLines
// call whose braces hold them, so a case must not be copied out and kept.
struct LineCase {
  std::initializer_list<unsigned> bytes;
  int32_t context;
  const char* text;
};

// text may be longer than 78 characters, since data.line cuts it just as the tested function
// should. A mismatch is reported with the command's bytes and the line in ASCII, and the remaining
// cases still run.
void expectLines(const EventTextData& data, std::initializer_list<LineCase> cases) {
  for (const LineCase& c : cases) {
    std::string text = data.text(c.bytes, c.context);
    std::string bytes;
    for (unsigned b : c.bytes) bytes += " " + std::to_string(b);
    EXPECT_EQ(text.size(), EVENT_LINE_WIDTH) << bytes;
    EXPECT_EQ(text, data.line(c.text)) << "bytes" << bytes << " in context " << c.context
                                       << " gave \"" << fromGameText(data.gd, text) << "\"";
  }
}

// The commands from 0xC0 on, each once, with their operands.
TEST(EventCommandText, EveryCommandFromTheParty) {
  EventTextData data;
  // With 0 here, 0xFC would read as "Crash game" instead of the conditional command.
  data.gd.eventPatchFlag = 0xFF;
  // Most operands count from 0 while the names count from 1, so item byte 0 is it1. Actors and
  // spells are not shifted: actor byte 4 is actor4 and spell byte 30 is sp30. HP and MP are shown
  // times 10 and Gold times 100, so 25 reads 250 HP and 12 reads 1200 Gold. Commands 0xF1 and 0xF8
  // add 256 to the message number: 0xF1 with 4 gives 256 + 4 + 1 = 261.
  expectLines(data, {
                        {{0xC0}, 0, "You move up"},
                        {{0xC1}, 0, "You move right"},
                        {{0xC2}, 0, "You move down"},
                        {{0xC3}, 0, "You move left"},
                        {{0xC4}, 0, "You face up"},
                        {{0xC5}, 0, "You face right"},
                        {{0xC6}, 0, "You face down"},
                        {{0xC7}, 0, "You face left"},
                        {{0xC8}, 0, "You become invisible"},
                        {{0xC9}, 0, "You become visible"},
                        {{0xCA}, 0, "You wave in"},
                        {{0xCB}, 0, "You wave out"},
                        {{0xCC}, 0, "You bow head"},
                        {{0xCD}, 0, "You lie down"},
                        {{0xCE}, 0, "You toggle turning"},
                        {{0xCF}, 0, "You toggle spinning"},
                        {{0xD0}, 0, "Toggle screen shake"},
                        {{0xD1}, 0, "Screen flash"},
                        {{0xD2}, 0, "Screen blur and unblur"},
                        {{0xD3}, 0, "Travel to/from moon"},
                        {{0xD4}, 0, "Open item storage screen"},
                        {{0xD5}, 0, "Open a door"},
                        {{0xD6}, 0, "Move screen up and down one tile"},
                        {{0xD7}, 0, "Toggle running"},
                        {{0xD8}, 0, "Toggle music fade"},
                        {{0xD9}, 0, "Open renaming screen"},
                        {{0xDA}, 0, "Toggle screen fade"},
                        {{0xDB, 0x02}, 0, "Toggle statuses: st10"},
                        {{0xDC, 7}, 0, "Inn with cost index 7"},
                        {{0xDD, 3}, 0, "Change character graphic to 3"},
                        {{0xDE, 25}, 0, "Restore 250 HP"},
                        {{0xDF, 255}, 0, "Restore 2550 MP"},
                        {{0xE0, 0}, 0, "Add it1 to inventory"},
                        {{0xE1, 255}, 0, "Remove it256 from inventory"},
                        {{0xE2, 2, 30}, 0, "Put sp30 into set3"},
                        {{0xE3, 0}, 0, "Remove all statuses"},
                        {{0xE4, 0x05}, 0, "Add statuses: st9, st11"},
                        {{0xE5, 12}, 0, "Add 1200 Gold"},
                        {{0xE6, 255}, 0, "Subtract 25500 Gold"},
                        {{0xE7, 4}, 0, "Add actor to party: actor4"},
                        {{0xE8, 20}, 0, "Remove actor from party: actor20"},
                        {{0xE9, 60}, 0, "Pause 60 cycles"},
                        {{0xEA, 0}, 0, "Fade in song: song1"},
                        {{0xEB, 1, 3}, 0, "Simultaneously do the next 3 actions:"},
                        {{0xEC, 4}, 0, "Fight battle: form5"},
                        {{0xED, 32}, 0, "Shop: shop33"},
                        {{0xEE, 0}, 0, "Show message 1 from event call, from bank 2"},
                        {{0xEF, 9}, 0, "Show message 10 from bank 2, starting from map pointer"},
                        {{0xF0, 4}, 0, "Show message 5 from bank 1"},
                        {{0xF1, 4}, 0, "Show message 261 from bank 1"},
                        {{0xF2, 0}, 0, "Set flag: fl1"},
                        {{0xF3, 255}, 0, "Clear flag: fl256"},
                        {{0xF4, 9}, 0, "Activate npc10"},
                        {{0xF5, 1}, 0, "Deactivate npc2"},
                        {{0xF6, 255}, 0, "Show message 256 from bank 3"},
                        {{0xF7, 176}, 0, "Item selection window looking for it177"},
                        {{0xF8, 0}, 0, "Show message 257 with Yes/No box. If YES:"},
                        {{0xF9, 200}, 0, "Toggle screen tint: 200"},
                        {{0xFA, 55}, 0, "Play song: song56"},
                        {{0xFB, 126}, 0, "Sound effect: sfx127"},
                        {{0xFC, 0x05, 2}, 0, "If fl6 is ON do the next 2 actions"},
                        {{0xFD, 255}, 0, "Visual effect: vfx256"},
                        {{0xFE, 10, 5, 7, 0}, 0, "Load map11 at 5, 7"},
                        {{0xFF}, 0, "--END--"},
                    });
}

// Each movement byte of the placements names entry (byte div 16) + 1 of the
// map's placement list and the action of byte mod 16.
TEST(EventCommandText, EveryPlacementMovement) {
  EventTextData data;
  // Indexed by the low four bits of the command byte.
  const char* const actions[16] = {
      "moves up",           "moves right",    "moves down", "moves left",
      "faces up",           "faces right",    "faces down", "faces left",
      "toggles visibility", "jumps sideways", "spins",      "does a spin-jump",
      "waves in",           "waves out",      "bows head",  "lies down"};
  // Twelve placements of sixteen actions fill 0x00 to 0xBF; 0xC0 is the first command of the
  // party.
  for (unsigned byte = 0; byte <= 0xBF; ++byte) {
    const unsigned p = byte / 16 + 1;
    // Placement p of map 12 holds NPC byte 20 + p - 1, and the last + 1 turns that byte into its
    // label number. Byte 0xB4 is 180: p = 180 / 16 + 1 = 12, the NPC is 20 + 11 + 1 = 32, and 180
    // % 16 = 4 is "faces up".
    std::string expected = "Placement " + std::to_string(p) + ": npc" +
                           std::to_string(20 + p - 1 + 1) + " " + actions[byte % 16];
    EXPECT_EQ(data.text({byte}), data.line(expected)) << byte;
  }
}

// The context names whose placements a movement shows: 0 takes the event's
// own map; a map with fewer placements, a map above 384 or below 1 has none
// for the number.
TEST(EventCommandText, PlacementsOfTheContext) {
  EventTextData data;
  // Byte 0x21 asks for placement 3, which map 5 lacks with its two entries, so the name becomes
  // -N/A- while the action is still shown. On map 300 the NPC byte 9 reads 256 + 9 + 1 = 266.
  expectLines(data, {
                        {{0x00}, 0, "Placement 1: npc21 moves up"},
                        {{0xB4}, 12, "Placement 12: npc32 faces up"},
                        {{0x10}, 5, "Placement 2: npc42 moves up"},
                        {{0x21}, 5, "Placement 3: -N/A- moves right"},
                        {{0x0F}, 7, "Placement 1: -N/A- lies down"},
                        {{0x03}, 300, "Placement 1: npc266 moves left"},
                        {{0x13}, 300, "Placement 2: -N/A- moves left"},
                        {{0x00}, 385, "Placement 1: -N/A- moves up"},
                        {{0x00}, 512, "Placement 1: -N/A- moves up"},
                        {{0x00}, -3, "Placement 1: -N/A- moves up"},
                    });
  // The same context 0 now has to follow the event to map 5, where placement 2 is NPC byte 41,
  // shown as npc42.
  data.event.map = 5;
  expectLines(data, {{{0x10}, 0, "Placement 2: npc42 moves up"},
                     {{0x20}, 0, "Placement 3: -N/A- moves up"}});
  // An event without a map of its own leaves context 0 with no placements to look in.
  data.event.map = 0;
  expectLines(data, {{{0x00}, 0, "Placement 1: -N/A- moves up"}});
}

// Above map 256 a one-byte NPC or battle number means 256 + the byte.
TEST(EventCommandText, UpperHalfNumbering) {
  EventTextData data;
  // Map 256 still belongs to the lower half and 257 starts the upper one, so byte 9 changes from
  // npc10 to npc266 between them. The largest cases end on the last labels: NPC byte 254 gives 256
  // + 254 + 1 = 511 and battle byte 255 gives 512.
  expectLines(data, {
                        {{0xF4, 9}, 256, "Activate npc10"},
                        {{0xF4, 9}, 257, "Activate npc266"},
                        {{0xF5, 0}, 384, "Deactivate npc257"},
                        {{0xF5, 254}, 512, "Deactivate npc511"},
                        {{0xEC, 0}, 1, "Fight battle: form1"},
                        {{0xEC, 255}, 256, "Fight battle: form256"},
                        {{0xEC, 0}, 257, "Fight battle: form257"},
                        {{0xEC, 255}, 400, "Fight battle: form512"},
                    });
  // Context 0 is replaced by the event's map before the half is chosen, so map 300 makes battle
  // byte 3 read 256 + 3 + 1 = 260.
  data.event.map = 300;
  expectLines(data, {{{0xF4, 9}, 0, "Activate npc266"}, {{0xEC, 3}, 0, "Fight battle: form260"}});
}

// The low five bits of the last operand choose the vehicle: 0 adds nothing, 1 to 6 have their own
// names and 7 to 31 are all the ship.
TEST(EventCommandText, MapLoadVehicles) {
  EventTextData data;
  const char* const named[7] = {"",
                                " on yellow bird",
                                " on black bird",
                                " on hovercraft",
                                " on airship",
                                " on second airship",
                                " on moon airship"};
  for (unsigned vehicle = 0; vehicle <= 31; ++vehicle) {
    // The test for 7 also keeps the index inside named.
    std::string expected =
        std::string("Load map11 at 5, 7") + (vehicle < 7 ? named[vehicle] : " on ship");
    EXPECT_EQ(data.text({0xFE, 10, 5, 7, vehicle}), data.line(expected)) << vehicle;
  }
}

// Bit 7 of the options names a map of the second half when the label list
// reaches it; bits 5 and 6 add the options.
TEST(EventCommandText, MapLoadNamesAndOptions) {
  EventTextData data;
  // 0xC4 is 0x80 + 0x40 + 4: second half, no dust, airship. Map byte 10 then reads 256 + 10 + 1 =
  // 267. Byte 127 reaches the last label, 384; byte 128 would need 385, so it falls back to 128 +
  // 1 = 129. In 0xFF the low five bits are 31, which is the ship.
  expectLines(
      data,
      {
          {{0xFE, 10, 5, 7, 0xC4}, 0, "Load map267 at 5, 7 on airship, no dust"},
          {{0xFE, 200, 5, 7, 0x80}, 0, "Load map201 at 5, 7"},
          {{0xFE, 127, 0, 0, 0x80}, 0, "Load map384 at 0, 0"},
          {{0xFE, 128, 0, 0, 0x80}, 0, "Load map129 at 0, 0"},
          {{0xFE, 255, 63, 255, 0x20}, 0, "Load map256 at 63, 255, no transition"},
          {{0xFE, 0, 1, 2, 0x61}, 0, "Load map1 at 1, 2 on yellow bird, no transition, no dust"},
          {{0xFE, 3, 1, 2, 0xFF}, 0, "Load map260 at 1, 2 on ship, no transition, no dust"},
      });
  // With a short list (a label file that names the first half only) the
  // second half falls back to the first.
  fillList(data.gd, data.gd.mapLabels, 256, "map");
  expectLines(data, {{{0xFE, 10, 5, 7, 0xC4}, 0, "Load map11 at 5, 7 on airship, no dust"},
                     {{0xFE, 0, 5, 7, 0x80}, 0, "Load map1 at 5, 7"}});
  // One name past the first half tests the edge: byte 0 needs entry 257 and finds it, while byte 1
  // needs 258 and falls back to map2.
  fillList(data.gd, data.gd.mapLabels, 257, "map");
  expectLines(data, {{{0xFE, 0, 5, 7, 0x80}, 0, "Load map257 at 5, 7"},
                     {{0xFE, 1, 5, 7, 0x80}, 0, "Load map2 at 5, 7"}});
}

// Bit b of the operand names status label 9 + b, so 0x05 gives st9 and st11 and 0x80 gives st16.
// For 0xE3 the bits name the statuses that stay, which is why 0 reads as removing all of them
// rather than as "None".
TEST(EventCommandText, StatusLists) {
  EventTextData data;
  expectLines(
      data, {
                {{0xDB, 0}, 0, "Toggle statuses: None"},
                {{0xDB, 0x80}, 0, "Toggle statuses: st16"},
                {{0xDB, 0xFF}, 0, "Toggle statuses: st9, st10, st11, st12, st13, st14, st15, st16"},
                {{0xE3, 0}, 0, "Remove all statuses"},
                {{0xE3, 0x01}, 0, "Remove all statuses but st9"},
                {{0xE3, 0x81}, 0, "Remove all statuses but st9, st16"},
                {{0xE4, 0}, 0, "Add statuses: None"},
                {{0xE4, 0x40}, 0, "Add statuses: st15"},
                {{0xE4, 0x05}, 0, "Add statuses: st9, st11"},
            });
}

// The form of the conditional command follows eventPatchFlag.
TEST(EventCommandText, ConditionalCommandForms) {
  EventTextData data;
  data.gd.eventPatchFlag = 0xFF;
  // Bit 7 of the first operand selects OFF and the low seven bits give the flag: 0x85 is OFF with
  // 5, shown as fl6, and 0xFF is OFF with 127, shown as fl128. The second operand is the number of
  // actions.
  expectLines(data, {
                        {{0xFC, 0x05, 2}, 0, "If fl6 is ON do the next 2 actions"},
                        {{0xFC, 0x85, 3}, 0, "If fl6 is OFF do the next 3 actions"},
                        {{0xFC, 0xFF, 255}, 0, "If fl128 is OFF do the next 255 actions"},
                        {{0xFC, 0x00}, 0, "If fl1 is ON do the next 0 actions"},
                    });
  data.gd.eventPatchFlag = 0;
  // In this form the operand is one plain number with no bit split off, so 0x85 reads 133.
  expectLines(data, {{{0xFC, 0x85}, 0, "Crash game 133"}, {{0xFC, 0}, 0, "Crash game 0"}});
}

// The first operand of 0xEB is the number of times and the second the number of actions. Both 0
// and 1 leave the times out; from 2 on they are shown.
TEST(EventCommandText, RepeatedSimultaneousActions) {
  EventTextData data;
  expectLines(data, {
                        {{0xEB, 0, 3}, 0, "Simultaneously do the next 3 actions:"},
                        {{0xEB, 1, 3}, 0, "Simultaneously do the next 3 actions:"},
                        {{0xEB, 2, 3}, 0, "Simultaneously do the next 3 actions 2 times:"},
                        {{0xEB, 255, 0}, 0, "Simultaneously do the next 0 actions 255 times:"},
                    });
}

// A number past its list gives an empty name, and never a read outside it.
TEST(EventCommandText, NumbersPastTheirLists) {
  EventTextData data;
  // The edges follow from the sizes the constructor gives the lists. Song byte 56 needs entry 57
  // of 56, and NPC byte 255 above map 256 needs 256 + 255 + 1 = 512 of 511, while on map 256 it is
  // still npc256. Actors are not shifted, so 0 and 21 both miss the 20 names. In 0xE2 the set
  // comes before the spell, though the line names the spell first.
  expectLines(data, {
                        {{0xE2, 0, 0}, 0, "Put  into set1"},
                        {{0xE2, 12, 191}, 0, "Put sp191 into set13"},
                        {{0xE2, 13, 192}, 0, "Put  into "},
                        {{0xE2, 255, 255}, 0, "Put  into "},
                        {{0xF4, 255}, 300, "Activate "},
                        {{0xF5, 255}, 512, "Deactivate "},
                        {{0xF4, 255}, 256, "Activate npc256"},
                        {{0xEA, 56}, 0, "Fade in song: "},
                        {{0xFA, 255}, 0, "Play song: "},
                        {{0xED, 33}, 0, "Shop: "},
                        {{0xED, 255}, 0, "Shop: "},
                        {{0xFB, 127}, 0, "Sound effect: "},
                        {{0xE7, 0}, 0, "Add actor to party: "},
                        {{0xE8, 21}, 0, "Remove actor from party: "},
                    });
  // A placement whose NPC is past the NPC labels.
  data.place(301, 255);
  // place() copied the upperBank of map 301, which the constructor leaves alone, so the entry gets
  // its own here. NPC byte 255 then needs label 512 of 511. The placement exists, so its name is
  // empty rather than -N/A-.
  data.gd.npcPlacements[301].entries[0].upperBank = 255;
  expectLines(data, {{{0x02}, 301, "Placement 1:  moves down"}});
}

// Operands the command does not hold count as 0.
TEST(EventCommandText, MissingOperandsCountAsZero) {
  EventTextData data;
  data.gd.eventPatchFlag = 0xFF;
  // A lone 0xFE with map byte 9 takes 0 for both coordinates and for the options, so no vehicle is
  // named. Even the command byte may be absent: an empty command reads as 0x00, the first
  // placement moving up.
  expectLines(data, {
                        {{0xF0}, 0, "Show message 1 from bank 1"},
                        {{0xE2}, 0, "Put  into set1"},
                        {{0xFC, 0x83}, 0, "If fl4 is OFF do the next 0 actions"},
                        {{0xFE, 9}, 0, "Load map10 at 0, 0"},
                        {{}, 0, "Placement 1: npc21 moves up"},
                    });
}

// Every line has 78 characters: a longer one is cut, a shorter one padded.
TEST(EventCommandText, CutAndPaddedTo78) {
  EventTextData data;
  // "Set flag: " takes 10 characters and leaves 68, so the last 22 of these 90 must be lost.
  const std::string longName(90, 'x');
  // Entry 3 is the flag that operand 2 names.
  listSet(data.gd.flagLabels, 3, data.game(longName));
  // The temporary string lives until the end of this full expression, so c_str() stays valid for
  // the whole call.
  expectLines(data, {{{0xF2, 2}, 0, ("Set flag: " + longName).c_str()}});
  // Checked again with a literal 78, so the result doesn't rest on EVENT_LINE_WIDTH and line()
  // alone.
  EXPECT_EQ(data.text({0xF2, 2}), data.game(("Set flag: " + longName).substr(0, 78)));
  // A name of 68 characters fills the line exactly, with nothing cut and nothing padded.
  listSet(data.gd.flagLabels, 3, data.game(std::string(68, 'y')));
  EXPECT_EQ(data.text({0xF2, 2}), data.game("Set flag: " + std::string(68, 'y')));
  EXPECT_EQ(data.text({0xD1}), data.game("Screen flash" + std::string(66, ' ')));
}

// Every command byte with every kind of operand, in contexts of both halves
// and past the placement lists, fills one line, with names loaded and
// without any: no lookup leaves its list.
TEST(EventCommandText, EveryByteInEveryContextFillsOneLine) {
  EventTextData loaded;
  // This one gets the character map but none of the fixture's labels, so the name lookups also
  // meet lists that were never filled.
  auto empty = std::make_unique<GameData>();
  loadSampleGameText(*empty);
  const EventScript event;
  for (GameData* gd : {&loaded.gd, empty.get()}) {
    for (uint8_t patch : {0, 0xFF}) {
      gd->eventPatchFlag = patch;
      for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        // The ends of the byte range and both sides of bit 7, which several commands treat as a
        // switch.
        for (unsigned v : {0u, 1u, 0x7Fu, 0x80u, 0xFEu, 0xFFu}) {
          // Four operands are enough for 0xFE, the longest command tested here. The braces make a
          // string of five bytes even when v is 0, where a C string would end early.
          const std::string command = {static_cast<char>(byte), static_cast<char>(v),
                                       static_cast<char>(v), static_cast<char>(v),
                                       static_cast<char>(v)};
          // The event's own map, both sides of the limits at 256 and 384, and numbers that name no
          // map.
          for (int32_t context : {0, 1, 12, 256, 257, 300, 384, 385, 512, 1000, -1}) {
            EXPECT_EQ(eventCommandText(*gd, event, command, context).size(), EVENT_LINE_WIDTH);
          }
        }
      }
    }
  }
}

// The commands of the decoded sample events, each a line of its own map.
TEST(EventCommandText, SampleEventsGiveOneLineEach) {
  auto built = std::make_unique<GameData>();
  buildSampleData(*built);
  auto decoded = std::make_unique<GameData>();
  // Only the image passes to the second GameData, so the commands tested are those decoded from
  // ROM bytes and not the builder's own tables.
  decoded->romImage = built->romImage;
  decoded->startDirectory = ROMWRIGHT_SOURCE_DIR;
  decodeTables(*decoded);
  const GameData& gd = *decoded;
  // A line of 78 spaces has the right length too, so the size check alone would accept a command
  // that produced no text.
  const std::string blank = padText("", EVENT_LINE_WIDTH, 0, toGameText(gd, " "));
  uint32_t commands = 0;
  for (unsigned e = 1; e <= EVENT_COUNT; ++e) {
    const EventScript& event = gd.eventScripts[e];
    // The commands of an event are spread over two lists, and both are read with context 0, the
    // event's own map.
    for (const StringList* part : {&event.mainPart, &event.secondPart}) {
      for (const std::string& command : part->items) {
        std::string text = eventCommandText(gd, event, command, 0);
        EXPECT_EQ(text.size(), EVENT_LINE_WIDTH) << e;
        EXPECT_NE(text, blank) << e;
        ++commands;
      }
    }
  }
  // Shows that the loops above really ran: there must be more commands than events.
  EXPECT_GT(commands, EVENT_COUNT);
}

// Numbers from 4 up name no direction and give an empty text; 4 is the first of them and 255 the
// largest byte.
TEST(DirectionName, FourDirectionsAndNone) {
  EXPECT_EQ(directionName(0), "Up");
  EXPECT_EQ(directionName(1), "Right");
  EXPECT_EQ(directionName(2), "Down");
  EXPECT_EQ(directionName(3), "Left");
  EXPECT_EQ(directionName(4), "");
  EXPECT_EQ(directionName(255), "");
}

}  // namespace

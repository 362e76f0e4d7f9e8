/*
 * Turns one stored event command into a fixed-width line of game text. The command byte picks the
 * sentence, and the operand bytes fill in numbers and names from the label lists of GameData.
 * Those lists count from 1, so an operand that counts from 0 has 1 added before the lookup. The
 * map context decides which placement a movement command means and which half of the NPC and
 * battle numbers an operand reaches. eventCommandText gathers the operands, commandLine builds the
 * sentence through Pieces, and the result is cut and padded at the end.
 */
#include "rom/event_text.h"

#include <array>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/text_pieces.h"

namespace {

constexpr int32_t UPPER_HALF_START = 257;  // a context from here on names NPCs and battles 256 on
constexpr uint32_t UPPER_OFFSET = 256;
constexpr uint32_t FIRST_STATUS_LABEL = 9;  // the persistent statuses

// Indexed by the low four bits of command bytes 0x00 to 0xBF, so the order follows the stored
// format and must not change.
constexpr std::array<const char*, 16> PLACEMENT_ACTIONS = {
    "moves up",           "moves right",    "moves down", "moves left",
    "faces up",           "faces right",    "faces down", "faces left",
    "toggles visibility", "jumps sideways", "spins",      "does a spin-jump",
    "waves in",           "waves out",      "bows head",  "lies down"};

// Also indexed by the low four bits, here of 0xC0 to 0xCF. The order differs from
// PLACEMENT_ACTIONS from entry 8 on, so the two tables cannot be merged.
constexpr std::array<const char*, 16> PARTY_ACTIONS = {
    "move up",   "move right", "move down",        "move left",      "face up", "face right",
    "face down", "face left",  "become invisible", "become visible", "wave in", "wave out",
    "bow head",  "lie down",   "toggle turning",   "toggle spinning"};

// The commands without operands, 0xD0 to 0xDA.
constexpr std::array<const char*, 11> PLAIN_COMMANDS = {"Toggle screen shake",
                                                        "Screen flash",
                                                        "Screen blur and unblur",
                                                        "Travel to/from moon",
                                                        "Open item storage screen",
                                                        "Open a door",
                                                        "Move screen up and down one tile",
                                                        "Toggle running",
                                                        "Toggle music fade",
                                                        "Open renaming screen",
                                                        "Toggle screen fade"};

// Each name brings its own leading space because it is appended straight after a number; entry 0
// is empty so that vehicle 0 adds nothing.
constexpr std::array<const char*, 7> VEHICLES = {"",
                                                 " on yellow bird",
                                                 " on black bird",
                                                 " on hovercraft",
                                                 " on airship",
                                                 " on second airship",
                                                 " on moon airship"};

// Builds a line piece by piece. ASCII literals go through << and are converted; names from
// GameData are already game text and must go through add, or they would be converted twice. Each
// method returns the object, so calls can be chained.
struct Pieces {
  const GameData& gd;
  std::string text;

  Pieces& operator<<(const char* ascii) {
    text += toGameText(gd, ascii);
    return *this;
  }
  // Names and numbers already in game text.
  Pieces& add(const std::string& game) {
    text += game;
    return *this;
  }
  Pieces& number(uint32_t n) { return add(gameNumber(gd, n)); }
};

// Takes an NPC number from 0, while the label list counts from 1.
std::string npcName(const GameData& gd, uint32_t npc) {
  return listGet(gd.npcLabels, npc + 1);
}
std::string itemName(const GameData& gd, uint8_t item) {
  return listGet(gd.itemNames, item + 1u);
}

// The statuses of the set bits, or "None" when no bit is set.
std::string statusList(const GameData& gd, uint8_t bits) {
  if (bits == 0) return toGameText(gd, "None");
  return bitLabels(gd, gd.elementStatusLabels, bits, FIRST_STATUS_LABEL, ", ");
}

// The NPC that placement p of the map stands for, and a space; "-N/A- "
// when the map has no such placement.
std::string placementName(const GameData& gd, int32_t map, uint32_t p) {
  // The lower bound keeps out map 0, which is no map; the upper one covers contexts such as 400
  // that are valid but have no placements.
  if (map >= 1 && static_cast<uint32_t>(map) < gd.npcPlacements.size()) {
    const MapPlacements& placements = gd.npcPlacements[map];
    if (p >= 1 && p <= placements.entries.size()) {
      return npcName(gd, placementNpcNumber(placements.entries[p - 1])) + toGameText(gd, " ");
    }
  }
  return toGameText(gd, "-N/A- ");
}

// A map byte of a load names the second half when bit 7 of its options is
// set and the label list reaches that far.
std::string loadedMapName(const GameData& gd, uint8_t mapByte, uint8_t options) {
  // Byte 0 gives label 257 here, where the plain lookup below gives label 1. If the list is too
  // short for the upper label, the line falls back to the lower one.
  const uint32_t upper = mapByte + UPPER_HALF_START;
  if ((options & 0x80) != 0 && upper <= listCount(gd.mapLabels))
    return listGet(gd.mapLabels, upper);
  return listGet(gd.mapLabels, mapByte + 1u);
}

const char* vehicleName(uint8_t options) {
  // The low five bits hold the vehicle; the higher bits of the same byte are the transition, dust
  // and map-half flags read elsewhere. Values 7 to 31 are past the table and all read as a ship.
  const uint8_t vehicle = options & 0x1F;
  return vehicle < VEHICLES.size() ? VEHICLES[vehicle] : " on ship";
}

// Returns the whole sentence, neither cut nor padded. a[0] repeats the command byte, so the
// operands are a[1] to a[4]. The range tests run in ascending order, and each relies on the ones
// before it having returned.
std::string commandLine(const GameData& gd, uint8_t byte, const uint8_t a[5], int32_t map) {
  // With context 300, operand 5 of an NPC command means NPC 261, while with context 40 it means
  // NPC 5.
  const uint32_t upper = map >= UPPER_HALF_START ? UPPER_OFFSET : 0;
  Pieces line{gd, {}};
  if (byte <= 0xBF) {
    // The high four bits pick the placement and the low four the action: 0x25 is 37, so placement
    // 37 / 16 + 1 = 3 and action 5, "faces right". The highest byte, 0xBF, gives placement 12.
    const uint32_t p = byte / 16u + 1;
    line << "Placement ";
    line.number(p) << ": ";
    // placementName ends in a space, so the action follows directly.
    line.add(placementName(gd, map, p)) << PLACEMENT_ACTIONS[byte % 16];
    return line.text;
  }
  if (byte <= 0xCF) {
    line << "You " << PARTY_ACTIONS[byte % 16];
    return line.text;
  }
  if (byte <= 0xDA) {
    line << PLAIN_COMMANDS[byte - 0xD0];
    return line.text;
  }
  switch (byte) {
    case 0xDB:
      line << "Toggle statuses: ";
      return line.add(statusList(gd, a[1])).text;
    case 0xDC:
      line << "Inn with cost index ";
      return line.number(a[1]).text;
    case 0xDD:
      line << "Change character graphic to ";
      return line.number(a[1]).text;
    case 0xDE:
      line << "Restore ";
      // Stored in steps of ten, so 255 shows as 2550. The outer parentheses make .text apply to
      // the whole chain.
      return (line.number(a[1] * 10u) << " HP").text;
    case 0xDF:
      line << "Restore ";
      return (line.number(a[1] * 10u) << " MP").text;
    case 0xE0:
      line << "Add ";
      return (line.add(itemName(gd, a[1])) << " to inventory").text;
    case 0xE1:
      line << "Remove ";
      return (line.add(itemName(gd, a[1])) << " from inventory").text;
    case 0xE2:
      line << "Put ";
      // The operands are stored set first, spell second, the reverse of the order in the sentence.
      line.add(spellName(gd, a[2])) << " into ";
      return line.add(listGet(gd.spellSetLabels, a[1] + 1u)).text;
    case 0xE3:
      line << "Remove all statuses";
      // Without this test a zero operand would read "but None".
      if (a[1] != 0) (line << " but ").add(statusList(gd, a[1]));
      return line.text;
    case 0xE4:
      line << "Add statuses: ";
      return line.add(statusList(gd, a[1])).text;
    case 0xE5:
      line << "Add ";
      // One unit is 100 Gold, so the largest amount is 25500.
      return (line.number(a[1] * 100u) << " Gold").text;
    case 0xE6:
      line << "Subtract ";
      return (line.number(a[1] * 100u) << " Gold").text;
    case 0xE7:
      line << "Add actor to party: ";
      // No 1 is added, because actor numbers already count from 1.
      return line.add(listGet(gd.actorLabels, a[1])).text;
    case 0xE8:
      line << "Remove actor from party: ";
      return line.add(listGet(gd.actorLabels, a[1])).text;
    case 0xE9:
      line << "Pause ";
      return (line.number(a[1]) << " cycles").text;
    case 0xEA:
      line << "Fade in song: ";
      return line.add(listGet(gd.songLabels, a[1] + 1u)).text;
    case 0xEB:
      line << "Simultaneously do the next ";
      line.number(a[2]) << " actions";
      // A repeat count of 0 or 1 is left out of the sentence; the number of actions is the second
      // operand, not the first.
      if (a[1] > 1) {
        line << " ";
        line.number(a[1]) << " times";
      }
      return (line << ":").text;
    case 0xEC:
      line << "Fight battle: ";
      // The operand alone reaches 256 battles; operand 0 names formation label 257 when the
      // context is above 256.
      return line.add(listGet(gd.formationLabels, a[1] + upper + 1)).text;
    case 0xED:
      line << "Shop: ";
      return line.add(listGet(gd.shopLabels, a[1] + 1u)).text;
    case 0xEE:
      line << "Show message ";
      return (line.number(a[1] + 1u) << " from event call, from bank 2").text;
    case 0xEF:
      line << "Show message ";
      return (line.number(a[1] + 1u) << " from bank 2, starting from map pointer").text;
    case 0xF0:
      line << "Show message ";
      return (line.number(a[1] + 1u) << " from bank 1").text;
    case 0xF1:
      line << "Show message ";
      // Continues where 0xF0 stops: operand 0 there is message 1, here message 257.
      return (line.number(a[1] + 257u) << " from bank 1").text;
    case 0xF2:
      line << "Set flag: ";
      return line.add(listGet(gd.flagLabels, a[1] + 1u)).text;
    case 0xF3:
      line << "Clear flag: ";
      return line.add(listGet(gd.flagLabels, a[1] + 1u)).text;
    case 0xF4:
      line << "Activate ";
      return line.add(npcName(gd, a[1] + upper)).text;
    case 0xF5:
      line << "Deactivate ";
      return line.add(npcName(gd, a[1] + upper)).text;
    case 0xF6:
      line << "Show message ";
      return (line.number(a[1] + 1u) << " from bank 3").text;
    case 0xF7:
      line << "Item selection window looking for ";
      return line.add(itemName(gd, a[1])).text;
    case 0xF8:
      line << "Show message ";
      return (line.number(a[1] + 257u) << " with Yes/No box. If YES:").text;
    case 0xF9:
      line << "Toggle screen tint: ";
      return line.number(a[1]).text;
    case 0xFA:
      line << "Play song: ";
      return line.add(listGet(gd.songLabels, a[1] + 1u)).text;
    case 0xFB:
      line << "Sound effect: ";
      return line.add(listGet(gd.soundEffectLabels, a[1] + 1u)).text;
    case 0xFC:
      // Without the patch this command has a single operand and no condition, so it must not be
      // read as a flag test.
      if (gd.eventPatchFlag == 0) {
        line << "Crash game ";
        return line.number(a[1]).text;
      }
      line << "If ";
      // The low seven bits are the flag and bit 7 the wanted state: 0x85 tests label 6 for OFF.
      // Only flag labels 1 to 128 can be reached.
      line.add(listGet(gd.flagLabels, (a[1] & 0x7Fu) + 1)) << " is ";
      line << ((a[1] & 0x80) != 0 ? "OFF" : "ON") << " do the next ";
      // The count is in commands, as events.cpp holds it in memory, not the byte count of the
      // image.
      return (line.number(a[2]) << " actions").text;
    case 0xFD:
      line << "Visual effect: ";
      return line.add(listGet(gd.visualEffectLabels, a[1] + 1u)).text;
    case 0xFE:
      line << "Load ";
      // The options byte is the last operand, yet it is needed first, since its bit 7 decides
      // which map is named.
      line.add(loadedMapName(gd, a[1], a[4])) << " at ";
      line.number(a[2]) << ", ";
      line.number(a[3]) << vehicleName(a[4]);
      if ((a[4] & 0x20) != 0) line << ", no transition";
      if ((a[4] & 0x40) != 0) line << ", no dust";
      return line.text;
    // Only 0xFF gets here, as every byte from 0xDB to 0xFE has its own case.
    default:
      return (line << "--END--").text;
  }
}

}  // namespace

std::string eventCommandText(const GameData& gd, const EventScript& event,
                             const std::string& command, int32_t mapContext) {
  const int32_t map = mapContext == 0 ? event.map : mapContext;
  // An empty command is shown as byte 0, which is a movement of placement 1.
  const uint8_t byte = command.empty() ? 0 : static_cast<uint8_t>(command[0]);
  // Operands start at 0, so a command shorter than its form still gives a full line; bytes past
  // the fourth operand are ignored.
  uint8_t a[5] = {byte, 0, 0, 0, 0};
  for (size_t i = 1; i < 5 && i < command.size(); ++i) a[i] = static_cast<uint8_t>(command[i]);
  // The cut is made on converted game text, so the width counts stored characters, not ASCII ones.
  std::string line = commandLine(gd, byte, a, map).substr(0, EVENT_LINE_WIDTH);
  return padText(line, EVENT_LINE_WIDTH, 0, toGameText(gd, " "));
}

std::string directionName(uint8_t d) {
  static const char* const NAMES[] = {"Up", "Right", "Down", "Left"};
  return d < 4 ? NAMES[d] : "";
}

/*
 * Shows and edits the parameter bytes of one battle command at a time, as a list of text rows with
 * a picker or number field behind each row. The form is set up once, then given a command number;
 * drawing looks up that command's list, and parameterRows builds the rows afresh from the bytes in
 * gd.commandTable. Editing runs the list, passes the chosen row to editRow, which changes the
 * command's bytes directly, and then redraws, so there is no separate save step. The row texts are
 * read out of the form's pickers, so the form must be initialised before anything is drawn or
 * edited.
 */
#include "editors/items/command_parameters.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "editors/items/sub_forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/labels.h"
#include "ui/draw.h"

namespace {

// The position of a command here is also the index of its list in form.rowLists, so command 8 uses
// rowLists[1]. A command added here also needs a case in parameterRows, or its list stays empty.
constexpr uint8_t PARAMETER_COMMANDS[PARAMETER_COMMAND_COUNT] = {1,  8,  9,  10, 11, 12, 14,
                                                                 16, 17, 18, 19, 20, 24, 26};

constexpr const char* MULTIPLIER_NAMES[] = {"x0",   "x0.5", "x1",   "x1.5", "x2",
                                            "x2.5", "x3",   "x3.5", "x4"};
constexpr const char* RARITY_NAMES[] = {"Common", "Uncommon", "Rare", "Mythic"};
constexpr const char* NO_ALERT = "-- NONE --";
constexpr const char* NO_COVER = "--none--";

// Shorter spell names are padded to this width so that what follows them lines up: "Spell 1: " is
// 9 cells, the name 8 and " - " 3, which makes 20.
constexpr size_t SPELL_NAME_SHOWN = 8;
constexpr uint8_t BIT_7 = 0x80;
// The persistent statuses are the second group of the element/status
// labels; command 9 tests their byte as a set of flags.
constexpr uint8_t PERSISTENT_STATUS_FIELD = 3;
// The slots that several rows refer to by meaning.
constexpr uint8_t COVER_KIND_SLOT = 31;
// Command 17 keeps its chance of failure as 256 minus the chance.
constexpr uint32_t FAILURE_LOWEST = 1;
constexpr uint32_t FAILURE_HIGHEST = 256;
// Cover numbers from these on name no job or actor: no covering.
constexpr uint32_t JOB_COVERS = JOB_COUNT + 1;
constexpr uint32_t ACTOR_COVERS = ACTOR_COUNT + 1;

// Tells editRow which picker to open and how the slot's byte is turned into a picker entry and
// back.
enum class RowEditor : uint8_t {
  None,
  Item,
  Spell,
  Multiplier,
  Rarity,
  Field,
  Alert,
  Actor,
  Number,
  Failure,
  CoverKind,
  Cover,
  Freeze,
};

// One row of a command's list: its text and what Enter on it edits.
struct ParameterRow {
  // Already converted by toGameText or taken from a picker, so it goes into the list without
  // another conversion.
  std::string text;  // game text
  RowEditor editor = RowEditor::None;
  uint8_t slot = 0;
  // The editor's frame, relative to the form; a column beside the longest
  // row counts from W, the length of the list's longest item.
  int32_t column = 0;
  // The line on the screen, not the position in the vector: in command 8 the first spell and its
  // chance are the first and second entries, yet both have row 0.
  int32_t row = 0;
  // When set, x is form.x + W + column. With W = 20 and column 2, the frame opens 22 cells right
  // of the form, where the second column's text begins.
  bool besideLongest = false;
  bool bit7 = false;  // a field row that stores its field with bit 7 set
  // Read by Number rows only. The result is stored in one byte, so it must not exceed 255.
  uint32_t max = 255;
};

const std::array<const char*, BATTLER_FIELD_COUNT>& battlerFieldNames() {
  // Built on the first call and kept, so the returned reference stays valid for the rest of the
  // program.
  static const std::array<const char*, BATTLER_FIELD_COUNT> names = [] {
    std::array<const char*, BATTLER_FIELD_COUNT> all{};
    // Filling first leaves no null pointer for the values that neither table names, such as 58 and
    // 60.
    all.fill("Unknown");
    static const char* const FIRST[] = {
        "Flags 1",
        "Flags 2",
        "Level",
        "Persistent statuses",
        "Temporary statuses",
        "System statuses",
        "Hidden statuses",
        "Current HP - low byte",
        "Current HP - high byte",
        "Max HP - low byte",
        "Max HP - high byte",
        "Current MP - low byte",
        "Current MP - high byte",
        "Max MP - low byte",
        "Max MP - high byte",
        "Base STR",
        "Base AGI",
        "Base VIT",
        "Base WIS",
        "Base WIL",
        "Modified STR",
        "Modified AGI",
        "Modified VIT",
        "Modified WIS",
        "Modified WIL",
        "Attack elemental",
        "Hurts race",
        "Attack multiplier",
        "Hit rate",
        "Attack base",
        "Adds - persistent",
        "Adds - temporary",
        "Weaknesses",
        "Extra-weaknesses",
        "Magic defense multiplier",
        "Magic defense rate",
        "Magic defense base",
        "Resistances",
        "Immunities",
        "Racial defenses",
        "Physical defense multiplier",
        "Physical defense rate",
        "Physical defense base",
        "Cancels - persistent",
        "Cancels - temporary",
        "Critical hit rate",
        "Critical hit bonus damage",
        "Steal evade?",
        "Equipped head item",
        "Equipped body item",
        "Equipped arms item",
        "Equipped right hand item",
        "Right hand item quantity",
        "Equipped left hand item",
        "Left hand item quantity",
        "Experience - low byte",
        "Experience - mid byte",
        "Experience - high byte",
    };
    // The position in the table is the field value, so the 58 names cover 0 to 57. Inserting or
    // removing a name shifts those after it, and "Persistent statuses" must stay at 3 to match
    // PERSISTENT_STATUS_FIELD.
    for (size_t v = 0; v < std::size(FIRST); ++v) all[v] = FIRST[v];
    const std::pair<uint8_t, const char*> LATER[] = {
        {59, "Speed modifier"},
        {61, "TNL - low byte"},
        {62, "TNL - mid byte"},
        {63, "TNL - high byte"},
        {64, "Races"},
        {81, "Next command"},
        {82, "Next sub-action"},
        {83, "Monster targets of next action"},
        {84, "Player targets of next action"},
        {96, "Speed - low byte"},
        {97, "Speed - high byte"},
        {112, "Level / Boss"},
        {115, "Item byte"},
    };
    for (const auto& [v, name] : LATER) all[v] = name;
    return all;
  }();
  return names;
}

ListMenu* rowListOf(CommandParameterForm& form) {
  // Gives null for a command without a row list; drawing and editing then return without doing
  // anything.
  for (uint32_t i = 0; i < PARAMETER_COMMAND_COUNT; ++i) {
    if (PARAMETER_COMMANDS[i] == form.command) return &form.rowLists[i];
  }
  return nullptr;
}

void initSpinner(const GameData& gd, ListMenu& spinner, int32_t x, int32_t y) {
  initListMenu(gd, spinner, x, y);
  // One visible entry makes the list a spinner: the frame covers a single line, over the value
  // being edited.
  spinner.visibleItems = 1;
}

template <size_t N>
void addAsciiItems(const GameData& gd, ListMenu& menu, const char* const (&texts)[N]) {
  for (const char* text : texts) addMenuItem(gd, menu, toGameText(gd, text), COLOUR_WHITE);
}

// A number right-aligned in three cells, in game text.
std::string rightAligned(const GameData& gd, uint32_t number) {
  return toGameText(gd, padText(std::to_string(number), 3, 255, " "));
}

// A chance out of `outOf`: the chance right-aligned in three cells, "/",
// outOf, `between` and the share in whole percent cut towards zero (padded
// in front to percentWidth), then "%"; in game text.
std::string chanceText(const GameData& gd, uint32_t chance, uint32_t outOf, const char* between,
                       size_t percentWidth) {
  // Multiplying before dividing keeps the share from being cut to zero: 41 out of 160 is 4100 /
  // 160 = 25, where 41 / 160 would already be 0.
  const std::string percent = std::to_string(chance * 100 / outOf);
  return rightAligned(gd, chance) +
         toGameText(gd, "/" + std::to_string(outOf) + between +
                            padText(percent, percentWidth, 255, " ") + "%");
}

// The texts of the slot values, each as its picker shows it.
struct SlotTexts {
  // All three members are references, so a SlotTexts must not outlive the form or the command
  // table. It reads the current bytes, not a snapshot.
  const GameData& gd;
  const CommandParameterForm& form;
  const CommandParameters& slots;

  uint8_t operator[](uint8_t slot) const { return slots[slot]; }
  std::string label(const std::string& ascii) const { return toGameText(gd, ascii); }
  std::string pad(const std::string& text, size_t width) const {
    return padWithGameSpaces(gd, text, width);
  }

  std::string item(uint8_t slot) const {
    return listGet(form.itemPicker.items, entryOfValue(slots[slot]));
  }
  // Spell 191 is named although the picker stops at 190.
  std::string spell(uint8_t slot) const { return spellName(gd, slots[slot]); }
  std::string paddedSpell(uint8_t slot) const { return pad(spell(slot), SPELL_NAME_SHOWN); }
  std::string multiplier(uint8_t slot) const {
    return listGet(form.multiplierPicker.items, entryOfValue(slots[slot]));
  }
  std::string rarity(uint8_t slot) const {
    return pad(listGet(form.rarityPicker.items, entryOfValue(slots[slot])),
               listLongest(form.rarityPicker.items));
  }
  // Bit 7 of a field value does not change the field it names.
  std::string field(uint8_t slot) const {
    return listGet(form.fieldPicker.items, slots[slot] % BATTLER_FIELD_COUNT + 1);
  }
  std::string paddedField(uint8_t slot) const {
    return pad(field(slot), listLongest(form.fieldPicker.items));
  }
  // Alert entry (v + 2) mod 256: 255 is "-- NONE --" and 0 to 58 the alerts.
  std::string alert(uint8_t slot) const {
    return listGet(form.alertPicker.items, (slots[slot] + 2u) % 256);
  }
  std::string actorName(uint32_t v) const {
    // Zero and numbers above ACTOR_COUNT give an empty text instead of a lookup outside the actor
    // entries.
    return v >= 1 && v <= ACTOR_COUNT ? listGet(form.actorPicker.items, v) : std::string();
  }
  std::string actor(uint8_t slot) const { return actorName(slots[slot]); }
  std::string paddedActor(uint8_t slot) const {
    return pad(actor(slot), listLongest(form.actorPicker.items));
  }
  // A cover number names a job or an actor by the cover kind; the numbers
  // past them cover nobody.
  std::string cover(uint8_t slot, const char* nobody) const {
    const uint32_t v = slots[slot];
    std::string text;
    // The same number reads differently by kind: with 16 jobs and 20 actors, 18 is an actor under
    // one kind and past the end under the other. Changing the kind therefore changes both cover
    // rows without touching their slots.
    if (slots[COVER_KIND_SLOT] != 0) {
      text = v < JOB_COVERS ? jobName(gd, v) : label(nobody);
    } else {
      text = v < ACTOR_COVERS ? actorName(v) : label(nobody);
    }
    return pad(text, listLongest(form.actorPicker.items));
  }
  // Command 9's tested value: the persistent statuses it holds when the
  // field tested is that byte, else the number.
  std::string testedValue(uint8_t fieldSlot, uint8_t valueSlot) const {
    const uint8_t v = slots[valueSlot];
    // The remainder is compared, not the raw byte, because choosing this field in command 9 stores
    // it with bit 7 set: field 3 is kept as 131.
    if (slots[fieldSlot] % BATTLER_FIELD_COUNT == PERSISTENT_STATUS_FIELD) {
      // With no status set the row shows nothing after its label.
      return v == 0 ? std::string() : flagSetText(gd, v, "persistent");
    }
    return label(std::to_string(v));
  }
};

// The rows of the form's command, their texts from the command's slots.
std::vector<ParameterRow> parameterRows(const GameData& gd, const CommandParameterForm& form) {
  std::vector<ParameterRow> rows;
  if (commandHasParameters(form.command) == 0) return rows;
  // Slots are addressed by their index in the parameter array, and one index can mean different
  // things in different commands: slot 33 is a multiplier in command 1 and an actor in command 10.
  const SlotTexts t{gd, form, gd.commandTable[form.command].parameters};
  // The returned reference points into the vector and is good only until the next row is added, so
  // bit7, max and besideLongest are set straight away.
  auto add = [&](std::string text, RowEditor editor, uint8_t slot, int32_t column,
                 int32_t row) -> ParameterRow& {
    ParameterRow& added = rows.emplace_back();
    added.text = std::move(text);
    added.editor = editor;
    added.slot = slot;
    added.column = column;
    added.row = row;
    return added;
  };
  auto addNumber = [&](std::string text, uint8_t slot, int32_t column, int32_t row,
                       uint32_t max) -> ParameterRow& {
    ParameterRow& added = add(std::move(text), RowEditor::Number, slot, column, row);
    added.max = max;
    return added;
  };

  // The order of the add calls is the order of the list's items, and the chosen item's number
  // picks the row to edit. The column normally equals the length of the label, so that the picker
  // opens over the value; "Item Consumed: " is 15 cells and its column is 15. Changing a label
  // means changing its column too.
  switch (form.command) {
    case 1: {
      static const char* const MULTIPLIER_LABELS[] = {
          "Extra-Weak to element:  ", "Weak to element:        ", "Immune to element:      ",
          "Resists element:        ", "Hurts race:             ", "Resists race:           "};
      for (uint8_t i = 0; i < 6; ++i) {
        // The six multipliers sit in slots 33 to 38 in the order of the labels.
        const uint8_t slot = 33 + i;
        add(t.label(MULTIPLIER_LABELS[i]) + t.multiplier(slot), RowEditor::Multiplier, slot, 24, i);
      }
      // A field chosen here is stored with bit 7 set, while the target's field in the next row is
      // stored without it.
      add(t.label("Add status - Attacker's ") + t.paddedField(39), RowEditor::Field, 39, 24, 6)
          .bit7 = true;
      add(t.label("           Vs. Target's ") + t.field(40), RowEditor::Field, 40, 24, 7);
      break;
    }
    case 8:
      // Eight spells, each beside its chance out of 160.
      for (uint8_t i = 1; i <= 8; ++i) {
        add(t.label(("Spell " + std::to_string(i) + ": ")) + t.paddedSpell(i) + t.label(" - "),
            RowEditor::Spell, i, 9, i - 1);
        // The chance for spell i is in slot 9 + i, so spell 3 uses slots 3 and 12. A chance of 40
        // is shown as " 40/160:  25%".
        const uint8_t chance = t[9 + i];
        addNumber(chanceText(gd, chance, 160, ": ", 3), 9 + i, 2, i - 1, 160).besideLongest = true;
      }
      add(t.label("Message: ") + t.alert(19), RowEditor::Alert, 19, 9, 8);
      break;
    case 9:
      // Five spells, each beside its alert.
      for (uint8_t i = 1; i <= 5; ++i) {
        add(t.label(("Spell " + std::to_string(i) + ": ")) + t.paddedSpell(i) +
                t.label(i < 5 ? " - 25%" : ""),
            RowEditor::Spell, i, 9, i - 1);
        // The alert for spell i is in slot 18 + i, which gives slots 19 to 23.
        add(t.alert(18 + i), RowEditor::Alert, 18 + i, 2, i - 1).besideLongest = true;
      }
      add(t.label("If ") + t.paddedField(33), RowEditor::Field, 33, 3, 5).bit7 = true;
      // Column 13 is the two cells before the second column plus the 11 cells of "has value: ".
      // The edit is always numeric, even when the row shows the value as status names.
      addNumber(t.label("has value: ") + t.testedValue(33, 34), 34, 13, 5, 255).besideLongest =
          true;
      break;
    case 10:
      add(t.label("Auto-hide actor: ") + t.actor(33), RowEditor::Actor, 33, 17, 0);
      break;
    case 11:
      add(t.label("Item Consumed: ") + t.item(24), RowEditor::Item, 24, 15, 0);
      add(t.label("Item Effect:   ") + t.item(25), RowEditor::Item, 25, 15, 1);
      add(t.label("Item Visual:   ") + t.item(26), RowEditor::Item, 26, 15, 2);
      add(t.label("Fail message:  ") + t.alert(19), RowEditor::Alert, 19, 15, 3);
      break;
    case 12: {
      add(t.label("Spell: ") + t.paddedSpell(1) + t.label(" - "), RowEditor::Spell, 1, 7, 0);
      const uint8_t chance = t[10];
      // One byte holds at most 255, so the highest chance shown is 255 * 100 / 256 = 99 percent.
      addNumber(chanceText(gd, chance, 256, ": ", 0), 10, 2, 0, 255).besideLongest = true;
      add(t.label("Message: ") + t.alert(19), RowEditor::Alert, 19, 9, 1);
      break;
    }
    case 14:
      add(t.label("Message: ") + t.alert(19), RowEditor::Alert, 19, 9, 0);
      break;
    case 16:
      add(t.label("Spell:   ") + t.paddedSpell(1), RowEditor::Spell, 1, 9, 0);
      add(t.label("Message: ") + t.alert(19), RowEditor::Alert, 19, 9, 1);
      break;
    case 17: {
      const uint32_t second = t[11];
      // A slot of 192 gives 256 - 192 = 64, shown as 25%. The Failure editor makes the same
      // conversion in both directions, so the two must be changed together.
      const uint32_t failure = FAILURE_HIGHEST - t[10];  // a slot of 0 is 256 out of 256
      add(t.label("Spell 1:           ") + t.spell(1), RowEditor::Spell, 1, 19, 0);
      add(t.label("Spell 2:           ") + t.spell(2), RowEditor::Spell, 2, 19, 1);
      addNumber(t.label("Chance of spell 2: ") + chanceText(gd, second, 256, " - ", 0), 11, 19, 2,
                255);
      add(t.label("Chance of failure: ") + chanceText(gd, failure, 256, " - ", 0),
          RowEditor::Failure, 10, 19, 3);
      add(t.label("Special actor 1:   ") + t.paddedActor(33), RowEditor::Actor, 33, 19, 4);
      add(t.label("Special actor 2:   ") + t.actor(34), RowEditor::Actor, 34, 19, 5);
      add(t.label("Special spell:     ") + t.spell(3), RowEditor::Spell, 3, 19, 6);
      add(t.label("Failure message:   ") + t.alert(20), RowEditor::Alert, 20, 19, 7);
      add(t.label("Cancel message:    ") + t.alert(19), RowEditor::Alert, 19, 19, 8);
      break;
    }
    case 18:
      add(t.label("Increase target's ") + t.paddedField(33), RowEditor::Field, 33, 18, 0);
      addNumber(t.label("By ") + rightAligned(gd, t[34]), 34, 3, 1, 255);
      add(t.label("Message: ") + t.alert(19), RowEditor::Alert, 19, 9, 2);
      break;
    case 19:
      add(t.label("Reduce target's ") + t.paddedField(34), RowEditor::Field, 34, 16, 0);
      add(t.label(" by half user's ") + t.paddedField(33), RowEditor::Field, 33, 16, 1);
      add(t.label("Message: ") + t.alert(19), RowEditor::Alert, 19, 9, 2);
      break;
    case 20:
      // Any nonzero kind counts as a job here, as it does in SlotTexts::cover and in the Cover
      // editor.
      add(t.label("Cover by:           ") + t.label(t[COVER_KIND_SLOT] != 0 ? "Job  " : "Actor"),
          RowEditor::CoverKind, COVER_KIND_SLOT, 20, 0);
      add(t.label("Does the covering:  ") + t.cover(30, "Do not cover"), RowEditor::Cover, 30, 20,
          1);
      add(t.label("Disable if present: ") + t.cover(29, "Do not disable"), RowEditor::Cover, 29, 20,
          2);
      break;
    case 24:
      addNumber(t.label("Base chance:   ") + numberText(gd, t[33], 3), 33, 15, 0, 255);
      add(t.label("   Plus user's ") + t.paddedField(34), RowEditor::Field, 34, 15, 1).bit7 = true;
      add(t.label("Minus target's ") + t.paddedField(35), RowEditor::Field, 35, 15, 2);
      add(t.label("Steal item:    ") + t.rarity(36), RowEditor::Rarity, 36, 15, 3);
      add(t.label("'Caught' message: ") + t.alert(19), RowEditor::Alert, 19, 18, 4);
      add(t.label("Failure message:  ") + t.alert(20), RowEditor::Alert, 20, 18, 5);
      add(t.label("Success message:  ") + t.alert(21), RowEditor::Alert, 21, 18, 6);
      break;
    case 26:
      addNumber(t.label("Amount:  ") + rightAligned(gd, t[27]), 27, 9, 0, 255);
      add(t.label(t[28] != 0 ? "Freeze:  YES" : "Freeze:  NO"), RowEditor::Freeze, 28, 9, 1);
      add(t.label("Message: ") + t.alert(19), RowEditor::Alert, 19, 9, 2);
      break;
    default:
      break;
  }
  return rows;
}

// Gives the row list the rows' texts; an empty text stays empty.
void setRowItems(const GameData& gd, ListMenu& list, const std::vector<ParameterRow>& rows) {
  // Both lists are emptied together because each row is added again with its text and its colour.
  listClear(list.items);
  listClear(list.colours);
  for (const ParameterRow& row : rows) addMenuItem(gd, list, row.text, COLOUR_WHITE);
}

// The two cover lists of command 20, built each time its page opens.
struct CoverLists {
  ListMenu actors;  // actors 1 to 20, then "--none--" (21)
  ListMenu jobs;    // jobs 1 to 16, then "--none--" (17)
};

// Takes the actor names from the form's actor picker, so the form must already be initialised. The
// "--none--" entry comes last, which puts its number just past the last actor or job, and that is
// the value SlotTexts::cover shows as nobody.
void initCoverLists(const GameData& gd, const CommandParameterForm& form, CoverLists& covers) {
  initSpinner(gd, covers.actors, form.x + 20, form.y);
  for (uint32_t a = 1; a <= ACTOR_COUNT; ++a) {
    addMenuItem(gd, covers.actors, listGet(form.actorPicker.items, a), COLOUR_WHITE);
  }
  addMenuItem(gd, covers.actors, toGameText(gd, NO_COVER), COLOUR_WHITE);
  initSpinner(gd, covers.jobs, form.x + 20, form.y);
  for (uint32_t j = 1; j <= JOB_COUNT; ++j) {
    addMenuItem(gd, covers.jobs, jobName(gd, j), COLOUR_WHITE);
  }
  addMenuItem(gd, covers.jobs, toGameText(gd, NO_COVER), COLOUR_WHITE);
}

// The shared number field at (x, y) with the row's limits, from initial
// (brought within the limits); the number after Enter, nothing after Esc.
std::optional<uint32_t> enterRowNumber(const GameData& gd, CommandParameterForm& form, int32_t x,
                                       int32_t y, uint32_t min, uint32_t max, uint32_t initial) {
  NumberField& field = form.numberField;
  // The field keeps its position in bytes, so a position outside 0 to 255 is brought to the
  // nearest end instead of wrapping round.
  field.x = static_cast<uint8_t>(std::clamp(x, 0, 255));
  field.y = static_cast<uint8_t>(std::clamp(y, 0, 255));
  field.min = min;
  field.max = max;
  field.initial = initial;
  runNumberField(gd, field);
  if (field.result != 0) return std::nullopt;
  return field.value;
}

void editRow(GameData& gd, CommandParameterForm& form, const ParameterRow& row, uint32_t longest,
             CoverLists& covers) {
  CommandParameters& slots = gd.commandTable[form.command].parameters;
  // A reference into the command table: an assignment below changes the command at once. Where a
  // chooser or the number field returns nothing, the byte is left as it was.
  uint8_t& slot = slots[row.slot];
  const int32_t x = form.x + row.column + (row.besideLongest ? static_cast<int32_t>(longest) : 0);
  const int32_t y = form.y + row.row;
  switch (row.editor) {
    case RowEditor::Item:
      runValueChooser(gd, form.itemPicker, x, y, slot);
      break;
    case RowEditor::Spell:
      runValueChooser(gd, form.spellPicker, x, y, slot);
      break;
    case RowEditor::Multiplier:
      runValueChooser(gd, form.multiplierPicker, x, y, slot);
      break;
    case RowEditor::Rarity:
      // Uses the position given when the form was set up, x + 15 and y + 3, which is the same cell
      // as column 15, row 3 of command 24's rarity row.
      runValueChooser(gd, form.rarityPicker, form.rarityPicker.x, form.rarityPicker.y, slot);
      break;
    case RowEditor::Field:
      if (auto entry = runChooserFrom(gd, form.fieldPicker, x, y, slot % BATTLER_FIELD_COUNT + 1)) {
        // Picker entries count from 1 and field values from 0: entry 4 stores 3, or 3 | 128 = 131
        // when the row asks for bit 7.
        slot = static_cast<uint8_t>((*entry - 1) | (row.bit7 ? BIT_7 : 0));
      }
      break;
    case RowEditor::Alert:
      // Entry 1, "-- NONE --", stores 255.
      if (auto entry = runChooserFrom(gd, form.alertPicker, x, y, (slot + 2u) % 256)) {
        // Undoes the shift by two used for the start entry: entry 2 gives 256 % 256 = 0, the first
        // alert, and entry 1 gives 255.
        slot = static_cast<uint8_t>((*entry + 254) % 256);
      }
      break;
    case RowEditor::Actor:
      if (auto entry = runChooserFrom(gd, form.actorPicker, x, y, slot)) {
        slot = static_cast<uint8_t>(*entry);
      }
      break;
    case RowEditor::Number:
      if (auto number = enterRowNumber(gd, form, x, y, 0, row.max, slot)) {
        slot = static_cast<uint8_t>(*number);
      }
      break;
    case RowEditor::Failure:
      if (auto number = enterRowNumber(gd, form, x, y, FAILURE_LOWEST, FAILURE_HIGHEST,
                                       FAILURE_HIGHEST - slot)) {
        // The remainder brings 256 back into a byte: a chance of 256 stores 0, a chance of 64
        // stores 192 and a chance of 1 stores 255.
        slot = static_cast<uint8_t>((FAILURE_HIGHEST - *number) % 256);
      }
      break;
    case RowEditor::CoverKind:
      slot = slot != 0 ? 0 : FLAG_SET;
      break;
    case RowEditor::Cover: {
      ListMenu& list = slots[COVER_KIND_SLOT] != 0 ? covers.jobs : covers.actors;
      // A stored number may lie outside the list, above all after the cover kind has changed. Zero
      // starts on entry 1, and 200 starts on the last entry, "--none--".
      const uint32_t start = std::clamp<uint32_t>(slot, 1, listCount(list.items));
      if (auto entry = runChooserFrom(gd, list, x, y, start)) slot = static_cast<uint8_t>(*entry);
      break;
    }
    case RowEditor::Freeze:
      // Turns 0 into 255 and 255 into 0; the cast drops the higher bits that ~ sets when the byte
      // is widened to int.
      slot = static_cast<uint8_t>(~slot);
      break;
    case RowEditor::None:
      break;
  }
}

}  // namespace

std::string battlerFieldName(uint32_t v) {
  // A value past the table gives an empty text, unlike a value inside it that has no name, which
  // gives "Unknown".
  return v < BATTLER_FIELD_COUNT ? battlerFieldNames()[v] : "";
}

void initCommandParameterForm(const GameData& gd, CommandParameterForm& form, uint8_t x,
                              uint8_t y) {
  // Clears whatever the form held, including its command, so setParameterFormCommand has to come
  // after this call.
  form = CommandParameterForm{};
  form.x = x;
  form.y = y;

  initSpinner(gd, form.itemPicker, x + 8, y);
  // List entries count from 1 here, while the stored bytes count from 0.
  for (uint32_t entry = 1; entry <= BYTE_VALUES; ++entry) {
    addMenuItem(gd, form.itemPicker, listGet(gd.itemNames, entry), COLOUR_WHITE);
  }
  initSpellChooser(gd, form.spellPicker);
  form.spellPicker.x = x + 8;
  form.spellPicker.y = y;
  initNumberField(gd, form.numberField, static_cast<uint8_t>(x + 8), y);
  initSpinner(gd, form.rarityPicker, x + 15, y + 3);
  addAsciiItems(gd, form.rarityPicker, RARITY_NAMES);
  initSpinner(gd, form.multiplierPicker, x + 24, y);
  addAsciiItems(gd, form.multiplierPicker, MULTIPLIER_NAMES);
  initSpinner(gd, form.fieldPicker, x + 24, y);
  for (uint32_t v = 0; v < BATTLER_FIELD_COUNT; ++v) {
    addMenuItem(gd, form.fieldPicker, toGameText(gd, battlerFieldName(v)), COLOUR_WHITE);
  }
  initSpinner(gd, form.alertPicker, x + 9, y + 1);
  // Must be the first entry: it moves the alerts up by one, so alert value 0 is entry 2, and the
  // shift by two in SlotTexts::alert and editRow relies on that.
  addMenuItem(gd, form.alertPicker, toGameText(gd, NO_ALERT), COLOUR_WHITE);
  for (uint32_t k = 1; k <= BATTLE_ALERT_COUNT; ++k) {
    addMenuItem(gd, form.alertPicker, listGet(gd.battleAlerts, k), COLOUR_WHITE);
  }
  initSpinner(gd, form.actorPicker, x + 19, y + 6);
  for (uint32_t a = 1; a <= ACTOR_COUNT; ++a) {
    addMenuItem(gd, form.actorPicker, listGet(gd.actorLabels, a), COLOUR_WHITE);
  }

  for (uint32_t i = 0; i < PARAMETER_COMMAND_COUNT; ++i) {
    ListMenu& list = form.rowLists[i];
    initListMenu(gd, list, x, y);
    const uint8_t command = PARAMETER_COMMANDS[i];
    // These commands put two items on a line, such as a spell and its chance or alert, so
    // parameterRows must add such items in pairs, left before right.
    list.columns = command == 8 || command == 9 || command == 12 ? 2 : 1;
  }
}

void setParameterFormCommand(CommandParameterForm& form, uint8_t command) {
  // Only records the number. The screen is unchanged until the next drawCommandParameters or
  // editCommandParameters.
  form.command = command;
}

void drawCommandParameters(const GameData& gd, CommandParameterForm& form) {
  ListMenu* list = rowListOf(form);
  if (list == nullptr) return;
  // The texts are rebuilt on each draw, so a byte changed elsewhere shows up at the next call.
  setRowItems(gd, *list, parameterRows(gd, form));
  drawListMenu(gd, *list);
}

void editCommandParameters(GameData& gd, CommandParameterForm& form) {
  ListMenu* list = rowListOf(form);
  if (list == nullptr) return;
  CoverLists covers;
  initCoverLists(gd, form, covers);
  drawCommandParameters(gd, form);
  // Command 10 has just one row, so there is nothing to choose: its actor picker opens at once and
  // the function returns after that single edit.
  const bool singleRow = form.command == 10;
  for (;;) {
    if (!singleRow) {
      runListMenu(gd, *list);
      if (list->result != 0) break;
    }
    // Built again on each pass, because the previous edit may have changed the texts and the slots
    // behind them.
    const std::vector<ParameterRow> rows = parameterRows(gd, form);
    const uint32_t chosen = singleRow ? 1 : list->selected;
    // The selection counts from 1, so both 0 and a number past the last row are passed over before
    // indexing with chosen - 1.
    if (chosen >= 1 && chosen <= rows.size()) {
      editRow(gd, form, rows[chosen - 1], listLongest(list->items), covers);
    }
    // A row may come back shorter: the old frame goes before the new one.
    eraseListMenu(gd, *list);
    drawCommandParameters(gd, form);
    if (singleRow) break;
  }
  // The cover lists belong to this call. Both ways out of the loop are breaks that lead here, so a
  // new exit must not return past these two lines.
  freeListMenu(gd, covers.actors);
  freeListMenu(gd, covers.jobs);
}

void freeCommandParameterForm(const GameData& gd, CommandParameterForm& form) {
  // Covers the seven pickers made by initCommandParameterForm; the row lists follow below. A
  // picker added to the form has to be added here as well.
  for (ListMenu* menu :
       {&form.itemPicker, &form.spellPicker, &form.rarityPicker, &form.multiplierPicker,
        &form.fieldPicker, &form.alertPicker, &form.actorPicker}) {
    freeListMenu(gd, *menu);
  }
  for (ListMenu& list : form.rowLists) freeListMenu(gd, list);
}

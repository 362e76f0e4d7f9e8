/*
 * Runs a full-screen editor in which one list drives four forms for the spell under the pointer.
 * Showing a spell copies its values into the forms; a form changes only its own copy, and
 * runSpellForm writes that copy back when the form ends. The element grid differs: the spell keeps
 * just a grid number, while the flags sit in a table that the form edits directly. Names are
 * always refitted to the width of their place in the table, and the list's own texts are updated
 * beside the table. The first half of the code, the effect data form, works on spells and
 * medicines alike.
 */
#include "editors/items/spells_editor.h"

#include <utility>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/text_fields.h"

namespace {

// Where the editor puts its parts (text cells of their top-left corners).
constexpr uint8_t LIST_ROWS = 58;
constexpr uint8_t NAME_BOX_X = 10, NAME_BOX_Y = 0;
constexpr uint8_t NAME_BOX_WIDTH = 14;
constexpr uint8_t NAME_FIELD_X = 16, NAME_FIELD_Y = 0;
constexpr uint8_t DATA_X = 10, DATA_Y = 3;
constexpr uint8_t ANIMATION_X = 10, ANIMATION_Y = 15;
constexpr uint8_t GRID_X = 10, GRID_Y = 22;

// What the effect and target bits of a spell or medicine hold.
constexpr uint32_t EFFECT_VALUES = 128;
// Three bits: values 0 to 7, which are entries 1 to 8 of the target labels.
constexpr uint32_t TARGET_VALUES = 8;
constexpr uint8_t HIT_MAX = 127;
constexpr uint8_t DELAY_MAX = 31;
constexpr uint8_t MP_COST_MAX = 99;

// The values are the item numbers of the menu built in initSpellsEditor, counted from 1, so the
// two orders must change together.
enum MenuChoice : uint32_t {
  MENU_NAME = 1,
  MENU_INFORMATION,
  MENU_ANIMATION,
  MENU_ELEMENTS,
};

// The state of one run of editSpells. The forms have no link to a spell: they hold the values of
// whichever one showSpell loaded last. The five menus in here are released by freeSpellsEditor.
struct SpellsEditor {
  ListMenu spellList;
  ListMenu menu;
  SpellDataForm data;
  SpellAnimationForm animation;
  ElementGridForm elements;
};

// Rows of spellTable are used from 1 to SPELL_COUNT, so this check comes before indexing with a
// number taken from a list.
bool isSpellNumber(uint32_t n) {
  return n >= 1 && n <= SPELL_COUNT;
}

// Any nonzero byte counts as set, so an odd value such as 1 first becomes 0 and then, on the next
// call, FLAG_SET.
uint8_t invertedFlag(uint8_t flag) {
  return flag != 0 ? 0 : FLAG_SET;
}

// Entry `entry` of a label list, padded with game spaces to its longest
// entry so that the line keeps its width.
std::string labelText(const GameData& gd, const StringList& labels, uint32_t entry) {
  return padWithGameSpaces(gd, listGet(labels, entry), listLongest(labels));
}

// The ten fields are named alike in spells and medicines.
template <typename Record>
void loadEffectFields(SpellDataForm& form, const Record& r) {
  form.delay = r.delay;
  form.target = r.target;
  form.power = r.power;
  form.hit = r.hit;
  form.effect = r.effect;
  form.mpCost = r.mpCost;
  form.reflects = r.reflects;
  form.hitsBoss = r.hitsBoss;
  form.impact = r.impact;
  form.damage = r.damage;
}

// Must name the same fields as loadEffectFields. A field stored but not loaded would carry the
// value of the spell shown before into this one; a field loaded but not stored would lose its
// edit.
template <typename Record>
void storeEffectFields(const SpellDataForm& form, Record& r) {
  r.delay = form.delay;
  r.target = form.target;
  r.power = form.power;
  r.hit = form.hit;
  r.effect = form.effect;
  r.mpCost = form.mpCost;
  r.reflects = form.reflects;
  r.hitsBoss = form.hitsBoss;
  r.impact = form.impact;
  r.damage = form.damage;
}

}  // namespace

// ---------------------------------------------------------------- effect data

void initSpellDataForm(const GameData& gd, SpellDataForm& form, uint8_t x, uint8_t y) {
  initLineForm(gd, form, x, y);
}

void loadSpellDataForm(SpellDataForm& form, const SpellRecord& spell) {
  loadEffectFields(form, spell);
}

void loadSpellDataForm(SpellDataForm& form, const MedicineRecord& medicine) {
  loadEffectFields(form, medicine);
}

void storeSpellDataForm(const SpellDataForm& form, SpellRecord& spell) {
  storeEffectFields(form, spell);
}

void storeSpellDataForm(const SpellDataForm& form, MedicineRecord& medicine) {
  storeEffectFields(form, medicine);
}

// The position of a line here is its item number in the menu, which editSpellDataForm tests in its
// switch and uses, less one, as the row of the value.
void drawSpellDataForm(const GameData& gd, SpellDataForm& form) {
  drawFormLines(
      gd, form.lineMenu,
      {
          formLine(gd,
                   "Effect:    ", labelText(gd, gd.spellEffectLabels, entryOfValue(form.effect))),
          formLine(gd, "Target:    ", labelText(gd, gd.targetLabels, entryOfValue(form.target))),
          formLine(gd, "Power:     ", numberText(gd, form.power, 3)),
          formLine(gd, "Hit:       ", numberText(gd, form.hit, 3)),
          formLine(gd, "Delay:     ", numberText(gd, form.delay, 3)),
          formLine(gd, "MP Cost:   ", numberText(gd, form.mpCost, 2)),
          formLine(gd, "Reflects:  ", toGameText(gd, yesNoText(form.reflects))),
          formLine(gd, "Hits Boss: ", toGameText(gd, yesNoText(form.hitsBoss))),
          formLine(gd, "Impact:    ", toGameText(gd, yesNoText(form.impact))),
          formLine(gd, "Damage:    ", toGameText(gd, yesNoText(form.damage))),
      });
}

// Each Enter changes one value and the loop redraws all ten lines. Leaving with Esc does not undo
// anything: the changes remain in the form, and storing them is up to the caller.
void editSpellDataForm(const GameData& gd, SpellDataForm& form) {
  // The labels are 11 characters wide, so the pickers and number fields open over the value
  // column.
  const uint8_t x = form.x + 11;
  for (;;) {
    drawSpellDataForm(gd, form);
    runListMenu(gd, form.lineMenu);
    if (form.lineMenu.result != 0) return;
    switch (form.lineMenu.selected) {
      case 1:
        // More entries than the bits hold would flip the damage or impact
        // flag beside the effect, or spill the target into the delay.
        form.effect = valueOfEntry(pickListEntry(gd, x, form.y, gd.spellEffectLabels,
                                                 entryOfValue(form.effect), EFFECT_VALUES));
        break;
      case 2:
        form.target = valueOfEntry(pickListEntry(gd, x, form.y + 1, gd.targetLabels,
                                                 entryOfValue(form.target), TARGET_VALUES));
        break;
      case 3:
        // The power takes the whole byte, unlike hit, delay and MP cost, which have lower limits
        // of their own.
        form.power = enterNumber(gd, x, form.y + 2, form.power, 255);
        break;
      case 4:
        form.hit = enterNumber(gd, x, form.y + 3, form.hit, HIT_MAX);
        break;
      case 5:
        form.delay = enterNumber(gd, x, form.y + 4, form.delay, DELAY_MAX);
        break;
      case 6:
        form.mpCost = enterNumber(gd, x, form.y + 5, form.mpCost, MP_COST_MAX);
        break;
      case 7:
        // The four flags need no picker; Enter on the line inverts the flag at once.
        form.reflects = invertedFlag(form.reflects);
        break;
      case 8:
        form.hitsBoss = invertedFlag(form.hitsBoss);
        break;
      case 9:
        form.impact = invertedFlag(form.impact);
        break;
      case 10:
        form.damage = invertedFlag(form.damage);
        break;
      default:
        break;
    }
  }
}

// ------------------------------------------------------------------ animation

void initSpellAnimationForm(const GameData& gd, SpellAnimationForm& form, uint8_t x, uint8_t y) {
  initLineForm(gd, form, x, y);
}

// Palette and sound are turned into label entries here and must be turned back with valueOfEntry
// when stored; the other three stay as plain bytes.
void loadSpellAnimationForm(SpellAnimationForm& form, const SpellRecord& spell) {
  form.paletteEntry = entryOfValue(spell.palette);
  form.sprites = spell.sprites;
  form.sequence = spell.sequence;
  form.effectAnimation = spell.effectAnimation;
  form.soundEntry = entryOfValue(spell.sound);
}

void drawSpellAnimationForm(const GameData& gd, SpellAnimationForm& form) {
  drawFormLines(
      gd, form.lineMenu,
      {
          formLine(gd, "Sound:    ", labelText(gd, gd.soundEffectLabels, form.soundEntry)),
          formLine(gd, "Palette:  ", labelText(gd, gd.paletteLabels, form.paletteEntry)),
          formLine(gd, "Sprites:  ", numberText(gd, form.sprites, 3)),
          formLine(gd, "Sequence: ", labelText(gd, gd.sequenceLabels, entryOfValue(form.sequence))),
          formLine(
              gd, "Effect:   ", labelText(gd, gd.effectLabels, entryOfValue(form.effectAnimation))),
      });
}

namespace {

// A one-line chooser of entries 1 to 256 of a label list.
void initLabelChooser(const GameData& gd, ListMenu& chooser, const StringList& labels) {
  // The position is only a placeholder, since runChooserFrom moves the menu to its line at each
  // run.
  initListMenu(gd, chooser, 0, 0);
  chooser.visibleItems = 1;
  // All 256 entries are added, however many labels there are, so that item e stands for the byte
  // value e - 1 throughout.
  for (uint32_t e = 1; e <= BYTE_VALUES; ++e) {
    addMenuItem(gd, chooser, listGet(labels, e), COLOUR_WHITE);
  }
}

}  // namespace

void editSpellAnimationForm(const GameData& gd, SpellAnimationForm& form) {
  const uint8_t x = form.x + 10;
  // Both choosers hold 256 items, so they are built once per run of the form and reused each time
  // their line is picked.
  ListMenu sequences;
  ListMenu effects;
  initLabelChooser(gd, sequences, gd.sequenceLabels);
  initLabelChooser(gd, effects, gd.effectLabels);
  for (;;) {
    drawSpellAnimationForm(gd, form);
    runListMenu(gd, form.lineMenu);
    // Leaves the loop rather than the function, so that the two choosers below are still freed.
    if (form.lineMenu.result != 0) break;
    switch (form.lineMenu.selected) {
      case 1:
        // A sound past the labels starts the picker on the last one; Esc
        // keeps the stored sound.
        form.soundEntry =
            pickListEntry(gd, x, form.y, gd.soundEffectLabels, form.soundEntry, BYTE_VALUES);
        break;
      case 2:
        form.paletteEntry =
            pickListEntry(gd, x, form.y + 1, gd.paletteLabels, form.paletteEntry, BYTE_VALUES);
        break;
      case 3:
        form.sprites = enterNumber(gd, x, form.y + 2, form.sprites, 255);
        break;
      case 4:
        // The chooser starts on the stored value and writes to it only when an entry is accepted.
        runValueChooser(gd, sequences, x, form.y + 3, form.sequence);
        break;
      case 5:
        runValueChooser(gd, effects, x, form.y + 4, form.effectAnimation);
        break;
      default:
        break;
    }
  }
  freeListMenu(gd, sequences);
  freeListMenu(gd, effects);
}

// ------------------------------------------------------------------ the editor

std::string fitSpellName(const GameData& gd, const std::string& name, uint32_t n) {
  const uint32_t width = spellNameWidth(gd.sixLetterSpellCount, n);
  // Padding first and cutting second gives exactly the width in both cases: at width 6, a 4-letter
  // name gains two spaces and an 8-letter one loses its last two letters.
  return padWithGameSpaces(gd, name, width).substr(0, width);
}

void swapSpells(GameData& gd, uint32_t a, uint32_t b) {
  // Bad numbers and a swap with itself leave the table untouched.
  if (!isSpellNumber(a) || !isSpellNumber(b) || a == b) return;
  // The records move whole before the names are fitted, because the width belongs to the place and
  // not to the spell.
  std::swap(gd.spellTable[a], gd.spellTable[b]);
  // The writer would fill a short name with zero bytes at a wider place.
  for (uint32_t n : {a, b}) gd.spellTable[n].name = fitSpellName(gd, gd.spellTable[n].name, n);
}

namespace {

void initSpellsEditor(const GameData& gd, SpellsEditor& ed) {
  initRecordList(gd, ed.spellList, gd.spellTable, SPELL_COUNT, LIST_ROWS, 255);
  initFormMenu(gd, ed.menu, {"Name", "Information", "Animation", "Elements"});
  initSpellDataForm(gd, ed.data, DATA_X, DATA_Y);
  initSpellAnimationForm(gd, ed.animation, ANIMATION_X, ANIMATION_Y);
  initElementGridForm(gd, ed.elements, GRID_X, GRID_Y);
}

// Besides drawing, this is the step that fills the forms, so it has to run for spell n before
// runSpellForm edits and stores them.
void showSpell(const GameData& gd, SpellsEditor& ed, uint32_t n) {
  if (!isSpellNumber(n)) return;
  const SpellRecord& spell = gd.spellTable[n];
  drawFrame(gd, NAME_BOX_X, NAME_BOX_Y, NAME_BOX_WIDTH, 1);
  // Only the label is converted; the stored name is already in the game's own characters.
  drawText(gd, toGameText(gd, "Name: ") + spell.name, NAME_BOX_X + 1, NAME_BOX_Y + 1, COLOUR_WHITE);
  loadSpellDataForm(ed.data, spell);
  loadSpellAnimationForm(ed.animation, spell);
  ed.elements.gridNumber = spell.elementSet;
  drawSpellDataForm(gd, ed.data);
  drawSpellAnimationForm(gd, ed.animation);
  drawElementGridForm(gd, ed.elements);
}

void editSpellName(GameData& gd, SpellsEditor& ed, uint32_t n) {
  SpellRecord& spell = gd.spellTable[n];
  // The field is as wide as the name's place, so the user cannot be offered letters that the
  // fitting would cut.
  const uint8_t width = static_cast<uint8_t>(spellNameWidth(gd.sixLetterSpellCount, n));
  TextField field;
  initTextField(gd, field, NAME_FIELD_X, NAME_FIELD_Y, width);
  setTextFieldText(gd, field, spell.name);
  runTextField(gd, field);
  spell.name = fitSpellName(gd, field.buffer, n);
  // The list keeps its own texts and would go on showing the old name without this.
  listSet(ed.spellList.items, n, spell.name);
}

// Runs the form of a menu choice over spell n and copies its values into
// the spell.
void runSpellForm(GameData& gd, SpellsEditor& ed, uint32_t choice, uint32_t n) {
  SpellRecord& spell = gd.spellTable[n];
  switch (choice) {
    case MENU_NAME:
      editSpellName(gd, ed, n);
      break;
    case MENU_INFORMATION:
      editSpellDataForm(gd, ed.data);
      // Stored however the form ended, so Esc closes the form and keeps its changes.
      storeSpellDataForm(ed.data, spell);
      break;
    case MENU_ANIMATION:
      editSpellAnimationForm(gd, ed.animation);
      // Undoes the value-plus-one step of loading: entry 1 goes back to 0 and entry 256 to 255.
      spell.sound = valueOfEntry(ed.animation.soundEntry);
      spell.palette = valueOfEntry(ed.animation.paletteEntry);
      spell.sprites = ed.animation.sprites;
      spell.sequence = ed.animation.sequence;
      spell.effectAnimation = ed.animation.effectAnimation;
      break;
    case MENU_ELEMENTS:
      editElementGridForm(gd, ed.elements);
      // Only the number belongs to the spell. Flags inverted in the form are already in the shared
      // grid and affect whatever else uses that number.
      spell.elementSet = ed.elements.gridNumber;
      break;
    default:
      break;
  }
}

void freeSpellsEditor(const GameData& gd, SpellsEditor& ed) {
  for (ListMenu* menu : {&ed.spellList, &ed.menu, &ed.data.lineMenu, &ed.animation.lineMenu,
                         &ed.elements.flagMenu}) {
    freeListMenu(gd, *menu);
  }
}

}  // namespace

// Each pass runs the list once. Enter with a mark set swaps two spells; Enter without one opens
// the menu, runs a single form and returns to the list.
void editSpells(GameData& gd) {
  SpellsEditor ed;
  initSpellsEditor(gd, ed);
  clearWindow();
  for (;;) {
    if (runRecordList(gd, ed.spellList, [&](uint32_t n) { showSpell(gd, ed, n); }) != 0) break;

    const uint32_t n = ed.spellList.selected;
    if (!isSpellNumber(n)) continue;
    if (ed.spellList.mark != 0) {
      // The mark is cleared before it is checked, so a mark on the same spell is simply dropped
      // and cannot cause a swap on a later Enter.
      const uint32_t marked = takeListMark(ed.spellList);
      if (marked != n && isSpellNumber(marked)) {
        swapSpells(gd, marked, n);
        // swapSpells changes only the table, and fitting may have altered both names, so the list
        // texts are read back after it.
        listSet(ed.spellList.items, marked, gd.spellTable[marked].name);
        listSet(ed.spellList.items, n, gd.spellTable[n].name);
      }
      continue;
    }
    runListMenu(gd, ed.menu);
    // Esc in the menu goes back to the list, not out of the editor.
    if (ed.menu.result != 0) continue;
    runSpellForm(gd, ed, ed.menu.selected, n);
  }
  freeSpellsEditor(gd, ed);
}

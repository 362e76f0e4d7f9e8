/*
 * Shows and edits a monster's graphics pointer, size and palette, with a colour preview while a
 * palette number is entered. Loading copies the three values into the page, the rows change only
 * that copy, and editMonsterGraphics writes it to the monster when its loop ends, so Esc on the
 * rows keeps the edits. Special size entries work differently: they are reached through the size
 * row and changed directly in gd.monsterSpecialSizes, for every monster of that size. The page's
 * menus are built once by initMonsterGraphicsPage, which has to run before the other page
 * functions.
 */
#include <algorithm>

#include "editors/battle/monster_pages.h"
#include "editors/forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/screen_area.h"
#include "ui/text_fields.h"

namespace {

constexpr uint32_t POINTER_MAX = 0xFFFF;
constexpr uint32_t SIZE_COUNT = 256;
constexpr uint8_t PALETTE_MAX = MONSTER_PALETTE_COUNT - 1;
constexpr uint8_t FIRST_SPECIAL_SIZE = 128;
// With 64 special entries this is 191, so sizes 128 to 191 stand for entries 1 to 64.
constexpr uint8_t LAST_SPECIAL_SIZE = FIRST_SPECIAL_SIZE + SPECIAL_SIZE_COUNT - 1;
constexpr uint8_t VALUE_COLUMN = 9;  // of the page's rows, from the page's column
// Equals the 15-character labels of the special size form, so a field opens over the value.
constexpr uint8_t FORM_VALUE_COLUMN = 15;
// Ten by three text cells of 8 pixels: a row of eight colour squares with a frame one cell thick.
constexpr int PREVIEW_WIDTH = 80;
constexpr int PREVIEW_HEIGHT = 24;

// The leading decimal number of a text (spaces before it skipped), 0 when
// it does not start with digits.
uint32_t leadingNumber(const std::string& text) {
  // An empty or all-blank text gives npos, the loop below does not run, and the result is 0.
  size_t i = text.find_first_not_of(' ');
  uint32_t number = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The cap keeps a long run of digits from wrapping: 16777215 * 10 + 9 still fits in 32 bits.
    number = std::min<uint32_t>(number * 10 + static_cast<uint32_t>(text[i] - '0'), 0xFFFFFF);
  }
  return number;
}

// A palette field at (x, y) with the preview at pixel (px, py) before every
// key; the preview's area is blanked afterwards. A stored number past the
// palettes shows as it is, with black squares, until a key changes it; Esc
// keeps it, Enter brings it within the palettes.
uint8_t enterPalette(const GameData& gd, uint8_t x, uint8_t y, uint8_t value, int px, int py) {
  NumberField field;
  initNumberField(gd, field, x, y);
  field.max = PALETTE_MAX;
  field.initial = std::min(value, PALETTE_MAX);
  field.value = value;
  // Taken before the field draws anything, so that the cells under it can be put back when it
  // ends.
  const Image saved = saveScreenCells(x, y, 3 + 2, 3);
  do {
    // Drawing ahead of each key lets the starting palette show at once and every change show
    // before the next key.
    putImage(nullptr, px, py, makePalettePreview(gd, field.value), PutMode::Opaque);
  } while (stepNumberField(gd, field) != 255);
  restoreScreenCells(x, y, saved);
  // What the preview covered was not saved; it is left black until its owner draws over it.
  putImage(nullptr, px, py, createImage(PREVIEW_WIDTH, PREVIEW_HEIGHT, BLACK_COLOUR),
           PutMode::Opaque);
  if (field.result != 0) return value;
  return static_cast<uint8_t>(field.value);
}

// The order of these lines gives the row numbers that the switch in editSpecialSize relies on.
void fillSpecialSizeForm(const GameData& gd, ListMenu& form, const MonsterSpecialSize& entry) {
  setFormLines(gd, form,
               {
                   formLine(gd, "X Position:    ", numberText(gd, entry.xPosition, 2)),
                   formLine(gd, "Mystery Amt:   ", numberText(gd, entry.mysteryAmount, 2)),
                   formLine(gd, "Size Table:    ", numberText(gd, entry.sizeTable, 3)),
                   formLine(gd, "Mystery Bit 1: ", toGameText(gd, yesNoText(entry.mysteryBit1))),
                   formLine(gd, "Mystery Bit 2: ", toGameText(gd, yesNoText(entry.mysteryBit2))),
                   formLine(gd, "Palette:       ", numberText(gd, entry.palette, 3)),
                   formLine(gd, "Mystery Byte:  ", numberText(gd, entry.mysteryByte, 3)),
                   formLine(gd, "Arrangement:   ", numberText(gd, entry.arrangement, 3)),
               });
}

// The form of special size entry e (1..64), stepped key by key over the
// saved screen until Esc; every edit changes the shared entry at once.
void editSpecialSize(GameData& gd, ListMenu& form, uint32_t e) {
  // A reference into the shared table: there is no copy, so Esc cannot take an edit back.
  MonsterSpecialSize& entry = gd.monsterSpecialSizes[e];
  fillSpecialSizeForm(gd, form, entry);
  // The background is saved once the rows are filled and before the first step; eraseListMenu
  // takes the form away at the end.
  saveMenuBackground(gd, form);
  for (;;) {
    if (stepListMenu(gd, form) == 0) continue;
    if (form.result != 0) break;
    const uint8_t x = static_cast<uint8_t>(form.x + FORM_VALUE_COLUMN);
    const uint8_t y = static_cast<uint8_t>(form.y + form.selected - 1);
    switch (form.selected) {
      case 1:
        entry.xPosition = enterNumber(gd, x, y, entry.xPosition, 15);
        break;
      case 2:
        entry.mysteryAmount = enterNumber(gd, x, y, entry.mysteryAmount, 15);
        break;
      case 3:
        entry.sizeTable = enterNumber(gd, x, y, entry.sizeTable, 63);
        break;
      case 4:
        // Mystery bits are held as 0 or 255, and any nonzero value flips to 0.
        entry.mysteryBit1 = entry.mysteryBit1 != 0 ? 0 : 255;
        break;
      case 5:
        entry.mysteryBit2 = entry.mysteryBit2 != 0 ? 0 : 255;
        break;
      case 6: {
        // The preview stands above the right end of the form.
        const int longest = static_cast<int>(listLongest(form.items));
        // Cells become pixels by the factor 8. With form.x 30 and a longest row of 18, the preview
        // starts at pixel 8 * 40 = 320; being 24 pixels high and starting three cells up, it ends
        // where row form.y begins.
        entry.palette =
            enterPalette(gd, x, y, entry.palette, 8 * (form.x + longest - 8), 8 * (form.y - 3));
        break;
      }
      case 7:
        entry.mysteryByte = enterNumber(gd, x, y, entry.mysteryByte, 255);
        break;
      case 8:
        entry.arrangement = enterNumber(gd, x, y, entry.arrangement, 255);
        break;
      default:
        break;
    }
    fillSpecialSizeForm(gd, form, entry);
  }
  eraseListMenu(gd, form);
}

// A template replaces both pointer and size, while manual entry changes the pointer alone. Esc in
// either menu leaves the page as it was.
void choosePointer(const GameData& gd, MonsterGraphicsPage& page) {
  ListMenu how;
  initListMenu(gd, how, page.x + 16, page.y);
  addMenuItem(gd, how, toGameText(gd, "Template"), COLOUR_WHITE);
  addMenuItem(gd, how, toGameText(gd, "Manual"), COLOUR_WHITE);
  runListMenu(gd, how);
  if (how.result == 0 && how.selected == 1) {
    // With no templates there is nothing to choose, and nothing changes.
    if (listCount(page.templateList.items) != 0) {
      runListMenu(gd, page.templateList);
      if (page.templateList.result == 0) {
        const std::string key = listGet(page.templateList.items, page.templateList.selected);
        // The list holds the dictionary keys unchanged, so the chosen text can be used directly
        // for the lookup.
        const GraphicsTemplate chosen =
            readGraphicsTemplate(dictLookup(gd.monsterGraphicsTemplates, key));
        page.pointer = chosen.pointer;
        page.size = chosen.size;
      }
    }
  } else if (how.result == 0) {
    page.pointer =
        enterNumberWithin(gd, page.x + VALUE_COLUMN, page.y, page.pointer, 0, POINTER_MAX);
  }
  // This menu is built anew on every call, so each path through the function has to reach this
  // line.
  freeListMenu(gd, how);
}

void chooseSize(GameData& gd, MonsterGraphicsPage& page) {
  // Size bytes count from 0 and list entries from 1: size 0 is entry 1 and size 255 is entry 256.
  selectMenuItem(gd, page.sizeList, uint32_t{page.size} + 1);
  runListMenu(gd, page.sizeList);
  if (page.sizeList.result != 0) return;
  page.size = static_cast<uint8_t>(page.sizeList.selected - 1);
  if (page.size >= FIRST_SPECIAL_SIZE && page.size <= LAST_SPECIAL_SIZE) {
    // Size 128 opens entry 1 and size 130 opens entry 3. The form opens even when the same special
    // size is chosen again, which is the way to edit its entry.
    editSpecialSize(gd, page.specialSizeForm, page.size - FIRST_SPECIAL_SIZE + 1u);
  }
}

}  // namespace

GraphicsTemplate readGraphicsTemplate(const std::string& value) {
  GraphicsTemplate result;
  // Numbers too large for the field lose their high bits: "70000" becomes 70000 - 65536 = 4464.
  result.pointer = leadingNumber(value.substr(0, 5)) & 0xFFFF;
  // The sixth character is a separator and is not looked at: "32768 130" gives pointer 32768 and
  // size 130. The length test keeps substr from starting beyond a short text, which leaves the
  // size 0.
  if (value.size() > 6) result.size = static_cast<uint8_t>(leadingNumber(value.substr(6)) & 0xFF);
  return result;
}

Image makePalettePreview(const GameData& gd, uint32_t palette) {
  Image image = createImage(PREVIEW_WIDTH, PREVIEW_HEIGHT, BLACK_COLOUR);
  drawFrame(gd, 0, 0, 8, 1, &image);
  const bool exists = palette < MONSTER_PALETTE_COUNT;
  for (int j = 0; j < 8; ++j) {
    // The palette table is used from index 1, so palette 0 reads entry 1. Testing the number first
    // keeps a stored value past the table from being used as an index.
    const Colour colour = exists ? gd.monsterPalettes[palette + 1][j] : BLACK_COLOUR;
    // Square 0 covers pixels 8 to 15 and square 7 pixels 64 to 71, leaving one cell for the frame
    // on either side.
    fillBox(&image, 8 + 8 * j, 8, 15 + 8 * j, 15, colour);
  }
  return image;
}

void initMonsterGraphicsPage(const GameData& gd, MonsterGraphicsPage& page, uint8_t x, uint8_t y) {
  page = MonsterGraphicsPage{};
  page.x = x;
  page.y = y;
  initListMenu(gd, page.rows, x, y);
  initListMenu(gd, page.templateList, x + VALUE_COLUMN, y);
  page.templateList.visibleItems = 1;
  const StringList keys = dictKeys(gd.monsterGraphicsTemplates);
  for (uint32_t k = 1; k <= listCount(keys); ++k) {
    addMenuItem(gd, page.templateList, listGet(keys, k), COLOUR_WHITE);
  }
  initListMenu(gd, page.sizeList, x + VALUE_COLUMN, y + 1);
  page.sizeList.visibleItems = 1;
  for (uint32_t s = 1; s <= SIZE_COUNT; ++s) {
    addMenuItem(gd, page.sizeList, listGet(gd.monsterSizeLabels, s), COLOUR_WHITE);
  }
  initListMenu(gd, page.specialSizeForm, x + VALUE_COLUMN, y);
}

void loadMonsterGraphicsPage(const GameData& gd, MonsterGraphicsPage& page, uint32_t monster) {
  // An impossible number leaves the page showing, and later writing to, the monster it held
  // before.
  if (!isMonsterNumber(monster)) return;
  const MonsterRecord& m = gd.monsterTable[monster];
  page.monster = monster;
  page.pointer = m.graphicsPointer & POINTER_MAX;
  page.size = m.size;
  page.palette = m.palette;
  fillMonsterGraphicsPage(gd, page);
}

void fillMonsterGraphicsPage(const GameData& gd, MonsterGraphicsPage& page) {
  setFormLines(
      gd, page.rows,
      {
          formLine(gd, "Pointer: ", numberText(gd, page.pointer, 5)),
          formLine(gd, "Size:    ", listGet(gd.monsterSizeLabels, uint32_t{page.size} + 1)),
          formLine(gd, "Palette: ", numberText(gd, page.palette, 3)),
      });
}

void drawMonsterGraphicsPage(const GameData& gd, MonsterGraphicsPage& page) {
  drawPane(gd, page.rows, page.rowsArea);
}

void editMonsterGraphics(GameData& gd, MonsterGraphicsPage& page) {
  for (;;) {
    // Refilled and redrawn every round, because the last choice may have changed a value and its
    // menus may have covered the rows.
    fillMonsterGraphicsPage(gd, page);
    drawMonsterGraphicsPage(gd, page);
    runListMenu(gd, page.rows);
    if (page.rows.result != 0) break;
    switch (page.rows.selected) {
      case 1:
        choosePointer(gd, page);
        break;
      case 2:
        chooseSize(gd, page);
        break;
      case 3: {
        // The preview stands just right of the rows.
        const int longest = static_cast<int>(listLongest(page.rows.items));
        page.palette = enterPalette(gd, page.x + VALUE_COLUMN, page.y + 2, page.palette,
                                    8 * (page.x + longest + 2), 8 * (page.y + 2));
        break;
      }
      default:
        break;
    }
  }
  // A page that was never loaded holds monster 0, and nothing is written for it.
  if (!isMonsterNumber(page.monster)) return;
  MonsterRecord& m = gd.monsterTable[page.monster];
  m.graphicsPointer = page.pointer & POINTER_MAX;
  m.size = page.size;
  m.palette = page.palette;
}

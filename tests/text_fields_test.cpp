// The text field (plain and game-text modes, the Insert menus, the glyph
// picker, the name and code markers) and the number field, driven with
// scripted keys through the headless backend.
#include "ui/text_fields.h"

#include <gtest/gtest.h>

#include "rom/game_text.h"
#include "tests/widget_test_support.h"
#include "ui/draw.h"

namespace {

// A name marker is followed by one byte, the zero-based index into the character names: NAME +
// bytes({1}) shows BOBBY. A code marker is followed by a digit character. Either pair takes two
// bytes in the buffer but more cells on screen, and most of the game-text cases below turn on that
// difference.
const std::string NAME = "\x04";
const std::string CODE = "\x06";

// Builds the string one byte at a time, so it can hold a zero byte, such as the index of the first
// name. A string literal converted to std::string would end at that zero.
std::string bytes(std::initializer_list<int> values) {
  std::string result;
  for (int v : values) result += static_cast<char>(v);
  return result;
}

class FieldTest : public WidgetTest {
 protected:
  // The first three names carry two, one and no padding bytes, so the tests can tell trimmed
  // padding from real letters.
  void SetUp() override {
    WidgetTest::SetUp();
    // Character names as the ROM keeps them, padded with 0xFF to 6 bytes.
    listAppend(gd.characterNames, text("ABCD") + "\xFF\xFF");
    listAppend(gd.characterNames, text("BOBBY") + "\xFF");
    listAppend(gd.characterNames, text("CHARLI"));
    // Eleven unpadded names, N4 to N14, bring the list to 14 entries with indexes 0 to 13. The
    // names menu is checked for 14 rows, and index 99 in the display cases lies past the end.
    for (int k = 4; k <= 14; ++k) listAppend(gd.characterNames, text("N" + std::to_string(k)));
  }

  // Builds a field at (2, 2) that holds the value. The order matters: initTextField resets
  // gameText to 0, so the mode is set after it, and setTextFieldText cuts by the rules of the
  // mode, so the mode must be in place before it.
  TextField field(uint8_t width, bool gameText, const std::string& value) const {
    TextField f;
    initTextField(gd, f, 2, 2, width);
    f.gameText = gameText ? 255 : 0;
    setTextFieldText(gd, f, value);
    return f;
  }
};

// The fields are filled with leftovers first, so the checks show that initTextField resets them.
// The table then covers setTextFieldText, which writes the same cut text to value and buffer.
TEST_F(FieldTest, InitAndSetText) {
  TextField f;
  f.showPointer = 255;
  f.gameText = 255;
  f.buffer = "x";
  initTextField(gd, f, 4, 5, 6);
  EXPECT_EQ(f.x, 4);
  EXPECT_EQ(f.y, 5);
  EXPECT_EQ(f.width, 6);
  EXPECT_EQ(f.value, "");
  EXPECT_EQ(f.buffer, "");
  EXPECT_EQ(f.showPointer, 0);
  EXPECT_EQ(f.gameText, 0);

  struct Case {
    const char* name;
    bool gameText;
    uint8_t width;
    std::string text;
    std::string want;
  };
  // The cut counts bytes, not displayed cells. In game text it must not leave a marker without its
  // operand: "AB", CODE, "1" is four bytes, the cut to 3 leaves "AB" and CODE, and the lone marker
  // is dropped as well, giving "AB". In plain mode the byte 4 has no such meaning and may be split
  // from what follows.
  const Case cases[] = {
      {"plain: cut to the width", false, 3, text("ABCDE"), text("ABC")},
      {"plain: markers are plain bytes", false, 3, NAME + bytes({0}) + text("AB"),
       NAME + bytes({0}) + text("A")},
      {"game text: short enough", true, 9, NAME + bytes({0}) + text("XY"),
       NAME + bytes({0}) + text("XY")},
      // A display wider than the field is kept as it is, so that Esc gives the
      // value back unchanged; only Enter fits it to the width.
      {"game text: a name wider than the field stays", true, 3, NAME + bytes({0}),
       NAME + bytes({0})},
      {"game text: bytes within the width stay", true, 4, text("AB") + NAME + bytes({0}),
       text("AB") + NAME + bytes({0})},
      {"game text: a marker cut from its operand goes", true, 3, text("AB") + CODE + text("1"),
       text("AB")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextField f = field(c.width, c.gameText, c.text);
    EXPECT_EQ(f.value, c.want);
    EXPECT_EQ(f.buffer, c.want);
  }
}

TEST_F(FieldTest, DisplayText) {
  struct Case {
    const char* name;
    bool gameText;
    std::string buffer;
    std::string want;
  };
  // The 0xFF trim runs when a name marker is expanded and works on the end of the whole result so
  // far. That is why 0xFF bytes typed before a name with index 99 vanish although the name adds
  // nothing, while 0xFF in a text without a name marker stays.
  const Case cases[] = {
      {"plain mode shows every byte", false, NAME + bytes({0}) + "\xFF",
       NAME + bytes({0}) + "\xFF"},
      {"a name without its 0xFF padding", true, NAME + bytes({0}), text("ABCD")},
      {"a name with one 0xFF", true, text("X") + NAME + bytes({1}), text("XBOBBY")},
      {"a name of six letters", true, NAME + bytes({2}) + text("!"), text("CHARLI!")},
      {"a name past the list shows nothing", true, text("A") + NAME + bytes({99}), text("A")},
      {"the trim reaches the text before the name", true,
       text("A") + "\xFF\xFF" + NAME + bytes({99}), text("A")},
      {"a code shows CODE: and its digit", true, text("N") + CODE + text("7"), text("NCODE:7")},
      {"a name marker at the end shows nothing", true, text("A") + NAME, text("A")},
      {"a code marker at the end shows nothing", true, CODE, ""},
      {"other bytes show as they are", true, "\xFF\x01\x21", "\xFF\x01\x21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextField f;
    initTextField(gd, f, 0, 0, 20);
    f.gameText = c.gameText ? 255 : 0;
    f.buffer = c.buffer;
    EXPECT_EQ(getTextFieldDisplayText(gd, f), c.want);
  }
}

// One scripted run of a text field: it starts from value, receives keys, and must leave want in
// the buffer.
struct EditCase {
  const char* name;
  bool gameText;
  uint8_t width;
  std::string value;
  // Quoted parts are typed character by character, bare words are single keys, and Up*32 presses
  // Up 32 times. The script has to end with the Enter or Esc that closes the field itself, after
  // those that close menus.
  std::string keys;
  std::string want;
};

// Free space is counted in displayed cells. With width 9, ABCD leaves 5 cells: a symbol fits, a
// further name, which needs 6, does not, and of the typed WXYZUV the V is lost. A code also needs
// 6 cells, the length of "CODE:2". Backspace takes a marker together with its operand, but the
// operand itself may equal a marker byte: in NAME, 4, "B" the 4 is an index, so removing "B" must
// leave the pair whole.
TEST_F(FieldTest, Editing) {
  // The picker runs through 33 to 65 and 118 to 127, 43 glyphs. From 33, 32 steps reach 65 (0x41),
  // the 33rd jumps to 118 (0x76), and 50 steps run past the 42 available and stay at 127. The
  // symbol menu holds the same glyphs in three columns at width 9, so eleven times Down moves 33
  // glyphs on, again to 118.
  const EditCase cases[] = {
      // Plain mode.
      {"typing stops at the width", false, 8, "", "\"ABCDEFGHIJ\" Enter", text("ABCDEFGH")},
      {"Insert at full width does nothing", false, 8, text("ABCDEFGH"), "Insert Enter",
       text("ABCDEFGH")},
      {"Backspace removes the last character", false, 8, text("ABCDEFGH"), "Backspace Enter",
       text("ABCDEFG")},
      {"Backspace on an empty buffer", false, 8, "", "Backspace Backspace \"A\" Enter", text("A")},
      {"typing goes on from the value", false, 8, text("XY"), "\"Z\" Enter", text("XYZ")},
      {"Esc returns to the value", false, 8, text("XY"), "\"AB\" Backspace Backspace Esc",
       text("XY")},
      {"Esc returns to an empty value", false, 8, "", "\"AB\" Esc", ""},
      {"Space types a game space", false, 8, "", "\"A\" Space \"B\" Enter", text("A B")},
      {"Tab and extended keys type nothing", false, 8, "",
       "Tab Left Right Up Down Home End PgUp PgDn Delete \"A\" Enter", text("A")},
      // The glyph picker of plain mode: 33 to 65, then 118 to 127.
      {"picker: starts at 33", false, 8, text("AB"), "Insert Enter Enter", text("AB") + "\x21"},
      {"picker: Up steps", false, 8, "", "Insert Up Up Enter Enter", "\x23"},
      {"picker: Up to 65", false, 8, "", "Insert Up*32 Enter Enter", "\x41"},
      {"picker: Up from 65 to 118", false, 8, "", "Insert Up*33 Enter Enter", "\x76"},
      {"picker: Up stops at 127", false, 8, "", "Insert Up*50 Enter Enter", "\x7F"},
      {"picker: Down from 118 to 65", false, 8, "", "Insert Up*33 Down Enter Enter", "\x41"},
      {"picker: Down stops at 33", false, 8, "", "Insert Down Enter Enter", "\x21"},
      {"picker: other keys do nothing", false, 8, "", "Insert Up Tab \"x\" Enter Enter", "\x22"},
      {"picker: Esc inserts nothing", false, 8, "", "Insert Up Esc Enter", ""},
      // Game-text mode: Insert opens Name / Symbol / Code.
      {"Name inserts a name marker", true, 9, "", "Insert Enter Enter Enter", NAME + bytes({0})},
      {"Name inserts the chosen character", true, 9, "", "Insert Enter Down Down Enter Enter",
       NAME + bytes({2})},
      {"a name needs 6 free cells", true, 9, NAME + bytes({0}), "Insert Enter Enter Enter",
       NAME + bytes({0})},
      {"a symbol needs one", true, 9, NAME + bytes({0}), "Insert Right Enter Enter Enter",
       NAME + bytes({0}) + "\x21"},
      {"a symbol of the second range", true, 9, "", "Insert Right Enter Down*11 Enter Enter",
       "\x76"},
      {"a code marker", true, 9, "", "Insert Right Right Enter Up Up Enter Enter",
       CODE + text("2")},
      {"a code stops at 4", true, 9, "", "Insert Right Right Enter Up*9 Enter Enter",
       CODE + text("4")},
      {"Esc on the code inserts 0", true, 9, "", "Insert Right Right Enter Esc Enter",
       CODE + text("0")},
      {"a code needs 6 free cells", true, 5, "", "Insert Right Right Enter Up Enter Enter", ""},
      {"Esc on the Insert menu inserts nothing", true, 9, "", "Insert Esc Enter", ""},
      {"Esc on the names inserts nothing", true, 9, "", "Insert Enter Esc Enter", ""},
      {"Esc on the symbols inserts nothing", true, 9, "", "Insert Right Enter Esc Enter", ""},
      {"Insert at full width does nothing in game text", true, 4, NAME + bytes({0}), "Insert Enter",
       NAME + bytes({0})},
      {"typing counts the name's display", true, 9, NAME + bytes({0}), "\"WXYZUV\" Enter",
       NAME + bytes({0}) + text("WXYZU")},
      {"Backspace after a code removes the marker too", true, 9, text("A") + CODE + text("3"),
       "Backspace Enter", text("A")},
      {"Backspace after a name removes the marker too", true, 9, NAME + bytes({1}),
       "Backspace Enter", ""},
      {"Backspace after a name numbered like a marker", true, 9, NAME + bytes({4}) + text("B"),
       "Backspace Enter", NAME + bytes({4})},
      {"Backspace of a lone marker", true, 9, text("A") + NAME, "Backspace Enter", text("A")},
      {"Esc after inserting returns to the value", true, 9, text("A"),
       "Insert Enter Enter \"B\" Esc", text("A")},
      {"Enter fits a value wider than the field", true, 3, text("A") + NAME + bytes({0}), "Enter",
       text("A")},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextField f = field(c.width, c.gameText, c.value);
    // Guards the table: a starting value that setTextFieldText had cut would make the case test
    // something other than what it says.
    ASSERT_EQ(f.value, c.value);
    RecordingBackend& keys = useKeys(c.keys);
    runTextField(gd, f);
    // A menu that opens or closes when it should not would shift the meaning of the remaining
    // keys, so the script must be used up exactly.
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(f.buffer, c.want);
    EXPECT_EQ(f.value, c.value);  // the field never commits into value itself
    // This limit holds here because the cases that end with Esc start from values that fit. Esc on
    // a wider value gives it back whole, which the next test covers.
    EXPECT_LE(getTextFieldDisplayText(gd, f).size(), c.width);
  }
}

TEST_F(FieldTest, EscKeepsAValueWiderThanTheField) {
  // A name shows more cells than its two bytes: the stored text stays whole
  // unless the user commits something else.
  const std::string wide = text("A") + NAME + bytes({0});
  // The value is three bytes long, so setting it at width 3 cuts nothing, yet it displays as
  // AABCD, five cells.
  TextField f = field(3, true, wide);
  useKeys("Esc");
  runTextField(gd, f);
  EXPECT_EQ(f.buffer, wide);
  EXPECT_EQ(f.value, wide);
}

TEST_F(FieldTest, NoNamesToChooseInsertsNoMarker) {
  listClear(gd.characterNames);
  TextField f = field(9, true, "");
  // The Name entry is chosen although there is nothing to list. The Enter after it must not insert
  // a marker with an index that has no name, and the last Enter closes the field.
  RecordingBackend& keys = useKeys("Insert Enter Enter Enter");
  runTextField(gd, f);
  EXPECT_EQ(keys.keysLeft(), 0u);
  EXPECT_EQ(f.buffer, "");
}

TEST_F(FieldTest, NeverCommitsMoreDisplayThanTheWidth) {
  // A value set before the field was switched to game text.
  TextField f = field(3, false, NAME + bytes({0}));
  // Switching the mode afterwards bypasses the cut in setTextFieldText. The two bytes now show
  // four cells in a field of three, so Enter has to drop the pair and commits an empty text.
  f.gameText = 255;
  useKeys("Enter");
  runTextField(gd, f);
  EXPECT_EQ(f.buffer, "");

  // A character map that sends typed characters to a marker and its operand:
  // the operand would turn the marker into a four-letter name.
  gd.charMap['#'] = 4;
  gd.charMap['!'] = 0;
  TextField typed = field(3, true, "");
  useKeys("\"#!\" Enter");
  runTextField(gd, typed);
  // The '#' becomes a lone marker, which shows nothing and is accepted. The '!' would complete it
  // to ABCD, four cells in a field of three, so it is refused and the marker stays alone.
  EXPECT_EQ(typed.buffer, NAME);
  EXPECT_LE(getTextFieldDisplayText(gd, typed).size(), 3u);
}

TEST_F(FieldTest, DrawsTheFrameTextAndPointer) {
  // The pattern makes a missing restore visible; on a plain background the final comparison could
  // pass by accident.
  paintWindowPattern();
  const Image before = windowImage();
  TextField f;
  initTextField(gd, f, 3, 4, 9);
  f.gameText = 255;
  f.showPointer = 255;
  setTextFieldText(gd, f, NAME + bytes({0}) + text("X"));
  RecordingBackend& keys = useKeys("Enter");
  runTextField(gd, f);
  // The backend records one screen per key read, taken before that key acts. screens[0] is
  // therefore the untouched field, and screens[n] shows the effect of the first n keys.
  ASSERT_EQ(keys.screens.size(), 1u);
  const Image& screen = keys.screens[0];
  EXPECT_TRUE(showsFrame(gd, 3, 4, 9, 1, &screen));
  // The text starts one cell right of and below the frame's corner. The name and the X fill 5
  // cells, and 4 spaces pad the text to the width of 9.
  EXPECT_TRUE(showsText(gd, 4, 5, text("ABCDX    "), 15, &screen));
  // The pointer replaces the left frame glyph on the text row; the second run, with showPointer at
  // 0, finds the frame glyph in that cell.
  EXPECT_TRUE(showsGlyph(gd, 3, 5, GLYPH_POINTER, 15, &screen));
  EXPECT_EQ(windowImage().pixels, before.pixels);

  f.showPointer = 0;
  RecordingBackend& again = useKeys("Enter");
  runTextField(gd, f);
  ASSERT_EQ(again.screens.size(), 1u);
  EXPECT_TRUE(showsGlyph(gd, 3, 5, GLYPH_FRAME_LEFT, 15, &again.screens[0]));
}

TEST_F(FieldTest, ThePickerShowsItsGlyphInGreenAfterTheText) {
  TextField f = field(8, false, text("AB"));
  RecordingBackend& keys = useKeys("Insert Up Enter Enter");
  runTextField(gd, f);
  ASSERT_EQ(keys.screens.size(), 4u);
  // The text starts at column 3 and AB fills two cells, so the picker's glyph stands at column 5,
  // where the next character would go. Colour 10 marks it as a preview; once inserted it is drawn
  // in 15 like the rest.
  EXPECT_TRUE(showsGlyph(gd, 5, 3, 33, 10, &keys.screens[1]));
  EXPECT_TRUE(showsGlyph(gd, 5, 3, 34, 10, &keys.screens[2]));
  EXPECT_TRUE(showsText(gd, 3, 3, text("AB") + "\x22" + text("     "), 15, &keys.screens[3]));
}

TEST_F(FieldTest, TheInsertMenusOpenBelowTheField) {
  TextField f = field(9, true, "");
  // Screens 1 and 2 show the Insert menu, 3 the symbols, 4 the field again, 5 the Insert menu, 6
  // the names and 7 the field.
  RecordingBackend& keys = useKeys("Insert Right Enter Esc Insert Enter Esc Enter");
  runTextField(gd, f);
  ASSERT_EQ(keys.screens.size(), 8u);
  // Name, Symbol and Code in one row of three columns at (2, 5).
  const Image& choice = keys.screens[1];
  // The field's frame takes rows 2 to 4, so the menu starts at row 5. Its inner width is three
  // columns of 6 cells, as wide as "Symbol", with two gaps of 2: 22.
  EXPECT_TRUE(showsFrame(gd, 2, 5, 22, 1, &choice));
  EXPECT_TRUE(showsText(gd, 3, 6, text("Name    "), 15, &choice));
  EXPECT_TRUE(showsText(gd, 11, 6, text("Symbol  "), 15, &choice));
  EXPECT_TRUE(showsText(gd, 19, 6, text("Code  "), 15, &choice));
  // The symbols in width / 3 columns.
  const Image& symbols = keys.screens[3];
  // Width 9 gives three columns: three glyphs and two gaps of 2 make 7 cells, and 43 glyphs need
  // 15 rows. Row 17 is the twelfth, which starts with the 34th glyph, 118.
  EXPECT_TRUE(showsFrame(gd, 2, 5, 7, 15, &symbols));
  const std::string gap = text("  ");
  EXPECT_TRUE(showsText(gd, 3, 6, "\x21" + gap + "\x22" + gap + "\x23", 15, &symbols));
  EXPECT_TRUE(showsText(gd, 3, 17, "\x76" + gap + "\x77" + gap + "\x78", 15, &symbols));
  // The character names, one per row.
  const Image& names = keys.screens[6];
  EXPECT_TRUE(showsFrame(gd, 2, 5, 6, 14, &names));
  // The menu draws the names with their 0xFF padding, unlike the field's own display, which trims
  // it.
  EXPECT_TRUE(showsText(gd, 3, 6, text("ABCD") + "\xFF\xFF", 15, &names));
  EXPECT_TRUE(showsText(gd, 3, 8, text("CHARLI"), 15, &names));
  // Each menu leaves the field's screen as it was.
  EXPECT_EQ(keys.screens[4].pixels, keys.screens[0].pixels);
  EXPECT_EQ(keys.screens[7].pixels, keys.screens[0].pixels);
}

TEST_F(FieldTest, EraseAndRestoreAreClippedToTheWindow) {
  paintWindowPattern();
  const Image before = windowImage();
  TextField f;
  // With its frame the field spans columns 76 to 85 and rows 58 to 60, while the window ends at
  // column 79 and row 59. Editing must still work on the hidden part, and saving, restoring and
  // erasing must stay within the window.
  initTextField(gd, f, 76, 58, 8);
  useKeys("\"ABC\" Enter");
  runTextField(gd, f);
  EXPECT_EQ(f.buffer, text("ABC"));
  EXPECT_EQ(windowImage().pixels, before.pixels);

  eraseTextField(gd, f);
  for (int row = 58; row < 60; ++row) {
    for (int column = 76; column < 80; ++column) {
      // Cells are 8 by 8 pixels, and the offset of 4 samples near the middle of a cell. Column 75,
      // just left of the field, must keep the pattern.
      EXPECT_EQ(imagePixel(windowImage(), 8 * column + 4, 8 * row + 4), BLACK_COLOUR);
    }
    EXPECT_EQ(imagePixel(windowImage(), 8 * 75 + 4, 8 * row + 4),
              imagePixel(before, 8 * 75 + 4, 8 * row + 4));
  }
}

// ---------------------------------------------------------- number field

TEST_F(FieldTest, NumberFieldKeys) {
  struct Case {
    const char* name;
    uint32_t min;
    uint32_t max;
    uint32_t initial;
    const char* keys;
    uint32_t want;
  };
  // Digits and Backspace clamp the result: 25 followed by 6 makes 256, which becomes 255. PgUp and
  // PgDn move by 10 and are ignored if that would leave the limits: 250 stays, 245 becomes 255. In
  // 32 bits, 4294967290 + 10 would wrap to 4, and 429496729 with a 9 behind it to 3, so the limits
  // must be tested without wrapping.
  const Case cases[] = {
      {"typing above max gives max", 0, 255, 25, "\"6\" Enter", 255},
      {"a typed digit goes behind the value", 0, 255, 7, "\"0\" Enter", 70},
      {"Backspace drops the last digit", 0, 255, 123, "Backspace Enter", 12},
      {"Backspace below min gives min", 1, 255, 5, "Backspace Enter", 1},
      {"PgUp past max changes nothing", 0, 255, 250, "PgUp Enter", 250},
      {"PgUp up to max", 0, 255, 245, "PgUp Enter", 255},
      {"PgDn past min changes nothing", 5, 255, 14, "PgDn Enter", 14},
      {"PgDn down to min", 5, 255, 15, "PgDn Enter", 5},
      {"End gives max", 0, 255, 3, "End Enter", 255},
      {"Home gives min", 5, 255, 40, "Home Enter", 5},
      {"Up stops at max", 0, 255, 254, "Up Up Up Enter", 255},
      {"Down stops at min", 3, 10, 4, "Down Down Down Enter", 3},
      {"Up and Down", 0, 255, 10, "Up Up Down Enter", 11},
      {"Esc gives initial", 0, 255, 40, "\"1\" \"2\" Up Esc", 40},
      {"other keys do nothing", 0, 255, 40, "Tab Left Right Insert Delete \"a\" Enter", 40},
      {"a one-digit field", 0, 4, 0, "\"9\" Enter", 4},
      // Near the top of the 32-bit range nothing wraps around.
      {"PgUp below the top", 0, 4294967295u, 4294967290u, "PgUp Enter", 4294967290u},
      {"a digit beyond the top", 0, 4294967295u, 429496729u, "\"9\" Enter", 4294967295u},
      {"ten times beyond the top", 0, 4294967295u, 1000000000u, "\"0\" Enter", 4294967295u},
      {"PgDn with min near the top", 4294967290u, 4294967295u, 4294967295u, "PgDn Enter",
       4294967295u},
      // An initial value outside the limits is brought inside them.
      {"initial above max: Enter", 0, 255, 300, "Enter", 255},
      {"initial above max: Esc", 0, 255, 300, "Esc", 255},
      {"initial below min: Esc", 10, 255, 3, "Esc", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NumberField f;
    initNumberField(gd, f, 2, 2);
    EXPECT_EQ(f.min, 0u);
    EXPECT_EQ(f.max, 255u);
    f.min = c.min;
    f.max = c.max;
    f.initial = c.initial;
    // No case expects 77, so it shows that runNumberField starts from initial and overwrites
    // whatever value held.
    f.value = 77;
    RecordingBackend& keys = useKeys(c.keys);
    runNumberField(gd, f);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(f.value, c.want);
    // Clamping applies to value alone: an initial of 300 with a max of 255 yields 255 but stays
    // 300 in the field.
    EXPECT_EQ(f.initial, c.initial);
  }
}

TEST_F(FieldTest, NumberFieldDrawsRightAlignedInAFrameOfItsDigits) {
  struct Case {
    uint32_t max;
    uint32_t initial;
    int width;
    std::string shown;
  };
  // The frame's width is the number of digits in max, not in the current value: 65535 gives five
  // cells, so 300 is shown behind two spaces.
  const Case cases[] = {{255, 7, 3, "  7"}, {65535, 300, 5, "  300"}, {4, 2, 1, "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    paintWindowPattern();
    const Image before = windowImage();
    NumberField f;
    initNumberField(gd, f, 6, 7);
    f.max = c.max;
    f.initial = c.initial;
    RecordingBackend& keys = useKeys("Enter");
    runNumberField(gd, f);
    ASSERT_EQ(keys.screens.size(), 1u);
    EXPECT_TRUE(showsFrame(gd, 6, 7, c.width, 1, &keys.screens[0]));
    EXPECT_TRUE(showsText(gd, 7, 8, text(c.shown), 15, &keys.screens[0]));
    EXPECT_TRUE(showsGlyph(gd, 6, 8, GLYPH_POINTER, 15, &keys.screens[0]));
    EXPECT_EQ(windowImage().pixels, before.pixels);

    eraseNumberField(gd, f);
    // The frame's right border stands at column 6 + width + 1 and its bottom row is 9. This corner
    // must be erased, while the next column keeps the pattern, which pins the erased area to the
    // frame exactly.
    EXPECT_EQ(imagePixel(windowImage(), 8 * (6 + c.width + 1) + 4, 8 * 9 + 4), BLACK_COLOUR);
    EXPECT_EQ(imagePixel(windowImage(), 8 * (6 + c.width + 2) + 4, 8 * 9 + 4),
              imagePixel(before, 8 * (6 + c.width + 2) + 4, 8 * 9 + 4));
  }
}

TEST_F(FieldTest, StepNumberFieldReportsTheEnd) {
  NumberField f;
  initNumberField(gd, f, 0, 0);
  // stepNumberField works on value directly and handles one key per call, so the test sets value
  // itself instead of going through initial. It returns 0 while editing goes on and 255 once Enter
  // ends it.
  f.value = 9;
  useKeys("Up");
  EXPECT_EQ(stepNumberField(gd, f), 0);
  EXPECT_EQ(f.value, 10u);
  useKeys("Enter");
  EXPECT_EQ(stepNumberField(gd, f), 255);
  EXPECT_EQ(f.value, 10u);
}

}  // namespace

// In result, 255 stands for Esc and 0 for Enter, whether or not the value was edited before. This
// differs from the return value of stepNumberField, where 255 also reports an end by Enter.
TEST_F(FieldTest, NumberFieldTellsHowItEnded) {
  for (const auto& [keys, result] : std::vector<std::pair<const char*, uint8_t>>{
           {"Enter", 0}, {"Esc", 255}, {"Up Esc", 255}, {"Up Enter", 0}}) {
    SCOPED_TRACE(keys);
    NumberField f;
    initNumberField(gd, f, 2, 2);
    f.initial = 5;
    // 77 is neither outcome, so a run that left result unset would fail, even for the cases that
    // expect 0.
    f.result = 77;
    useKeys(keys);
    runNumberField(gd, f);
    EXPECT_EQ(f.result, result);
  }
}

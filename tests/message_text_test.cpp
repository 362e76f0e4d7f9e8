// Stored messages as display lines and back: every escape, the placing of
// pieces on lines, greedy pairs of the first range, break codes by
// position, the hazards that would change a message by opening it, and
// every sample message opened twice.
#include "editors/field/message_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/text_banks.h"
#include "tests/editor_test_support.h"
#include "tests/test_support.h"

namespace {

// The project's character map: "/" is 0xC7, letters from 0x42, digits from
// 0x80, the space 0xFF.
std::unique_ptr<GameData> charMapData() {
  std::unique_ptr<GameData> gd = zeroImageData();
  // The directory is set before the map is read, so that the map comes from the source tree.
  gd->startDirectory = ROMWRIGHT_SOURCE_DIR;
  readCharMap(*gd);
  return gd;
}

StringList linesOf(const GameData& gd, const std::vector<std::string>& ascii) {
  StringList lines;
  for (const std::string& line : ascii) listAppend(lines, toGameText(gd, line));
  return lines;
}

// A glyph without a character in the map vanishes here, so tests about such glyphs compare bytes
// instead of this text.
std::vector<std::string> asciiOf(const GameData& gd, const StringList& lines) {
  std::vector<std::string> ascii;
  for (const std::string& line : lines.items) ascii.push_back(fromGameText(gd, line));
  return ascii;
}

// A glyph that no character of the map gives.
constexpr unsigned NO_ASCII_GLYPH = 0x7F;

std::string letters(size_t n) {
  return std::string(n, 'k');
}

// The message is given in stored bytes and the lines as ASCII, with every escape spelled out.
struct LoadCase {
  const char* name;
  std::string message;
  std::vector<std::string> lines;
};

// A piece that does not fit moves whole to the next line: 21 letters and the 8 characters of
// "/song001" make 29, one too many, while 20 and 8 fill the line. A break is shown as a slash,
// which before "Wait" or "SLASH" would be read back as an escape, so there it becomes "/chr01" or
// "/chr09". A wait without an operand becomes "/chr05" because "/wait000" would encode to nothing.
TEST(LoadEditorText, EachCodeBecomesItsPieceOnLinesOf28) {
  auto data = charMapData();
  const GameData& gd = *data;
  const std::string k21 = toGameText(gd, letters(21));
  const std::string k20 = toGameText(gd, letters(20));
  const std::vector<LoadCase> cases = {
      {"empty message: no line", "", {}},
      {"break ends its line", byteString({0x42, 0x01, 0x43}), {"A/", "B"}},
      {"leading break too", byteString({0x09, 0x42}), {"/", "A"}},
      {"a break at the end leaves an empty line", byteString({0x42, 0x01}), {"A/", ""}},
      {"song in 3 digits", byteString({0x03, 0x05}), {"/song005"}},
      {"name in 2 digits", byteString({0x04, 0x00}), {"/name00"}},
      {"wait in 3 digits", byteString({0x05, 0x0A}), {"/wait010"}},
      {"song with no operand at the end", byteString({0x42, 0x03}), {"A/song000"}},
      {"wait with no operand at the end", byteString({0x42, 0x05}), {"A/chr05"}},
      {"slash glyph", byteString({0xC7}), {"/slash"}},
      {"control bytes", byteString({0x00, 0x02, 0x20}), {"/chr00/chr02/chr32"}},
      {"pairs of both ranges", byteString({0x8C, 0xCA}), {"th f"}},
      {"a piece never split: song after 21",
       k21 + byteString({0x03, 0x01}),
       {letters(21), "/song001"}},
      {"song after 20 fills the line", k20 + byteString({0x03, 0x01}), {letters(20) + "/song001"}},
      {"a pair goes whole to the next line",
       toGameText(gd, letters(27)) + byteString({0x8C}),
       {letters(27), "th"}},
      // A break before text that spells an escape word keeps its byte.
      {"break before Wait",
       byteString({0x42, 0x01}) + toGameText(gd, "Wait! Go"),
       {"A/chr01", "Wait! Go"}},
      {"leading break before SLASH",
       byteString({0x09}) + toGameText(gd, "SLASH"),
       {"/chr09", "SLASH"}},
      {"break before chr", byteString({0x01}) + toGameText(gd, "chr"), {"/chr01", "chr"}},
      {"break before name", byteString({0x01}) + toGameText(gd, "Name"), {"/chr01", "Name"}},
      {"break before a word made with a pair",
       byteString({0x01, 0x6E, 0x98, 0x62}),
       {"/chr01", "song"}},
      {"break before sing stays a break",
       byteString({0x01}) + toGameText(gd, "sing"),
       {"/", "sing"}},
      {"break before an escape stays a break", byteString({0x01, 0x03, 0x02}), {"/", "/song002"}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    StringList lines;
    // The old line must be gone afterwards, even for the empty message, which expects no line at
    // all.
    listAppend(lines, "old");
    loadEditorText(gd, lines, MESSAGE_EDITOR_WIDTH, c.message);
    EXPECT_EQ(asciiOf(gd, lines), c.lines);
    for (const std::string& line : lines.items) EXPECT_LE(line.size(), MESSAGE_EDITOR_WIDTH);
  }
}

// Here the direction is reversed: lines as ASCII go in and stored bytes come out.
struct EncodeCase {
  const char* name;
  std::vector<std::string> lines;
  std::string bytes;
};

// Pairs are taken from the left, so "the" is th and e, never t and he. A break is 0x01 after text
// but 0x09 at the start or after another break, so "/A//B" gives 0x09, A, 0x01, 0x09, B. An
// operand takes up to three characters after song and two after name, and keeps the low eight
// bits: 300 - 256 = 44, or 0x2C.
TEST(EncodeEditorText, EscapesPairsAndBreaks) {
  auto data = charMapData();
  const GameData& gd = *data;
  const std::vector<EncodeCase> cases = {
      {"no lines", {}, ""},
      {"greedy pairs of the first range",
       {"Hello there"},
       byteString({0x49, 0x60, 0xAD, 0x9B, 0x8C, 0x92, 0x60})},
      {"t and he come back as th and e", {"the"}, byteString({0x8C, 0x60})},
      {"pairs keep their case", {"Th", " II "}, byteString({0x55, 0x63, 0xBA, 0xB5})},
      {"never a second-range pair", {"ow f"}, byteString({0x6A, 0x72, 0xFF, 0x61})},
      {"a break after text is 0x01", {"A/", "B"}, byteString({0x42, 0x01, 0x43})},
      {"the first break and one after a break are 0x09",
       {"/A//B"},
       byteString({0x09, 0x42, 0x01, 0x09, 0x43})},
      {"a slash before no escape word is a break",
       {"A/sing"},
       byteString({0x42, 0x01, 0x6E, 0x93, 0x62})},
      {"song", {"/song007"}, byteString({0x03, 0x07})},
      {"escape words have no case", {"/SONG007/NaMe13"}, byteString({0x03, 0x07, 0x04, 0x0D})},
      {"song with one digit at the end", {"/song5"}, byteString({0x03, 0x05})},
      {"song with letters consumes them", {"/songabcA"}, byteString({0x03, 0x00, 0x42})},
      {"operand of the low eight bits", {"/song300"}, byteString({0x03, 0x2C})},
      {"name", {"/name03A"}, byteString({0x04, 0x03, 0x42})},
      {"wait", {"/wait010"}, byteString({0x05, 0x0A})},
      {"a wait of 0 gives nothing", {"A/wait000B"}, byteString({0x42, 0x43})},
      {"a wait without digits gives nothing", {"A/wait"}, byteString({0x42})},
      {"chr", {"/chr02/chr01"}, byteString({0x02, 0x01})},
      {"chr00 gives nothing", {"A/chr00B"}, byteString({0x42, 0x43})},
      {"slash", {"/slash"}, byteString({0xC7})},
      {"an escape split over two lines", {"A/so", "ng005"}, byteString({0x42, 0x03, 0x05})},
      {"song operand 0 stays", {"/song000"}, byteString({0x03, 0x00})},
  };
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = encodeEditorText(gd, linesOf(gd, c.lines));
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_TRUE(isStorableText(bytes, true));
  }
}

TEST(EncodeEditorText, EscapeWordsAreComparedInPlace) {
  auto data = charMapData();
  const GameData& gd = *data;
  // The test needs a glyph that disappears when turned into ASCII. If the map gave it a character,
  // the checks below would prove nothing.
  ASSERT_EQ(fromGameText(gd, byteString({NO_ASCII_GLYPH})), "");
  // A glyph without a character between the letters spells no "song".
  StringList lines;
  listAppend(lines, toGameText(gd, "/s") + byteString({NO_ASCII_GLYPH}) + toGameText(gd, "ong5"));
  // Comparing by way of ASCII would drop the glyph and find "/song5". Compared in place there is
  // no escape word, so the slash is a leading break, 0x09, and the rest stays text with the glyph
  // in it.
  EXPECT_EQ(encodeEditorText(gd, lines),
            byteString({0x09, 0x6E, NO_ASCII_GLYPH, 0x98, 0x62, 0x85}));
  // Nor do digits with such a glyph among them make a longer operand.
  listSet(lines, 1, toGameText(gd, "/song1") + byteString({NO_ASCII_GLYPH}) + toGameText(gd, "2"));
  // The value ends at the digit before the glyph, giving 1. The glyph and the 2 still belong to
  // the three operand places, so they leave no bytes behind.
  EXPECT_EQ(encodeEditorText(gd, lines), byteString({0x03, 0x01}));
}

TEST(EncodeEditorText, NoZeroByteOutsideAnOperand) {
  auto data = charMapData();
  const GameData& gd = *data;
  // A glyph 0x00 (a character the map gives code 0) and raw codes that
  // would leave a 0x00 standing alone.
  StringList lines;
  // The glyph 0x00 between the two letters and the chr00 after 0x05 are expected to disappear. The
  // last chr00 stays because it follows 0x04, where it can be the operand of a name.
  listAppend(lines, byteString({0x42, 0x00, 0x43}) + toGameText(gd, "/chr05/chr00/chr04/chr00"));
  const std::string bytes = encodeEditorText(gd, lines);
  EXPECT_EQ(bytes, byteString({0x42, 0x43, 0x05, 0x04, 0x00}));
  EXPECT_TRUE(isStorableText(bytes, true));
}

TEST(EncodeEditorText, ReadsTheLinesOnly) {
  auto data = charMapData();
  const GameData& gd = *data;
  const StringList lines = linesOf(gd, {"A/", "B"});
  // The copy is compared after encoding, since joining lines and matching escapes must not alter
  // what the editor still shows.
  const StringList copy = lines;
  encodeEditorText(gd, lines);
  EXPECT_EQ(lines, copy);
}

// The text as the game shows it, with the changes opening a message may
// make taken out: pairs as their letters and both break codes as one.
std::string asTheGameReadsIt(const GameData& gd, const std::string& message) {
  std::string out;
  for (size_t i = 0; i < message.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(message[i]);
    // A pair counts as its two letters, so 0x8C 0x60 and the three separate codes of "the" give
    // the same result.
    if (isPairCode(b)) {
      out += toGameText(gd, std::string(pairOfCode(b)));
    } else if (b == MESSAGE_CODE_BREAK_LEADING) {
      out += static_cast<char>(MESSAGE_CODE_BREAK);
    } else {
      out += static_cast<char>(b);
    }
    // An operand is copied as it is and skipped. Otherwise song 9, stored as 0x03 0x09, would have
    // its operand taken for a leading break and turned into 0x01. A code at the very end has no
    // operand to copy.
    if ((b == MESSAGE_CODE_SONG || b == MESSAGE_CODE_NAME || b == MESSAGE_CODE_WAIT) &&
        i + 1 < message.size()) {
      out += message[++i];
    }
  }
  return out;
}

// This is what opening a message and leaving it without an edit does to its bytes.
std::string openAndLeave(const GameData& gd, const std::string& message) {
  StringList lines;
  loadEditorText(gd, lines, MESSAGE_EDITOR_WIDTH, message);
  return encodeEditorText(gd, lines);
}

TEST(MessageText, EverySampleMessageSurvivesOpening) {
  auto data = std::make_unique<GameData>();
  GameData& gd = *data;
  loadSample(gd);
  std::vector<std::string> messages = gd.textBank1.items;
  // The messages come from bank 1, bank 3 and the lists of every map, whose numbers start at 1.
  messages.insert(messages.end(), gd.textBank3.items.begin(), gd.textBank3.items.end());
  for (int m = 1; m <= MAP_COUNT; ++m) {
    const auto& bank2 = gd.mapTable[m].messages.items;
    messages.insert(messages.end(), bank2.begin(), bank2.end());
  }
  // Without this floor a sample that failed to load its texts would pass, as the loop below would
  // have nothing to check.
  ASSERT_GT(messages.size(), 1500u);
  size_t grown = 0;
  for (size_t i = 0; i < messages.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string once = openAndLeave(gd, messages[i]);
    EXPECT_TRUE(isStorableText(once, true));
    // The first opening may change bytes, but a second one must not, or a message would keep
    // drifting each time it is looked at.
    EXPECT_EQ(openAndLeave(gd, once), once);
    // The bytes may differ from the stored ones just in pairs and break codes. Anything else means
    // that opening altered the message.
    EXPECT_EQ(asTheGameReadsIt(gd, once), asTheGameReadsIt(gd, messages[i]));
    // A message grows when one pair byte comes back as two letter bytes. The count shows that the
    // sample really exercises this, so that the checks above are not limited to messages that stay
    // the same length.
    if (once.size() > messages[i].size()) ++grown;
  }
  // Second-range pairs come back as letters.
  EXPECT_GT(grown, 0u);
}

}  // namespace

/*
 * Exercises string lists, the number and padding helpers, text tables and a binary-tree dictionary
 * through their free functions; list and table positions count from 1. Most tests walk an array of
 * cases, build a new container for each and label failures through SCOPED_TRACE. List results are
 * read back as plain vectors, while table and dictionary tests also check the structure itself:
 * equal row lengths, parent links and key order. The deep tests link their chains by hand, because
 * building them through insertion would take time quadratic in the number of keys.
 */
#include "core/containers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Fills the items directly, so a test's starting state does not depend on the append and set
// functions. The by-value parameter leaves the vector held by a const case untouched.
StringList makeList(std::vector<std::string> items) {
  StringList list;
  list.items = std::move(items);
  return list;
}

// Returns a copy, because callers pass temporaries such as the result of listSlice; a reference
// into one would dangle if kept past the full expression.
std::vector<std::string> itemsOf(const StringList& list) {
  return list.items;
}

// ---------------------------------------------------------------------------
// StringList

TEST(StringListTest, GetOutsideTheListGivesEmptyText) {
  struct Case {
    std::vector<std::string> items;
    uint32_t i;
    std::string expected;
  };
  // In a two-item list, positions 1 and 2 name items, while 0 and 3 lie outside. The text with an
  // embedded zero byte is built with its length of 3, since construction from a plain C string
  // would stop after "x".
  const Case cases[] = {
      {{"a", "b"}, 0, ""},
      {{"a", "b"}, 1, "a"},
      {{"a", "b"}, 2, "b"},
      {{"a", "b"}, 3, ""},
      {{}, 1, ""},
      {{}, 0, ""},
      {{"a"}, 0xFFFFFFFF, ""},
      {{std::string("x\0y", 3)}, 1, std::string("x\0y", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    EXPECT_EQ(listGet(makeList(c.items), c.i), c.expected);
  }
  EXPECT_EQ(listFirst(StringList{}), "");
  EXPECT_EQ(listFirst(makeList({"p", "q"})), "p");
}

TEST(StringListTest, SetReplacesOrGrowsWithEmptyItems) {
  struct Case {
    std::vector<std::string> items;
    uint32_t i;
    std::vector<std::string> expected;
  };
  // Setting position 5 of a two-item list adds empty items at 3 and 4 and puts the text at 5.
  // Position 0 names no item and neither writes nor grows.
  const Case cases[] = {
      {{"a", "b"}, 5, {"a", "b", "", "", "x"}},
      {{"a", "b"}, 0, {"a", "b"}},
      {{"a", "b"}, 2, {"a", "x"}},
      {{"a", "b"}, 3, {"a", "b", "x"}},
      {{}, 1, {"x"}},
      {{}, 3, {"", "", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    StringList list = makeList(c.items);
    listSet(list, c.i, "x");
    EXPECT_EQ(itemsOf(list), c.expected);
    EXPECT_EQ(listCount(list), c.expected.size());
  }
}

TEST(StringListTest, SetFarPastTheEndIsRefused) {
  // With two items present, position 2 + kListGrowthLimit + 1 is the first one refused. The two
  // large values catch position arithmetic that wraps or turns negative in 32 bits.
  const uint32_t positions[] = {0xFFFFFFFF, 0x80000000, 2 + kListGrowthLimit + 1};
  for (uint32_t i : positions) {
    SCOPED_TRACE(i);
    StringList list = makeList({"a", "b"});
    listSet(list, i, "x");
    EXPECT_EQ(itemsOf(list), (std::vector<std::string>{"a", "b"}));
  }
  // The last position the limit still allows.
  StringList list = makeList({"a", "b"});
  listSet(list, 2 + kListGrowthLimit, "x");
  EXPECT_EQ(listCount(list), 2 + kListGrowthLimit);
  EXPECT_EQ(listGet(list, 2 + kListGrowthLimit), "x");
  EXPECT_EQ(listGet(list, 3), "");
}

TEST(StringListTest, InsertPlacesTextBeforeTheOldItem) {
  struct Case {
    std::vector<std::string> items;
    uint32_t i;
    std::vector<std::string> expected;
  };
  // One past the last item is still a valid place: position 4 of three items appends. Unlike
  // listSet, nothing is filled up for positions further out, so 5 changes nothing.
  const Case cases[] = {
      {{}, 1, {"x"}},
      {{"a", "b", "c"}, 1, {"x", "a", "b", "c"}},
      {{"a", "b", "c"}, 2, {"a", "x", "b", "c"}},
      {{"a", "b", "c"}, 3, {"a", "b", "x", "c"}},
      {{"a", "b", "c"}, 4, {"a", "b", "c", "x"}},
      // Positions that name no place between items leave the list alone.
      {{"a", "b", "c"}, 0, {"a", "b", "c"}},
      {{"a", "b", "c"}, 5, {"a", "b", "c"}},
      {{}, 2, {}},
      {{"a"}, 0xFFFFFFFF, {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    StringList list = makeList(c.items);
    listInsert(list, c.i, "x");
    EXPECT_EQ(itemsOf(list), c.expected);
  }
}

TEST(StringListTest, PrependInsertsAtTheFront) {
  StringList list;
  listPrepend(list, "b");
  listPrepend(list, "a");
  // The list is now 7, "a", "b": each prepend moves the earlier items back by one, and the number
  // takes an ordinary item's place.
  listPrependNumber(list, 7);
  EXPECT_EQ(listCount(list), 3u);
  EXPECT_EQ(listGetNumber(list, 1), 7u);
  EXPECT_EQ(listGet(list, 2), "a");
  EXPECT_EQ(listGet(list, 3), "b");
}

TEST(StringListTest, RemoveTakesOutOneItem) {
  struct Case {
    std::vector<std::string> items;
    uint32_t i;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"a"}, 1, {}},
      {{"a", "b", "c"}, 1, {"b", "c"}},
      {{"a", "b", "c"}, 2, {"a", "c"}},
      {{"a", "b", "c"}, 3, {"a", "b"}},
      {{"a", "b", "c"}, 0, {"a", "b", "c"}},
      {{"a", "b", "c"}, 4, {"a", "b", "c"}},
      {{}, 1, {}},
      {{}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    StringList list = makeList(c.items);
    listRemove(list, c.i);
    EXPECT_EQ(itemsOf(list), c.expected);
  }
}

TEST(StringListTest, SwapExchangesOnlyPositionsInsideTheList) {
  struct Case {
    uint32_t i, j;
    std::vector<std::string> expected;
  };
  // A single position outside the list is enough to stop the exchange, as with 2 and 4. Equal
  // positions inside it change nothing.
  const Case cases[] = {
      {1, 3, {"c", "b", "a"}}, {3, 1, {"c", "b", "a"}},          {2, 2, {"a", "b", "c"}},
      {0, 2, {"a", "b", "c"}}, {2, 4, {"a", "b", "c"}},          {4, 4, {"a", "b", "c"}},
      {1, 0, {"a", "b", "c"}}, {0xFFFFFFFF, 1, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.i << "," << c.j);
    StringList list = makeList({"a", "b", "c"});
    listSwap(list, c.i, c.j);
    EXPECT_EQ(itemsOf(list), c.expected);
  }
  StringList empty;
  // Position 1 is already outside an empty list, so even a swap of it with itself must not touch
  // storage.
  listSwap(empty, 1, 1);
  EXPECT_EQ(listCount(empty), 0u);
}

TEST(StringListTest, SliceFollowsTheEndAndExchangeRules) {
  struct Case {
    std::vector<std::string> items;
    uint32_t from, to;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> abcde = {"a", "b", "c", "d", "e"};
  // Both ends are inclusive and clipped to the list, and reversed ends are exchanged: 99..4
  // becomes 4..99 and gives "d", "e". An end of 0 means "to the end" and has to be recognised
  // before the exchange, or 2..0 would become 0..2 and bring the extra empty item. Replacing 0 by
  // the count first would also fail: 4..0 of three items would become 4..3, then 3..4, and return
  // "c".
  const Case cases[] = {
      {abcde, 2, 4, {"b", "c", "d"}},
      {abcde, 4, 2, {"b", "c", "d"}},
      {{"a", "b", "c"}, 2, 0, {"b", "c"}},
      {abcde, 1, 0, abcde},
      {abcde, 3, 3, {"c"}},
      {abcde, 6, 8, {}},
      {abcde, 8, 6, {}},
      {abcde, 4, 99, {"d", "e"}},
      {abcde, 99, 4, {"d", "e"}},
      {{}, 1, 0, {}},
      {{}, 1, 3, {}},
      // A start of 0 brings one empty item for the position before item 1.
      {{"a", "b", "c"}, 0, 2, {"", "a", "b"}},
      {{"a", "b", "c"}, 0, 0, {"", "a", "b", "c"}},
      {{"a", "b", "c"}, 2, 0xFFFFFFFF, {"b", "c"}},
      {{"a", "b", "c"}, 0xFFFFFFFF, 0xFFFFFFFF, {}},
      // "To the end" from past the end is empty, not the last item.
      {{"a", "b", "c"}, 4, 0, {}},
      {{"a"}, 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << " of " << c.items.size());
    EXPECT_EQ(itemsOf(listSlice(makeList(c.items), c.from, c.to)), c.expected);
  }
}

TEST(StringListTest, RestDropsTheFirstItem) {
  struct Case {
    std::vector<std::string> items;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{}, {}},
      {{"a"}, {}},
      {{"a", "b"}, {"b"}},
      {{"a", "b", "c"}, {"b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items.size());
    EXPECT_EQ(itemsOf(listRest(makeList(c.items))), c.expected);
  }
}

TEST(StringListTest, CombiningLists) {
  const StringList ab = makeList({"a", "b"});
  const StringList c = makeList({"c"});
  EXPECT_EQ(itemsOf(listConcat(ab, c)), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(itemsOf(listConcat(StringList{}, c)), (std::vector<std::string>{"c"}));
  EXPECT_EQ(itemsOf(listConcat(ab, ab)), (std::vector<std::string>{"a", "b", "a", "b"}));

  StringList list = makeList({"x"});
  listAppendAll(list, ab);
  EXPECT_EQ(itemsOf(list), (std::vector<std::string>{"x", "a", "b"}));

  // Appending a list to itself doubles it, whatever its storage does meanwhile.
  StringList self = makeList({"p", "q", "r"});
  // Source and target are the same object, so the number of items to copy has to be fixed
  // beforehand; a loop running to the live count would chase its own appends.
  listAppendAll(self, self);
  EXPECT_EQ(itemsOf(self), (std::vector<std::string>{"p", "q", "r", "p", "q", "r"}));
}

TEST(StringListTest, ClearEmptiesAndFlagsTheList) {
  StringList list = makeList({"a", "b"});
  EXPECT_EQ(listIsEmpty(list), 0);
  listClear(list);
  EXPECT_EQ(listCount(list), 0u);
  // The "true" result is 255, not 1, so a caller has to test for nonzero instead of comparing with
  // 1.
  EXPECT_EQ(listIsEmpty(list), 255);
  // Clearing also gives the storage back. std::vector::clear alone would leave the capacity as it
  // was.
  EXPECT_EQ(list.items.capacity(), 0u);
}

TEST(StringListTest, LongestItem) {
  EXPECT_EQ(listLongest(StringList{}), 0u);
  EXPECT_EQ(listLongest(makeList({"ab", "", "abcd", "abc"})), 4u);
  // Length is the stored byte count, so three zero bytes count as 3; a C string length would be 0.
  EXPECT_EQ(listLongest(makeList({std::string(3, '\0')})), 3u);
}

TEST(StringListTest, NumberItems) {
  StringList list;
  listAppendNumber(list, 0xDEADBEEF);
  listAppend(list, "\x05");
  // The list holds two items here, so setting position 4 leaves an empty third item. The insertion
  // below then moves everything back by one, giving 1, 0xDEADBEEF, "\x05", "", 258.
  listSetNumber(list, 4, 258);
  listInsertNumber(list, 1, 1);
  EXPECT_EQ(listCount(list), 5u);
  EXPECT_EQ(listGetNumber(list, 1), 1u);
  EXPECT_EQ(listGetNumber(list, 2), 0xDEADBEEFu);
  EXPECT_EQ(listGetNumber(list, 3), 5u);  // a short item reads its missing bytes as 0
  EXPECT_EQ(listGetNumber(list, 4), 0u);  // the empty item left by the growth
  EXPECT_EQ(listGetNumber(list, 5), 258u);
  EXPECT_EQ(listGetNumber(list, 0), 0u);
  EXPECT_EQ(listGetNumber(list, 6), 0u);
  EXPECT_EQ(listGet(list, 5).size(), 4u);
}

// ---------------------------------------------------------------------------
// Value functions

TEST(ValueFunctionsTest, NumberBytesAreLeastSignificantFirst) {
  struct Case {
    uint32_t n;
    std::string bytes;
  };
  // 258 is 1 * 256 + 2, hence the bytes 2, 1, 0, 0. The values with bytes of 0x80 and above show
  // that reading back must treat bytes as unsigned, since sign extension would spill into the
  // higher ones.
  const Case cases[] = {
      {258, std::string("\x02\x01\x00\x00", 4)},
      {0, std::string(4, '\0')},
      {0xFFFFFFFF, std::string("\xFF\xFF\xFF\xFF", 4)},
      {0x80402010, std::string("\x10\x20\x40\x80", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(numberToBytes(c.n), c.bytes);
    EXPECT_EQ(bytesToNumber(c.bytes), c.n);
  }
}

TEST(ValueFunctionsTest, BytesToNumberReadsAtMostFourBytes) {
  struct Case {
    std::string text;
    uint32_t n;
  };
  // Missing high bytes count as 0, so "\x02\x01" gives 258. In the six-byte text the fifth and
  // sixth bytes are ignored.
  const Case cases[] = {
      {"", 0},
      {"\x01", 1},
      {"\x02\x01", 258},
      {"\xFF\xFF", 0xFFFF},
      {"\x01\x02\x03", 0x030201},
      {"\x01\x02\x03\x04\x05\x06", 0x04030201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    EXPECT_EQ(bytesToNumber(c.text), c.n);
  }
}

TEST(ValueFunctionsTest, PadTextAddsFillButNeverCuts) {
  struct Case {
    std::string text;
    size_t width;
    uint8_t front;
    std::string fill;
    std::string expected;
  };
  // A nonzero front puts the fill before the text, with 1 and 255 acting alike, and 0 puts it
  // after. The width is a minimum: "1234" stays whole at width 3.
  const Case cases[] = {
      {"7", 3, 255, " ", "  7"},
      {"7", 3, 1, " ", "  7"},
      {"7", 3, 0, " ", "7  "},
      {"1234", 3, 255, " ", "1234"},
      {"1234", 3, 0, " ", "1234"},
      {"123", 3, 255, " ", "123"},
      {"", 2, 0, "0", "00"},
      {"5", 4, 255, "0x", "0005"},  // only the first character of the fill counts
      {"ab", 0, 255, " ", "ab"},
      {"5", 3, 255, "", "5"},  // no fill character, nothing to pad with
      // A width that can only come from a wrapped subtraction is not padded.
      {"5", std::numeric_limits<size_t>::max(), 255, " ", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "' to " << c.width);
    EXPECT_EQ(padText(c.text, c.width, c.front, c.fill), c.expected);
  }
}

TEST(ValueFunctionsTest, RoundUpIsTheCeiling) {
  struct Case {
    double value;
    int64_t expected;
  };
  // Rounding goes towards positive infinity, so -2.5 gives -2, not -3. Values beyond the int64_t
  // range are clamped to its limits and NaN gives 0; these need handling before the conversion,
  // because casting such a double to an integer is undefined behaviour.
  const Case cases[] = {
      {2.0, 2},
      {2.25, 3},
      {0.0, 0},
      {0.0001, 1},
      {7.0 / 2.0, 4},
      {-2.5, -2},
      {-3.0, -3},
      {1e30, std::numeric_limits<int64_t>::max()},
      {-1e30, std::numeric_limits<int64_t>::min()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<int64_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(roundUp(c.value), c.expected);
  }
}

TEST(ValueFunctionsTest, MinAndMaxAreSigned) {
  const int64_t lowest = std::numeric_limits<int64_t>::min();
  // Compared as unsigned, -1 would be the largest value and both this check and the next would
  // come out reversed.
  EXPECT_EQ(minOf(-1, 1), -1);
  EXPECT_EQ(maxOf(-1, 1), 1);
  EXPECT_EQ(minOf(lowest, 0), lowest);
  EXPECT_EQ(maxOf(lowest, -5), -5);
}

// ---------------------------------------------------------------------------
// TextTable

void expectRectangular(const TextTable& table) {
  // Checks the rows directly because tableGet cannot reveal a short row: it answers with empty
  // text both for an empty cell and for a missing one. Rows count from 1 but the vector from 0,
  // hence r - 1.
  for (uint32_t r = 1; r <= tableRowCount(table); ++r) {
    EXPECT_EQ(listCount(table.rows[r - 1]), tableColumnCount(table)) << "row " << r;
  }
}

TEST(TextTableTest, SetOnEmptyTableGrowsToTheCell) {
  TextTable table;
  EXPECT_EQ(tableRowCount(table), 0u);
  EXPECT_EQ(tableColumnCount(table), 0u);
  // The column comes before the row in table calls, so this asks for column 3 of row 2 and yields
  // two rows of three columns.
  tableSet(table, 3, 2, "x");
  EXPECT_EQ(tableRowCount(table), 2u);
  EXPECT_EQ(tableColumnCount(table), 3u);
  expectRectangular(table);
  for (uint32_t r = 1; r <= 2; ++r) {
    for (uint32_t c = 1; c <= 3; ++c) {
      EXPECT_EQ(tableGet(table, c, r), (c == 3 && r == 2) ? "x" : "") << c << "," << r;
    }
  }
}

TEST(TextTableTest, GrowthKeepsTheTableRectangular) {
  struct Step {
    uint32_t column, row;
    uint32_t rows, columns;  // size afterwards
  };
  // Growth in one direction must respect the other. Cell 2,3 adds two rows that start with the
  // existing four columns, and 6,2 widens all three rows, not just the second. The last step lies
  // inside the table and changes no size.
  const Step steps[] = {
      {1, 1, 1, 1}, {4, 1, 1, 4}, {2, 3, 3, 4}, {6, 2, 3, 6}, {1, 5, 5, 6}, {3, 3, 5, 6},
  };
  TextTable table;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.column << "," << s.row);
    // The text spells out the cell's own position, so a cell that later growth moved or overwrote
    // shows up in the final loop.
    const std::string text = std::to_string(s.column) + "/" + std::to_string(s.row);
    tableSet(table, s.column, s.row, text);
    EXPECT_EQ(tableRowCount(table), s.rows);
    EXPECT_EQ(tableColumnCount(table), s.columns);
    expectRectangular(table);
  }
  // Every earlier cell survives the later growth.
  for (const Step& s : steps) {
    EXPECT_EQ(tableGet(table, s.column, s.row),
              std::to_string(s.column) + "/" + std::to_string(s.row));
  }
}

TEST(TextTableTest, GetOutsideTheTableGivesEmptyText) {
  TextTable table;
  tableSet(table, 2, 2, "x");
  const std::pair<uint32_t, uint32_t> outside[] = {{0, 1}, {1, 0}, {3, 1}, {1, 3}, {0, 0}};
  for (const auto& [column, row] : outside) {
    EXPECT_EQ(tableGet(table, column, row), "") << column << "," << row;
  }
  EXPECT_EQ(tableGet(TextTable{}, 1, 1), "");
}

TEST(TextTableTest, ZeroPositionsSetNoCell) {
  TextTable table;
  tableSet(table, 2, 1, "a");
  // A 0 must not be taken for position 1 either: that would put "x" into cell 1,1, which is
  // checked to be still empty below.
  tableSet(table, 0, 1, "x");
  tableSet(table, 1, 0, "x");
  EXPECT_EQ(tableRowCount(table), 1u);
  EXPECT_EQ(tableColumnCount(table), 2u);
  EXPECT_EQ(tableGet(table, 1, 1), "");
  EXPECT_EQ(tableGet(table, 2, 1), "a");
}

TEST(TextTableTest, HugeGrowthIsRefused) {
  struct Case {
    uint32_t column, row;
  };
  // A side can be modest and the table still too large: 4096 by 4096 is 16,777,216 cells. In 32
  // bits the product of the last pair wraps to 1, so a size check must multiply in a wider type.
  // Column 0 names no cell, so it must not add rows either.
  const Case cases[] = {
      {0xFFFFFFFF, 1}, {1, 0xFFFFFFFF}, {0, 0xFFFFFFFF}, {4096, 4096}, {0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
    TextTable table;
    tableSet(table, 2, 2, "x");
    tableSet(table, c.column, c.row, "y");
    EXPECT_EQ(tableRowCount(table), 2u);
    EXPECT_EQ(tableColumnCount(table), 2u);
    EXPECT_EQ(tableGet(table, 2, 2), "x");
  }
  // Setting a cell inside the table is never refused.
  TextTable table;
  tableSet(table, 2, 2, "x");
  tableSet(table, 1, 1, "y");
  EXPECT_EQ(tableGet(table, 1, 1), "y");
}

TEST(TextTableTest, ColumnsRowsAndNumbers) {
  TextTable table;
  tableSet(table, 1, 1, "a");
  tableSet(table, 2, 1, "b");
  tableSet(table, 1, 2, "c");
  tableSetNumber(table, 2, 2, 0x01020304);
  EXPECT_EQ(tableGetNumber(table, 2, 2), 0x01020304u);
  EXPECT_EQ(tableGetNumber(table, 3, 3), 0u);
  EXPECT_EQ(itemsOf(tableColumn(table, 1)), (std::vector<std::string>{"a", "c"}));
  // A column past the table still gives one empty item per row, whereas a row past it, checked
  // below, gives a list with no items.
  EXPECT_EQ(itemsOf(tableColumn(table, 3)), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(itemsOf(tableRow(table, 1)), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(listCount(tableRow(table, 3)), 0u);
  EXPECT_EQ(listCount(tableRow(table, 0)), 0u);
}

TEST(TextTableTest, SliceCutsRowsAndColumns) {
  TextTable table;
  for (uint32_t r = 1; r <= 4; ++r) {
    // Each text is the column digit followed by the row digit, so "32" stands in column 3 of row
    // 2.
    for (uint32_t c = 1; c <= 4; ++c) tableSet(table, c, r, std::to_string(c) + std::to_string(r));
  }
  struct Case {
    uint32_t c1, r1, c2, r2;
    std::vector<std::vector<std::string>> expected;
  };
  // The list slice rules apply to columns and rows separately. From 4,3 with both ends 0, the cut
  // runs to the last column and row and gives "43" and "44". Rows 5 to 6 are past the table, so no
  // rows come back, and ends of 9 are clipped to 4.
  const Case cases[] = {
      {2, 2, 3, 3, {{"22", "32"}, {"23", "33"}}},
      {3, 3, 2, 2, {{"22", "32"}, {"23", "33"}}},
      {4, 3, 0, 0, {{"43"}, {"44"}}},
      {1, 5, 2, 6, {}},
      {2, 4, 9, 9, {{"24", "34", "44"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.c1 << "," << c.r1 << " " << c.c2 << "," << c.r2);
    const TextTable slice = tableSlice(table, c.c1, c.r1, c.c2, c.r2);
    // Has to stop the test on a mismatch, because the loop below indexes the slice's rows by the
    // expected count.
    ASSERT_EQ(tableRowCount(slice), c.expected.size());
    for (size_t r = 0; r < c.expected.size(); ++r) EXPECT_EQ(slice.rows[r].items, c.expected[r]);
  }
}

TEST(TextTableTest, ClearCellTouchesOnlyExistingCells) {
  TextTable table;
  tableSet(table, 2, 2, "x");
  tableSet(table, 1, 1, "y");
  // Only the text goes; the cell keeps its place, so the row does not get shorter than the others.
  tableClearCell(table, 2, 2);
  EXPECT_EQ(tableGet(table, 2, 2), "");
  tableClearCell(table, 5, 1);  // past the row: no growth
  tableClearCell(table, 1, 5);  // past the table: nothing
  tableClearCell(table, 0, 1);
  EXPECT_EQ(tableRowCount(table), 2u);
  EXPECT_EQ(tableColumnCount(table), 2u);
  expectRectangular(table);
  EXPECT_EQ(tableGet(table, 1, 1), "y");
}

TEST(TextTableTest, FreeLeavesNoRows) {
  TextTable table;
  tableSet(table, 3, 3, "x");
  tableFree(table);
  EXPECT_EQ(tableRowCount(table), 0u);
  EXPECT_EQ(tableColumnCount(table), 0u);
  // A freed table can be used again and starts from nothing: one cell gives one column, not the
  // three it had before.
  tableSet(table, 1, 1, "again");
  EXPECT_EQ(tableGet(table, 1, 1), "again");
  EXPECT_EQ(tableColumnCount(table), 1u);
}

// ---------------------------------------------------------------------------
// TextDictionary

// Checks links and order without recursion, so that it also serves the deep
// trees.
void expectSoundTree(const TextDictionary& dict) {
  if (!dict.root) return;
  EXPECT_EQ(dict.root->parent, nullptr);
  // An explicit stack of raw pointers replaces recursion; the nodes stay owned by the dictionary,
  // so it must not change during the walk.
  std::vector<const DictNode*> pending = {dict.root.get()};
  while (!pending.empty()) {
    const DictNode* node = pending.back();
    pending.pop_back();
    for (const DictNode* child : {node->left.get(), node->right.get()}) {
      if (child == nullptr) continue;
      // A failed ASSERT leaves only this helper, not the calling test, and it is allowed here
      // because the function returns void.
      ASSERT_EQ(child->parent, node) << child->key;
      pending.push_back(child);
    }
  }
  const StringList keys = dictKeys(dict);
  for (uint32_t i = 2; i <= listCount(keys); ++i) {
    // The strict comparison also rejects duplicate keys. std::string compares bytes as unsigned,
    // which is the order the dictionary is expected to keep.
    ASSERT_LT(listGet(keys, i - 1), listGet(keys, i)) << "keys out of order at " << i;
  }
}

TEST(TextDictionaryTest, KeysFollowUnsignedByteOrder) {
  // With signed bytes, "\x80" and "\xFF" would sort before "B". The key of "a" plus a zero byte
  // must stay distinct from "a" and follow it, which a C string comparison could not manage, and
  // the empty key is an ordinary key that sorts first.
  const std::vector<std::string> inserted = {
      "b", "\x80", "a", "ab", "abc", "B", "\xFF", "", "a~", "z", std::string("a\0", 2)};
  const std::vector<std::string> expected = {
      "", "B", "a", std::string("a\0", 2), "ab", "abc", "a~", "b", "z", "\x80", "\xFF"};
  TextDictionary dict;
  for (const std::string& key : inserted) dictInsert(dict, key, "v" + key);
  EXPECT_EQ(itemsOf(dictKeys(dict)), expected);
  std::vector<std::string> values;
  for (const std::string& key : expected) values.push_back("v" + key);
  EXPECT_EQ(itemsOf(dictValues(dict)), values);
  expectSoundTree(dict);
}

TEST(TextDictionaryTest, InsertAndPutValueRules) {
  struct Case {
    bool put;
    std::string value;
    std::string stored;
  };
  // An empty value is replaced on the way in: insert stores the key itself, put stores one space.
  // Other values, a single space among them, are stored as given.
  const Case cases[] = {
      {false, "", "key"}, {true, "", " "}, {false, "v", "v"}, {true, "v", "v"}, {true, " ", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.put ? "put '" : "insert '") << c.value << "'");
    TextDictionary dict;
    if (c.put) {
      dictPut(dict, "key", c.value);
    } else {
      dictInsert(dict, "key", c.value);
    }
    EXPECT_EQ(dictLookup(dict, "key"), c.stored);
  }
}

TEST(TextDictionaryTest, InsertingAnExistingKeyReplacesOnlyItsValue) {
  TextDictionary dict;
  dictInsert(dict, "m", "1");
  dictInsert(dict, "c", "2");
  dictInsert(dict, "x", "3");
  DictNode* before = dictFind(dict, "c");
  dictInsert(dict, "c", "new");
  // The same node must survive the update, so a pointer obtained from dictFind earlier stays
  // usable after its key is inserted again.
  EXPECT_EQ(dictFind(dict, "c"), before);
  EXPECT_EQ(before->key, "c");
  EXPECT_EQ(before->value, "new");
  EXPECT_EQ(itemsOf(dictKeys(dict)), (std::vector<std::string>{"c", "m", "x"}));
  EXPECT_EQ(itemsOf(dictValues(dict)), (std::vector<std::string>{"new", "1", "3"}));
}

TEST(TextDictionaryTest, FindAndLookupOfAbsentKeys) {
  TextDictionary dict;
  EXPECT_EQ(dictFind(dict, "a"), nullptr);
  EXPECT_EQ(dictLookup(dict, "a"), "");
  dictInsert(dict, "ab", "1");
  // A match needs the whole key: with "ab" stored, neither its prefix "a" nor the longer "abc" is
  // found.
  EXPECT_EQ(dictFind(dict, "a"), nullptr);
  EXPECT_EQ(dictFind(dict, "abc"), nullptr);
  EXPECT_EQ(dictLookup(dict, "ab"), "1");
}

TEST(TextDictionaryTest, TwoChildDeletionChoosesByFirstCharacter) {
  // The node P+"m" gets the children P+"c" (with right child P+"d", the
  // predecessor) and P+"x" (with left child P+"w", the successor).
  struct Case {
    std::string prefix;
    bool predecessor;
  };
  // The results fit one rule: fold A-Z to lower case and take the predecessor if the first byte is
  // above 'm'. "N" counts as 'n' and goes there, while "[" is 0x5B, below 'm', and takes the
  // successor. "\x80" lands above only when read as unsigned.
  const Case cases[] = {
      {"N", true},  {"n", true},  {"z", true},  {"Z", true},  {"~", true},  {"\x80", true},
      {"a", false}, {"M", false}, {"m", false}, {"A", false}, {"0", false}, {"[", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    const std::string& p = c.prefix;
    TextDictionary dict;
    // The insertion order fixes the shape, as nothing rebalances the tree, and the shared prefix
    // leaves the last letter to decide each comparison.
    for (const char* tail : {"m", "c", "x", "d", "w"}) dictInsert(dict, p + tail, "v" + p + tail);
    DictNode* node = dictFind(dict, p + "m");
    ASSERT_EQ(node, dict.root.get());
    dictDeleteNode(dict, node);
    const std::string taken = p + (c.predecessor ? "d" : "w");
    // Key and value must arrive together. Whether the replacement node is relinked or its contents
    // are copied is left open, so no node pointer is compared after the deletion.
    EXPECT_EQ(dict.root->key, taken);
    EXPECT_EQ(dict.root->value, "v" + taken);
    EXPECT_EQ(dictLookup(dict, p + "m"), "");
    EXPECT_EQ(listCount(dictKeys(dict)), 4u);
    expectSoundTree(dict);
  }
}

TEST(TextDictionaryTest, DeletingLeavesAndSingleChildNodes) {
  struct Case {
    std::vector<std::string> inserted;
    std::string deleted;
    std::vector<std::string> remaining;
    std::string root;  // "" for an empty dictionary
  };
  // A single child moves up together with its subtree: deleting "c" from m, c, a, b puts "a" in
  // its place, with "b" still below it. For the root, the child becomes the new root and must lose
  // its parent link, which expectSoundTree checks.
  const Case cases[] = {
      {{"m"}, "m", {}, ""},
      {{"m", "c", "x"}, "c", {"m", "x"}, "m"},
      {{"m", "c", "x"}, "x", {"c", "m"}, "m"},
      {{"m", "c"}, "m", {"c"}, "c"},            // root with a left child only
      {{"m", "x", "y"}, "m", {"x", "y"}, "x"},  // root with a right child only
      {{"m", "c", "a", "b"}, "c", {"a", "b", "m"}, "m"},
      {{"m", "x", "y", "z"}, "y", {"m", "x", "z"}, "m"},
      {{"m", "c"}, "q", {"c", "m"}, "m"},  // absent key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    TextDictionary dict;
    for (const std::string& key : c.inserted) dictInsert(dict, key, key + "!");
    dictDelete(dict, c.deleted);
    EXPECT_EQ(itemsOf(dictKeys(dict)), c.remaining);
    if (c.root.empty()) {
      EXPECT_EQ(dict.root, nullptr);
    } else {
      ASSERT_NE(dict.root, nullptr);
      EXPECT_EQ(dict.root->key, c.root);
    }
    for (const std::string& key : c.remaining) EXPECT_EQ(dictLookup(dict, key), key + "!");
    expectSoundTree(dict);
  }
}

TEST(TextDictionaryTest, DeleteNodeIgnoresNoneAndForeignNodes) {
  TextDictionary dict;
  TextDictionary other;
  for (const char* key : {"m", "c", "x"}) {
    dictInsert(dict, key, "");
    dictInsert(other, key, "");
  }
  dictDeleteNode(dict, nullptr);
  // Both dictionaries hold the same keys, so a deletion that went by the node's key would wrongly
  // remove the "c" in dict. The foreign root on the next line has no parent, so a missing parent
  // alone does not prove that a node is this dictionary's root.
  dictDeleteNode(dict, dictFind(other, "c"));
  dictDeleteNode(dict, other.root.get());
  EXPECT_EQ(listCount(dictKeys(dict)), 3u);
  EXPECT_EQ(listCount(dictKeys(other)), 3u);
  dictRemove(dict, "x");
  EXPECT_EQ(itemsOf(dictKeys(dict)), (std::vector<std::string>{"c", "m"}));
}

TEST(TextDictionaryTest, ClearAndMerge) {
  TextDictionary into;
  dictInsert(into, "b", "old");
  dictInsert(into, "d", "keep");
  TextDictionary from;
  dictInsert(from, "c", "3");
  dictInsert(from, "b", "2");
  dictInsert(from, "a", "1");
  // The source wins for shared keys, so "b" changes from "old" to "2", while "d", known only to
  // the target, keeps its value. The source is left as it was.
  dictMerge(into, from);
  EXPECT_EQ(itemsOf(dictKeys(into)), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(itemsOf(dictValues(into)), (std::vector<std::string>{"1", "2", "3", "keep"}));
  EXPECT_EQ(listCount(dictKeys(from)), 3u);
  expectSoundTree(into);

  dictMerge(into, into);
  EXPECT_EQ(itemsOf(dictValues(into)), (std::vector<std::string>{"1", "2", "3", "keep"}));

  dictClear(into);
  EXPECT_EQ(into.root, nullptr);
  EXPECT_EQ(listCount(dictKeys(into)), 0u);
  // A cleared dictionary accepts new keys; the empty value is stored as the key, hence the "z"
  // below.
  dictInsert(into, "z", "");
  EXPECT_EQ(dictLookup(into, "z"), "z");
}

// ---------------------------------------------------------------------------
// Deep dictionaries: with no balancing, ascending keys build a chain as deep as
// the dictionary has keys.

std::string deepKey(int i) {
  // Padding to six digits makes text order equal number order, so k000009 comes before k000010.
  // This holds for numbers from 0 to 999999.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "k%06d", i);
  return buffer;
}

TEST(DeepDictionaryTest, AscendingInsertionBuildsARightChain) {
  TextDictionary dict;
  // Each insertion walks the chain built so far, about n * n / 2 = 2,000,000 steps in total, which
  // is still quick.
  const int n = 2000;
  for (int i = 0; i < n; ++i) dictInsert(dict, deepKey(i), "");
  const DictNode* node = dict.root.get();
  for (int i = 0; i < n; ++i) {
    // Must stop the test on null, since the lines below dereference the node.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->key, deepKey(i));
    EXPECT_EQ(node->left, nullptr);
    node = node->right.get();
  }
  EXPECT_EQ(node, nullptr);
}

// Builds the chain that inserting keys 0..n-1 in ascending order gives (see the
// test above) directly: inserting 200,000 ascending keys one by one walks the
// whole chain each time, some 2 * 10^10 steps.
void buildChain(TextDictionary& dict, int n, bool ascending) {
  // The dictionary passed in should be empty: its root is overwritten by the first node, whose
  // parent stays null.
  DictNode* last = nullptr;
  for (int k = 0; k < n; ++k) {
    // Descending order starts with n - 1 at the root, and each later key is smaller than those
    // before it, so the nodes hang on left links.
    const int i = ascending ? k : n - 1 - k;
    auto node = std::make_unique<DictNode>();
    node->key = deepKey(i);
    node->value = "v" + std::to_string(i);
    node->parent = last;
    // The raw pointer has to be taken before the moves below, which leave the unique_ptr null.
    DictNode* raw = node.get();
    if (last == nullptr) {
      dict.root = std::move(node);
    } else if (ascending) {
      last->right = std::move(node);
    } else {
      last->left = std::move(node);
    }
    last = raw;
  }
}

// A recursive walk or release would nest this many calls, enough to exhaust a usual stack. The
// value must stay within the six digits of deepKey, or the keys would no longer sort by number.
constexpr int kDeep = 200000;

TEST(DeepDictionaryTest, WalksAndReleaseDoNotRecurse) {
  // The two directions strain a walk differently: in key order it goes left first, so the
  // descending chain makes it pass all 200,000 nodes before it reaches the first key.
  for (bool ascending : {true, false}) {
    SCOPED_TRACE(ascending ? "ascending" : "descending");
    TextDictionary dict;
    buildChain(dict, kDeep, ascending);

    const StringList keys = dictKeys(dict);
    ASSERT_EQ(listCount(keys), uint32_t{kDeep});
    EXPECT_EQ(listGet(keys, 1), deepKey(0));
    EXPECT_EQ(listGet(keys, kDeep), deepKey(kDeep - 1));
    const StringList values = dictValues(dict);
    ASSERT_EQ(listCount(values), uint32_t{kDeep});
    EXPECT_EQ(listGet(values, kDeep), "v" + std::to_string(kDeep - 1));

    // Number of the deepest node: the largest key in a right chain, key 0 in a left one. Looking
    // it up passes through the whole chain.
    const int far = ascending ? kDeep - 1 : 0;
    EXPECT_EQ(dictLookup(dict, deepKey(far)), "v" + std::to_string(far));
    EXPECT_EQ(dictFind(dict, "zzz"), nullptr);

    // Insertion and deletion at the far end of the chain.
    dictInsert(dict, ascending ? "zzz" : "a", "end");
    // "zzz" sorts after the keys starting with "k" and "a" before them, so the new node hangs
    // below the far one.
    EXPECT_EQ(dictLookup(dict, ascending ? "zzz" : "a"), "end");
    // The far node now has the new node as its only child, so deleting it must link that child to
    // the node above.
    dictDelete(dict, deepKey(far));
    EXPECT_EQ(dictFind(dict, deepKey(far)), nullptr);
    dictDelete(dict, deepKey(kDeep / 2));
    // kDeep keys plus one inserted minus two deleted leaves kDeep - 1.
    EXPECT_EQ(listCount(dictKeys(dict)), uint32_t{kDeep - 1});
    // The dictionary's destructor releases the chain here.
  }
}

TEST(DeepDictionaryTest, ClearReleasesADeepChain) {
  TextDictionary dict;
  buildChain(dict, kDeep, true);
  dictClear(dict);
  EXPECT_EQ(dict.root, nullptr);
  EXPECT_EQ(listCount(dictKeys(dict)), 0u);
}

TEST(DeepDictionaryTest, ReassigningReleasesADeepChain) {
  TextDictionary dict;
  buildChain(dict, kDeep, false);
  // Assignment has to release the old tree iteratively too, since unique_ptr children left to
  // themselves destroy each other in nested calls, one level per node.
  dict = TextDictionary{};
  EXPECT_EQ(dict.root, nullptr);
}

TEST(DeepDictionaryTest, MergeWalksADeepSource) {
  TextDictionary from;
  buildChain(from, kDeep, true);
  // A target already holding every key, inserted middle-first so that it is
  // shallow: the merge then only replaces values.
  TextDictionary into;
  std::vector<std::pair<int, int>> ranges = {{0, kDeep - 1}};
  // The vector serves as a queue that grows while it is read, so its size is checked anew on each
  // pass. Empty ranges add nothing, which ends the loop. The first middle is 99999, and halving
  // keeps the tree about 18 levels deep.
  for (size_t k = 0; k < ranges.size(); ++k) {
    // Copies the pair; a reference into the vector would dangle once emplace_back below
    // reallocates it.
    const auto [low, high] = ranges[k];
    if (low > high) continue;
    const int mid = low + (high - low) / 2;
    dictInsert(into, deepKey(mid), "old");
    ranges.emplace_back(low, mid - 1);
    ranges.emplace_back(mid + 1, high);
  }
  dictMerge(into, from);
  const StringList values = dictValues(into);
  // An unchanged count shows that the merge added no second node for a key it already held.
  ASSERT_EQ(listCount(values), uint32_t{kDeep});
  EXPECT_EQ(listGet(values, 1), "v0");
  EXPECT_EQ(listGet(values, kDeep), "v" + std::to_string(kDeep - 1));
}

}  // namespace

TEST(TextDictionaryCopy, KeepsKeysValuesAndShape) {
  TextDictionary dict;
  // Gives "m" at the root, "c" and "x" below it, "a" and "e" under "c", and "z" under "x".
  for (const char* key : {"m", "c", "x", "a", "e", "z"}) dictPut(dict, key, std::string(key) + "!");
  TextDictionary copy = dict;
  EXPECT_EQ(dictKeys(copy).items, dictKeys(dict).items);
  EXPECT_EQ(dictValues(copy).items, dictValues(dict).items);
  ASSERT_TRUE(copy.root && copy.root->left && copy.root->right);
  EXPECT_EQ(copy.root->key, "m");
  EXPECT_EQ(copy.root->left->key, "c");
  // The copied parent links must lead to the copy's own nodes; a link taken over from the source
  // would point into the other tree.
  EXPECT_EQ(copy.root->left->parent, copy.root.get());
  dictPut(copy, "b", "changed");
  EXPECT_EQ(dictLookup(dict, "b"), "");  // the original stays apart
  // Assigning over a filled dictionary replaces its contents instead of merging, so the "b" added
  // above is gone.
  copy = dict;
  EXPECT_EQ(dictLookup(copy, "b"), "");
}

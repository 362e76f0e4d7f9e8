// Containers and small value functions shared by every layer.
//
// StringList is an ordered, 1-based list of byte strings. TextTable is a
// rectangular grid of text cells addressed by (column, row), both from 1.
// TextDictionary is an ordered map kept as an unbalanced binary search tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct StringList {
  std::vector<std::string> items;
  bool operator==(const StringList&) const = default;
};

// A write more than this many positions past the end of a list, a table growth
// past kTableCellLimit cells and a padText pad longer than kListGrowthLimit are
// refused and change nothing: nothing in the editor grows by such a leap, and a
// position that far out is the sign of a wrapped unsigned subtraction that
// would otherwise allocate gigabytes.
constexpr uint32_t kListGrowthLimit = 1u << 20;
constexpr uint64_t kTableCellLimit = uint64_t{1} << 22;

uint32_t listCount(const StringList& list);
std::string listGet(const StringList& list, uint32_t i);
// The same item without a copy: an empty string out of range. The reference
// holds while the list is unchanged.
const std::string& listItem(const StringList& list, uint32_t i);
uint32_t listGetNumber(const StringList& list, uint32_t i);
void listAppend(StringList& list, std::string text);
void listAppendNumber(StringList& list, uint32_t n);
void listSet(StringList& list, uint32_t i, const std::string& text);
void listSetNumber(StringList& list, uint32_t i, uint32_t n);
void listInsert(StringList& list, uint32_t i, const std::string& text);
void listInsertNumber(StringList& list, uint32_t i, uint32_t n);
void listRemove(StringList& list, uint32_t i);
void listSwap(StringList& list, uint32_t i, uint32_t j);
void listClear(StringList& list);
void listAppendAll(StringList& list, const StringList& other);
StringList listConcat(const StringList& a, const StringList& b);
StringList listSlice(const StringList& list, uint32_t from, uint32_t to);
uint32_t listLongest(const StringList& list);
std::string listFirst(const StringList& list);
uint8_t listIsEmpty(const StringList& list);
StringList listRest(const StringList& list);
void listPrepend(StringList& list, const std::string& text);
void listPrependNumber(StringList& list, uint32_t n);

struct TextTable {
  std::vector<StringList> rows;
};

uint32_t tableRowCount(const TextTable& table);
uint32_t tableColumnCount(const TextTable& table);
std::string tableGet(const TextTable& table, uint32_t column, uint32_t row);
void tableSet(TextTable& table, uint32_t column, uint32_t row, const std::string& text);
void tableFree(TextTable& table);
StringList tableColumn(const TextTable& table, uint32_t column);
StringList tableRow(const TextTable& table, uint32_t row);
uint32_t tableGetNumber(const TextTable& table, uint32_t column, uint32_t row);
void tableSetNumber(TextTable& table, uint32_t column, uint32_t row, uint32_t n);
TextTable tableSlice(const TextTable& table, uint32_t c1, uint32_t r1, uint32_t c2, uint32_t r2);
void tableClearCell(TextTable& table, uint32_t column, uint32_t row);

struct DictNode {
  std::string key;
  std::string value;
  std::unique_ptr<DictNode> left;
  std::unique_ptr<DictNode> right;
  DictNode* parent = nullptr;
  // Releases the subtrees iteratively: an unbalanced tree can be a chain as
  // deep as it has keys, which the default recursive release would overflow.
  ~DictNode();
};

struct TextDictionary {
  std::unique_ptr<DictNode> root;

  TextDictionary() = default;
  // A copy has the same keys, values and tree shape.
  TextDictionary(const TextDictionary& other);
  TextDictionary& operator=(const TextDictionary& other);
  TextDictionary(TextDictionary&&) = default;
  TextDictionary& operator=(TextDictionary&&) = default;
};

DictNode* dictFind(const TextDictionary& dict, const std::string& key);
std::string dictLookup(const TextDictionary& dict, const std::string& key);
void dictInsert(TextDictionary& dict, const std::string& key, const std::string& value);
void dictPut(TextDictionary& dict, const std::string& key, const std::string& value);
StringList dictKeys(const TextDictionary& dict);
StringList dictValues(const TextDictionary& dict);
void dictDeleteNode(TextDictionary& dict, DictNode* node);
void dictDelete(TextDictionary& dict, const std::string& key);
void dictRemove(TextDictionary& dict, const std::string& key);
void dictClear(TextDictionary& dict);
void dictMerge(TextDictionary& into, const TextDictionary& from);

// Value functions.
std::string padText(const std::string& text, size_t width, uint8_t front, const std::string& fill);
int64_t roundUp(double value);
int64_t minOf(int64_t a, int64_t b);
int64_t maxOf(int64_t a, int64_t b);
std::string numberToBytes(uint32_t n);
uint32_t bytesToNumber(const std::string& text);

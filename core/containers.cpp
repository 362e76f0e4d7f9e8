#include "core/containers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

uint32_t clampCount(size_t n) {
  return n > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                  : static_cast<uint32_t>(n);
}

// The positions a slice covers, after the to = 0, exchange and end-cut rules.
struct SliceRange {
  bool empty = true;
  uint32_t from = 0;
  uint32_t to = 0;
};

SliceRange sliceRange(uint32_t count, uint32_t from, uint32_t to) {
  SliceRange range;
  if (count == 0) return range;
  if (to == 0) {
    // "To the end": a start past the end gives nothing. Exchanging the two
    // here would turn a start past the end into a slice of the last item, so
    // that the rest of a one-item list would be that item again.
    if (from > count) return range;
    to = count;
  }
  if (from > to) std::swap(from, to);
  if (from > count) return range;
  range.empty = false;
  range.from = from;
  range.to = std::min(to, count);
  return range;
}

}  // namespace

// ---------------------------------------------------------------------------
// StringList

uint32_t listCount(const StringList& list) {
  return clampCount(list.items.size());
}

std::string listGet(const StringList& list, uint32_t i) {
  return listItem(list, i);
}

const std::string& listItem(const StringList& list, uint32_t i) {
  static const std::string EMPTY;
  if (i == 0 || i > list.items.size()) return EMPTY;
  return list.items[i - 1];
}

uint32_t listGetNumber(const StringList& list, uint32_t i) {
  if (i == 0 || i > list.items.size()) return 0;
  return bytesToNumber(list.items[i - 1]);
}

void listAppend(StringList& list, std::string text) {
  list.items.push_back(std::move(text));
}

void listAppendNumber(StringList& list, uint32_t n) {
  list.items.push_back(numberToBytes(n));
}

void listSet(StringList& list, uint32_t i, const std::string& text) {
  if (i == 0) return;
  const uint64_t count = list.items.size();
  if (i <= count) {
    list.items[i - 1] = text;
    return;
  }
  if (i - count > kListGrowthLimit) return;
  list.items.resize(i - 1);
  list.items.push_back(text);
}

void listSetNumber(StringList& list, uint32_t i, uint32_t n) {
  listSet(list, i, numberToBytes(n));
}

void listInsert(StringList& list, uint32_t i, const std::string& text) {
  // Only positions 1 to count + 1 name a place between items; any other
  // position leaves the list as it is.
  if (i == 0 || i > list.items.size() + 1) return;
  list.items.insert(list.items.begin() + (i - 1), text);
}

void listInsertNumber(StringList& list, uint32_t i, uint32_t n) {
  listInsert(list, i, numberToBytes(n));
}

void listRemove(StringList& list, uint32_t i) {
  if (i == 0 || i > list.items.size()) return;
  list.items.erase(list.items.begin() + (i - 1));
}

void listSwap(StringList& list, uint32_t i, uint32_t j) {
  const size_t count = list.items.size();
  if (i == 0 || j == 0 || i > count || j > count || i == j) return;
  std::swap(list.items[i - 1], list.items[j - 1]);
}

void listClear(StringList& list) {
  list.items.clear();
  list.items.shrink_to_fit();
}

void listAppendAll(StringList& list, const StringList& other) {
  // Indexed copy after one reserve, so that appending a list to itself works.
  const size_t n = other.items.size();
  list.items.reserve(list.items.size() + n);
  for (size_t k = 0; k < n; ++k) list.items.push_back(other.items[k]);
}

StringList listConcat(const StringList& a, const StringList& b) {
  StringList result;
  result.items.reserve(a.items.size() + b.items.size());
  listAppendAll(result, a);
  listAppendAll(result, b);
  return result;
}

StringList listSlice(const StringList& list, uint32_t from, uint32_t to) {
  StringList result;
  const SliceRange range = sliceRange(listCount(list), from, to);
  if (range.empty) return result;
  result.items.reserve(uint64_t{range.to} - range.from + 1);
  // A start of 0 contributes one empty item for the position before item 1.
  if (range.from == 0) result.items.emplace_back();
  for (uint32_t p = std::max(range.from, 1u); p <= range.to; ++p) {
    result.items.push_back(list.items[p - 1]);
  }
  return result;
}

uint32_t listLongest(const StringList& list) {
  size_t longest = 0;
  for (const std::string& item : list.items) longest = std::max(longest, item.size());
  return clampCount(longest);
}

std::string listFirst(const StringList& list) {
  return listGet(list, 1);
}

uint8_t listIsEmpty(const StringList& list) {
  return list.items.empty() ? 255 : 0;
}

StringList listRest(const StringList& list) {
  return listSlice(list, 2, 0);
}

void listPrepend(StringList& list, const std::string& text) {
  listInsert(list, 1, text);
}

void listPrependNumber(StringList& list, uint32_t n) {
  listInsertNumber(list, 1, n);
}

// ---------------------------------------------------------------------------
// TextTable

uint32_t tableRowCount(const TextTable& table) {
  return clampCount(table.rows.size());
}

uint32_t tableColumnCount(const TextTable& table) {
  return table.rows.empty() ? 0 : listCount(table.rows.front());
}

std::string tableGet(const TextTable& table, uint32_t column, uint32_t row) {
  if (row == 0 || row > table.rows.size()) return "";
  return listGet(table.rows[row - 1], column);
}

void tableSet(TextTable& table, uint32_t column, uint32_t row, const std::string& text) {
  const uint64_t rows = table.rows.size();
  const uint64_t columns = tableColumnCount(table);
  const uint64_t newRows = std::max<uint64_t>({rows, row, 1});
  const uint64_t newColumns = std::max<uint64_t>(columns, column);
  if ((newRows > rows || newColumns > columns) &&
      newRows * std::max<uint64_t>(newColumns, 1) > kTableCellLimit) {
    return;
  }

  if (table.rows.empty()) table.rows.emplace_back();
  const size_t width = table.rows.front().items.size();
  while (table.rows.size() < row) {
    StringList fresh;
    fresh.items.resize(width);
    table.rows.push_back(std::move(fresh));
  }
  if (width < column) {
    // Rows are only ever lengthened here: a row that already holds more
    // cells (a table built by hand) keeps them all.
    for (StringList& r : table.rows) {
      if (r.items.size() < column) r.items.resize(column);
    }
  }
  // Position 0 names no cell; the growth above still happens.
  if (row == 0) return;
  listSet(table.rows[row - 1], column, text);
}

void tableFree(TextTable& table) {
  for (StringList& r : table.rows) listClear(r);
  table.rows.clear();
  table.rows.shrink_to_fit();
}

StringList tableColumn(const TextTable& table, uint32_t column) {
  StringList result;
  result.items.reserve(table.rows.size());
  for (const StringList& r : table.rows) result.items.push_back(listGet(r, column));
  return result;
}

StringList tableRow(const TextTable& table, uint32_t row) {
  if (row == 0 || row > table.rows.size()) return {};
  return table.rows[row - 1];
}

uint32_t tableGetNumber(const TextTable& table, uint32_t column, uint32_t row) {
  return bytesToNumber(tableGet(table, column, row));
}

void tableSetNumber(TextTable& table, uint32_t column, uint32_t row, uint32_t n) {
  tableSet(table, column, row, numberToBytes(n));
}

TextTable tableSlice(const TextTable& table, uint32_t c1, uint32_t r1, uint32_t c2, uint32_t r2) {
  TextTable result;
  const SliceRange range = sliceRange(tableRowCount(table), r1, r2);
  if (range.empty) return result;
  // Rows follow the list slice rules, except that there is no row 0 to take.
  for (uint32_t p = std::max(range.from, 1u); p <= range.to; ++p) {
    result.rows.push_back(listSlice(table.rows[p - 1], c1, c2));
  }
  return result;
}

void tableClearCell(TextTable& table, uint32_t column, uint32_t row) {
  // Only an existing cell is cleared: a cell past the end of its row already
  // reads as "", and growing one row would leave the table ragged.
  if (row == 0 || row > table.rows.size()) return;
  StringList& r = table.rows[row - 1];
  if (column == 0 || column > r.items.size()) return;
  r.items[column - 1].clear();
}

// ---------------------------------------------------------------------------
// TextDictionary

namespace {

// std::string compares through char_traits<char>, which orders bytes as
// unsigned char and puts a prefix before any longer key: the dictionary order.
int compareKeys(const std::string& a, const std::string& b) {
  return a.compare(b);
}

// Releases a whole subtree without recursion and without allocating: a node
// with a left child is rotated right until the top has none, then the top is
// released and its right child takes its place.
void releaseTree(std::unique_ptr<DictNode> top) {
  while (top) {
    if (top->left) {
      std::unique_ptr<DictNode> child = std::move(top->left);
      top->left = std::move(child->right);
      child->right = std::move(top);
      top = std::move(child);
    } else {
      std::unique_ptr<DictNode> next = std::move(top->right);
      top = std::move(next);
    }
  }
}

// Visits every node in ascending key order with an explicit stack; a tree
// grown by ascending keys keeps the stack at one entry.
template <typename Visit>
void walkInOrder(const DictNode* node, Visit visit) {
  std::vector<const DictNode*> pending;
  while (node != nullptr || !pending.empty()) {
    while (node != nullptr) {
      pending.push_back(node);
      node = node->left.get();
    }
    node = pending.back();
    pending.pop_back();
    visit(*node);
    node = node->right.get();
  }
}

DictNode* dictPredecessor(DictNode* node) {
  DictNode* p = node->left.get();
  while (p->right) p = p->right.get();
  return p;
}

DictNode* dictSuccessor(DictNode* node) {
  DictNode* p = node->right.get();
  while (p->left) p = p->left.get();
  return p;
}

// The link that owns node: the root or one of its parent's children.
std::unique_ptr<DictNode>& ownerLink(TextDictionary& dict, DictNode* node) {
  DictNode* parent = node->parent;
  if (parent == nullptr) return dict.root;
  return parent->left.get() == node ? parent->left : parent->right;
}

bool belongsTo(const TextDictionary& dict, const DictNode* node) {
  while (node->parent != nullptr) node = node->parent;
  return node == dict.root.get();
}

}  // namespace

DictNode::~DictNode() {
  if (left) releaseTree(std::move(left));
  if (right) releaseTree(std::move(right));
}

TextDictionary::TextDictionary(const TextDictionary& other) {
  if (!other.root) return;
  // Node by node with an explicit stack of (source, copy) pairs.
  auto cloneNode = [](const DictNode& source, DictNode* parent) {
    auto node = std::make_unique<DictNode>();
    node->key = source.key;
    node->value = source.value;
    node->parent = parent;
    return node;
  };
  root = cloneNode(*other.root, nullptr);
  std::vector<std::pair<const DictNode*, DictNode*>> pending = {{other.root.get(), root.get()}};
  while (!pending.empty()) {
    auto [source, copy] = pending.back();
    pending.pop_back();
    if (source->left) {
      copy->left = cloneNode(*source->left, copy);
      pending.push_back({source->left.get(), copy->left.get()});
    }
    if (source->right) {
      copy->right = cloneNode(*source->right, copy);
      pending.push_back({source->right.get(), copy->right.get()});
    }
  }
}

TextDictionary& TextDictionary::operator=(const TextDictionary& other) {
  if (this != &other) *this = TextDictionary(other);
  return *this;
}

DictNode* dictFind(const TextDictionary& dict, const std::string& key) {
  DictNode* node = dict.root.get();
  while (node != nullptr) {
    const int order = compareKeys(key, node->key);
    if (order == 0) return node;
    node = order < 0 ? node->left.get() : node->right.get();
  }
  return nullptr;
}

std::string dictLookup(const TextDictionary& dict, const std::string& key) {
  const DictNode* node = dictFind(dict, key);
  return node == nullptr ? std::string() : node->value;
}

void dictInsert(TextDictionary& dict, const std::string& key, const std::string& value) {
  const std::string& stored = value.empty() ? key : value;
  auto fresh = [&](DictNode* parent) {
    auto node = std::make_unique<DictNode>();
    node->key = key;
    node->value = stored;
    node->parent = parent;
    return node;
  };
  if (!dict.root) {
    dict.root = fresh(nullptr);
    return;
  }
  DictNode* node = dict.root.get();
  for (;;) {
    const int order = compareKeys(key, node->key);
    if (order == 0) {
      node->value = stored;
      return;
    }
    std::unique_ptr<DictNode>& child = order < 0 ? node->left : node->right;
    if (!child) {
      child = fresh(node);
      return;
    }
    node = child.get();
  }
}

void dictPut(TextDictionary& dict, const std::string& key, const std::string& value) {
  dictInsert(dict, key, value.empty() ? std::string(" ") : value);
}

StringList dictKeys(const TextDictionary& dict) {
  StringList keys;
  walkInOrder(dict.root.get(), [&](const DictNode& n) { keys.items.push_back(n.key); });
  return keys;
}

StringList dictValues(const TextDictionary& dict) {
  StringList values;
  walkInOrder(dict.root.get(), [&](const DictNode& n) { values.items.push_back(n.value); });
  return values;
}

void dictDeleteNode(TextDictionary& dict, DictNode* node) {
  // A node of another dictionary is left alone: unlinking it here would
  // corrupt both trees.
  if (node == nullptr || !belongsTo(dict, node)) return;
  if (node->left && node->right) {
    const unsigned char first = node->key.empty() ? 0 : static_cast<unsigned char>(node->key[0]);
    const unsigned lower = (first >= 'A' && first <= 'Z') ? first + ('a' - 'A') : first;
    DictNode* replacement = lower >= 'n' ? dictPredecessor(node) : dictSuccessor(node);
    node->key = replacement->key;
    node->value = replacement->value;
    node = replacement;  // has at most one child
  }
  DictNode* parent = node->parent;
  std::unique_ptr<DictNode>& link = ownerLink(dict, node);
  std::unique_ptr<DictNode> child = std::move(node->left ? node->left : node->right);
  if (child) child->parent = parent;
  std::unique_ptr<DictNode> released = std::move(link);
  link = std::move(child);
}

void dictDelete(TextDictionary& dict, const std::string& key) {
  dictDeleteNode(dict, dictFind(dict, key));
}

void dictRemove(TextDictionary& dict, const std::string& key) {
  dictDelete(dict, key);
}

void dictClear(TextDictionary& dict) {
  releaseTree(std::move(dict.root));
}

void dictMerge(TextDictionary& into, const TextDictionary& from) {
  // Merging a dictionary into itself would store every value over itself.
  if (&into == &from) return;
  walkInOrder(from.root.get(), [&](const DictNode& n) { dictInsert(into, n.key, n.value); });
}

// ---------------------------------------------------------------------------
// Value functions

std::string padText(const std::string& text, size_t width, uint8_t front, const std::string& fill) {
  if (text.size() >= width || fill.empty()) return text;
  const size_t missing = width - text.size();
  // A pad of over a megabyte is a wrapped width, not a field of the editor.
  if (missing > kListGrowthLimit) return text;
  const std::string pad(missing, fill[0]);
  return front != 0 ? pad + text : text + pad;
}

int64_t roundUp(double value) {
  // NaN gives 0 and values beyond the 64-bit range saturate, where a plain
  // conversion would be undefined.
  if (std::isnan(value)) return 0;
  const double up = std::ceil(value);
  if (up >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (up < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(up);
}

int64_t minOf(int64_t a, int64_t b) {
  return a < b ? a : b;
}

int64_t maxOf(int64_t a, int64_t b) {
  return a > b ? a : b;
}

std::string numberToBytes(uint32_t n) {
  std::string bytes(4, '\0');
  for (int k = 0; k < 4; ++k) bytes[k] = static_cast<char>((n >> (8 * k)) & 0xFF);
  return bytes;
}

uint32_t bytesToNumber(const std::string& text) {
  uint32_t n = 0;
  const size_t used = std::min<size_t>(text.size(), 4);
  for (size_t k = 0; k < used; ++k) {
    n |= static_cast<uint32_t>(static_cast<unsigned char>(text[k])) << (8 * k);
  }
  return n;
}

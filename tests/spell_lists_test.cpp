// The spell sets' starting and learned lists: reading them from their
// regions (up to the regions' ends), packing them back with the capacity
// checks and their messages, and the editor's budgets.
#include <gtest/gtest.h>

#include <memory>

#include "rom/game_data.h"
#include "rom/rom_image.h"

namespace {

// A GameData with a blank image and ASCII as its own game text, so that
// the save's error messages read as ASCII.
struct ListFixture {
  GameData gd;
  std::vector<std::string>& messages = gd.saveErrors;
  ListFixture() {
    gd.romImage.assign(ROM_IMAGE_SIZE, '\0');
    for (int c = 1; c < 256; ++c) gd.charMap[c] = static_cast<uint8_t>(c);
  }
};

std::string oneByte(unsigned b) {
  return std::string(1, static_cast<char>(b));
}

void fillStarting(SpellSetRecord& set, uint32_t count, unsigned first) {
  for (uint32_t i = 0; i < count; ++i) listAppend(set.startingSpells, oneByte(first + i));
}

void fillLearned(SpellSetRecord& set, uint32_t pairs, unsigned firstLevel) {
  for (uint32_t i = 0; i < pairs; ++i) {
    listAppend(set.learnedLevels, oneByte(firstLevel + i));
    listAppend(set.learnedSpells, oneByte(100 + i));
  }
}

std::vector<unsigned> bytesOf(const StringList& list) {
  std::vector<unsigned> bytes;
  for (const std::string& item : list.items) bytes.push_back(static_cast<uint8_t>(item.at(0)));
  return bytes;
}

std::string region(const GameData& gd, size_t from, size_t count) {
  return readRomBytes(gd, from, count);
}

// ----------------------------------------------------------- reading

TEST(SpellListsRead, StartingListsEndAtTheMarkOrAfterTwentyFour) {
  ListFixture f;
  GameData& gd = f.gd;
  size_t p = STARTING_SPELLS_START;
  for (unsigned i = 0; i < 24; ++i) writeRomByte(gd, p++, 1 + i);  // set 1: full, no mark
  writeRomByte(gd, p++, 0xFF);                                     // set 2: empty
  writeRomByte(gd, p++, 7);                                        // set 3: 7, 8
  writeRomByte(gd, p++, 8);
  writeRomByte(gd, p++, 0xFF);
  for (uint32_t s = 4; s <= SPELL_SET_COUNT; ++s) writeRomByte(gd, p++, 0xFF);
  for (size_t q = LEARNED_SPELLS_START; q <= LEARNED_SPELLS_END; ++q) writeRomByte(gd, q, 0xFF);
  readSpellLists(gd);
  EXPECT_EQ(listCount(gd.spellSets[1].startingSpells), 24u);
  EXPECT_EQ(bytesOf(gd.spellSets[1].startingSpells).back(), 24u);
  EXPECT_EQ(listCount(gd.spellSets[2].startingSpells), 0u);
  EXPECT_EQ(bytesOf(gd.spellSets[3].startingSpells), (std::vector<unsigned>{7, 8}));
  for (uint32_t s = 1; s <= SPELL_SET_COUNT; ++s)
    EXPECT_EQ(listCount(gd.spellSets[s].learnedSpells), 0u);

  // Twenty-five spells in a row: the twenty-fifth starts set 2, which runs
  // on into the spells of set 3.
  writeRomByte(gd, STARTING_SPELLS_START + 24, 99);
  readSpellLists(gd);
  EXPECT_EQ(listCount(gd.spellSets[1].startingSpells), 24u);
  EXPECT_EQ(bytesOf(gd.spellSets[2].startingSpells), (std::vector<unsigned>{99, 7, 8}));
  EXPECT_EQ(listCount(gd.spellSets[3].startingSpells), 0u);
}

// The learned region's lists, each case given as the region's bytes with
// the pair counts it reads, and what a save of them does.
TEST(SpellListsRead, LearnedListsStopAtTheRegionEnd) {
  struct Case {
    const char* name;
    std::vector<uint32_t> pairs;  // per set; a negative end mark means none
    bool lastListTerminated;
    bool loneLevelAtEnd;
    std::vector<uint32_t> expectedPairs;
    uint32_t failingSet;  // 0: the save fits
  };
  std::vector<uint32_t> twelveSingles(12, 1);
  auto with = [](std::vector<uint32_t> v, uint32_t last) {
    v.push_back(last);
    return v;
  };
  std::vector<uint32_t> elevenEmpty(11, 0);
  const Case cases[] = {
      // 12 x 3 bytes, then 205 pairs and the mark on 0x7CABE: 447 bytes.
      {"exact fit", with(twelveSingles, 205), true, false, with(twelveSingles, 205), 0},
      // One pair more: set 13's mark would fall on the next region's first
      // byte; the reader stops at the region's end.
      {"one pair over", with(twelveSingles, 206), false, false, with(twelveSingles, 206), 13},
      // Set 12 runs to the end with a lone level on the last byte, which is
      // dropped; set 13 has nothing left to read.
      {"lone level", with(elevenEmpty, 218), false, true, with(with(elevenEmpty, 218), 0), 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListFixture f;
    GameData& gd = f.gd;
    for (size_t q = LEARNED_SPELLS_START; q <= LEARNED_SPELLS_END; ++q) writeRomByte(gd, q, 0x42);
    writeRomByte(gd, STARTING_SPELLS_START, 0x30);  // the next region, never read as a mark
    size_t p = LEARNED_SPELLS_START;
    for (size_t s = 0; s < c.pairs.size(); ++s) {
      for (uint32_t i = 0; i < c.pairs[s]; ++i) {
        writeRomByte(gd, p++, 2 + s);
        writeRomByte(gd, p++, 10 + i % 100);
      }
      bool last = s + 1 == c.pairs.size();
      if (!last || c.lastListTerminated) writeRomByte(gd, p++, 0xFF);
    }
    if (c.loneLevelAtEnd) writeRomByte(gd, p++, 50);
    ASSERT_LE(p, LEARNED_SPELLS_END + 1);
    if (!c.lastListTerminated) {
      ASSERT_EQ(p, LEARNED_SPELLS_END + 1);
    }

    readSpellLists(gd);
    for (uint32_t s = 1; s <= SPELL_SET_COUNT; ++s) {
      SCOPED_TRACE(s);
      EXPECT_EQ(listCount(gd.spellSets[s].learnedSpells), c.expectedPairs[s - 1]);
      EXPECT_EQ(listCount(gd.spellSets[s].learnedLevels), c.expectedPairs[s - 1]);
    }
    for (uint32_t i = 1; i <= listCount(gd.spellSets[1].learnedLevels); ++i) {
      EXPECT_EQ(listGetNumber(gd.spellSets[1].learnedLevels, i), 2u);
    }

    std::string before = region(gd, LEARNED_SPELLS_START, 448);
    for (size_t q = LEARNED_SPELLS_START; q <= LEARNED_SPELLS_END; ++q) writeRomByte(gd, q, 0);
    writeSpellLists(gd);
    std::string after = region(gd, LEARNED_SPELLS_START, 448);
    if (c.failingSet == 0) {
      EXPECT_TRUE(f.messages.empty());
      EXPECT_EQ(gd.saveFailed, 0);
      EXPECT_EQ(after.substr(0, 447), before.substr(0, 447));
      continue;
    }
    EXPECT_EQ(f.messages, std::vector<std::string>{"Learned spells overflow!"});
    EXPECT_EQ(gd.saveFailed, 255);
    // The sets before the failing one are written, nothing after them.
    size_t written = 0;
    for (uint32_t s = 1; s < c.failingSet; ++s) written += 2 * c.expectedPairs[s - 1] + 1;
    EXPECT_EQ(after.substr(0, written), before.substr(0, written));
    EXPECT_EQ(after.substr(written), std::string(448 - written, '\0'));
  }
}

// ----------------------------------------------------------- writing

TEST(SpellListsWrite, EmptySetsLeaveOneMarkEach) {
  ListFixture f;
  GameData& gd = f.gd;
  writeSpellLists(gd);
  EXPECT_EQ(region(gd, 0x7CAC0, 14), std::string(13, '\xFF') + '\0');
  EXPECT_EQ(region(gd, 0x7C900, 14), std::string(13, '\xFF') + '\0');
  EXPECT_TRUE(f.messages.empty());
}

// Lists that reach 0x7CAB0 before the last set: its pairs and end mark must
// end by 0x7CABE, so 7 pairs fit and 8 do not.
TEST(SpellListsWrite, LastLearnedSetMustEndInsideTheRegion) {
  for (uint32_t lastPairs : {7u, 8u}) {
    SCOPED_TRACE(lastPairs);
    ListFixture f;
    GameData& gd = f.gd;
    for (uint32_t s = 1; s <= 11; ++s) fillLearned(gd.spellSets[s], 17, 2);  // 35 bytes each
    fillLearned(gd.spellSets[12], 23, 2);                                    // 47 bytes
    fillLearned(gd.spellSets[13], lastPairs, 2);
    writeSpellLists(gd);
    EXPECT_EQ(readRomByte(gd, 0x7CAAF), 0xFF);  // set 12's mark
    if (lastPairs == 7) {
      EXPECT_TRUE(f.messages.empty());
      EXPECT_EQ(readRomByte(gd, 0x7CABE), 0xFF);
      EXPECT_EQ(readRomByte(gd, 0x7CABF), 0);
      continue;
    }
    EXPECT_EQ(f.messages, std::vector<std::string>{"Learned spells overflow!"});
    EXPECT_EQ(gd.saveFailed, 255);
    EXPECT_EQ(region(gd, 0x7CAB0, 16), std::string(16, '\0'));
  }
}

TEST(SpellListsWrite, ListsArePackedBackToBack) {
  ListFixture f;
  GameData& gd = f.gd;
  fillStarting(gd.spellSets[1], 24, 1);
  fillStarting(gd.spellSets[2], 2, 40);
  for (unsigned level : {5, 10}) listAppend(gd.spellSets[1].learnedLevels, oneByte(level));
  for (unsigned spell : {30, 31}) listAppend(gd.spellSets[1].learnedSpells, oneByte(spell));
  writeSpellLists(gd);
  std::string starting;
  for (unsigned i = 1; i <= 24; ++i) starting += oneByte(i);  // a full set has no mark
  starting += "\x28\x29\xFF" + std::string(11, '\xFF');
  EXPECT_EQ(region(gd, STARTING_SPELLS_START, starting.size()), starting);
  EXPECT_EQ(region(gd, LEARNED_SPELLS_START, 6), "\x05\x1E\x0A\x1F\xFF\xFF");
  EXPECT_TRUE(f.messages.empty());

  GameData back;
  back.romImage = gd.romImage;
  readSpellLists(back);
  EXPECT_EQ(back.spellSets[1].startingSpells.items, gd.spellSets[1].startingSpells.items);
  EXPECT_EQ(back.spellSets[2].startingSpells.items, gd.spellSets[2].startingSpells.items);
  EXPECT_EQ(bytesOf(back.spellSets[1].learnedLevels), (std::vector<unsigned>{5, 10}));
  EXPECT_EQ(bytesOf(back.spellSets[1].learnedSpells), (std::vector<unsigned>{30, 31}));
}

// A set longer than the ROM keeps for it would lose its last spells: the
// save fails instead and the starting region stays as it was, while the
// learned lists are still written.
TEST(SpellListsWrite, StartingListOverOneSetsCapacityFailsTheSave) {
  for (uint32_t count : {24u, 25u}) {
    SCOPED_TRACE(count);
    ListFixture f;
    GameData& gd = f.gd;
    for (size_t q = STARTING_SPELLS_START; q <= STARTING_SPELLS_END; ++q) writeRomByte(gd, q, 0x11);
    fillStarting(gd.spellSets[7], count, 1);
    fillLearned(gd.spellSets[1], 2, 4);
    writeSpellLists(gd);
    EXPECT_EQ(region(gd, LEARNED_SPELLS_START, 6), "\x04\x64\x05\x65\xFF\xFF");
    if (count == 24) {
      EXPECT_TRUE(f.messages.empty());
      EXPECT_EQ(readRomByte(gd, STARTING_SPELLS_START + 6 + 23), 24);
      EXPECT_EQ(readRomByte(gd, STARTING_SPELLS_START + 6 + 24), 0xFF);  // set 8
      continue;
    }
    EXPECT_EQ(f.messages, std::vector<std::string>{"Starting spells overflow!"});
    EXPECT_EQ(gd.saveFailed, 255);
    EXPECT_EQ(region(gd, STARTING_SPELLS_START, 800), std::string(800, '\x11'));
  }
}

TEST(SpellListsWrite, BothOverflowsAreReported) {
  ListFixture f;
  GameData& gd = f.gd;
  fillStarting(gd.spellSets[1], 30, 1);
  fillLearned(gd.spellSets[2], 224, 1);
  writeSpellLists(gd);
  EXPECT_EQ(f.messages,
            (std::vector<std::string>{"Starting spells overflow!", "Learned spells overflow!"}));
  EXPECT_EQ(readRomByte(gd, LEARNED_SPELLS_START), 0xFF);  // set 1 written
  EXPECT_EQ(readRomByte(gd, LEARNED_SPELLS_START + 1), 0);
}

// -------------------------------------------------------- budgets

TEST(SpellListsBudget, FitsBelowTheEditorsBudgets) {
  struct Case {
    uint32_t extra;  // spells or pairs beyond the base lists
    uint8_t startingFits;
    uint8_t learnedFits;
  };
  // Base: 13 sets of 23 starting spells (sum 13 x 24 = 312) and of 11
  // learned pairs (sum 13 x 23 = 299). The sums are in the comments.
  const Case cases[] = {
      {0, 255, 255},  // 312, 299
      {1, 255, 255},  // 313, 301
      {6, 255, 255},  // 318, 311
      {7, 0, 255},    // 319, 313
      {9, 0, 255},    // 321, 317
      {10, 0, 0},     // 322, 319
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    GameData gd;
    for (uint32_t s = 1; s <= SPELL_SET_COUNT; ++s) {
      fillStarting(gd.spellSets[s], 23, 1);
      fillLearned(gd.spellSets[s], 11, 2);
    }
    fillStarting(gd.spellSets[5], c.extra, 100);
    fillLearned(gd.spellSets[6], c.extra, 50);
    EXPECT_EQ(startingSpellsFit(gd), c.startingFits);
    EXPECT_EQ(learnedSpellsFit(gd), c.learnedFits);
  }
}

}  // namespace

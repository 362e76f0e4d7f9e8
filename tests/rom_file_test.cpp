// The ROM file: size checks, the copier header rule, checked byte access and
// the save's file handling.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"
#include "ui/platform/headless.h"
#include "ui/shell.h"

namespace {

// The multiplier 31 is odd, so 256 consecutive bytes within a 512-byte block all differ. The i >>
// 9 term moves the pattern on by one per block: byte 0 is 0, and byte 512 is (15872 + 1) & 0xFF =
// 1. Without it the pattern would repeat every 256 bytes, and an image shifted by a whole 512-byte
// header would look the same over most of its length.
std::string patternBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + (i >> 9)) & 0xFF);
  return bytes;
}

TEST(RomFile, SizeAndHeaderCases) {
  struct Case {
    size_t size;
    RomFileStatus status;
    const char* message;
  };
  // The two accepted sizes are exact: one byte more or less around them is refused. Size 0 has a
  // status of its own, separate from the other wrong sizes.
  const Case cases[] = {
      {ROM_DATA_SIZE, RomFileStatus::Ok, ""},
      {ROM_IMAGE_SIZE, RomFileStatus::Ok, ""},
      {ROM_DATA_SIZE + 1, RomFileStatus::SizeError, "FILE SIZE ERROR"},
      {ROM_IMAGE_SIZE - 1, RomFileStatus::SizeError, "FILE SIZE ERROR"},
      {ROM_IMAGE_SIZE + 1, RomFileStatus::SizeError, "FILE SIZE ERROR"},
      {0, RomFileStatus::Empty, "FILE EMPTY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    TempDir dir;
    std::string bytes = patternBytes(c.size);
    writeFile(dir.file("rom.smc"), bytes);
    GameData gd;
    RomFileStatus status = readRomFile(gd, dir.file("rom.smc"));
    EXPECT_EQ(status, c.status);
    EXPECT_STREQ(romFileStatusMessage(status), c.message);
    // A refused file has only its status and message to check; the rest needs a loaded image.
    if (status != RomFileStatus::Ok) continue;
    ASSERT_EQ(gd.romImage.size(), ROM_IMAGE_SIZE);
    // A file without a header gets one of zeros in front, so table offsets are the same for both
    // kinds of file and the first file byte lands at 0x200. The flag uses 255 for yes and 0 for
    // no.
    if (c.size == ROM_DATA_SIZE) {
      EXPECT_EQ(gd.headerAdded, 255);
      EXPECT_EQ(gd.romImage.substr(0, COPIER_HEADER_SIZE), std::string(COPIER_HEADER_SIZE, '\0'));
      EXPECT_EQ(readRomByte(gd, 0x200), static_cast<uint8_t>(bytes[0]));
    } else {
      EXPECT_EQ(gd.headerAdded, 0);
      EXPECT_EQ(gd.romImage, bytes);
    }
    // The bytes to write back must equal the file as it came, so a header added by the load has to
    // be dropped again, and one that was in the file kept.
    EXPECT_EQ(romFileBytes(gd), bytes);
  }
}

TEST(RomFile, HugeFileIsRefusedWithoutReadingIt) {
  TempDir dir;
  std::string path = dir.file("huge.smc");
  writeFile(path, "");
  // The 64-bit operand matters: 64 << 30 is 2^36, which does not fit a 32-bit int.
  std::filesystem::resize_file(path, uint64_t{64} << 30);  // sparse: nothing on disk
  GameData gd;
  EXPECT_EQ(readRomFile(gd, path), RomFileStatus::SizeError);
  EXPECT_TRUE(gd.romImage.empty());
}

TEST(RomFile, MissingFileAndDirectoryAreAccessErrors) {
  TempDir dir;
  GameData gd;
  EXPECT_EQ(readRomFile(gd, dir.file("absent.smc")), RomFileStatus::AccessError);
  // A directory does exist, but it must be reported like an absent file and not as an empty one.
  EXPECT_EQ(readRomFile(gd, dir.path), RomFileStatus::AccessError);
  EXPECT_STREQ(romFileStatusMessage(RomFileStatus::AccessError), "FILE ACCESS ERROR");
}

TEST(RomImage, CheckedAccessNeverLeavesTheImage) {
  GameData gd;
  gd.romImage.assign(ROM_IMAGE_SIZE, '\x11');
  EXPECT_EQ(readRomByte(gd, ROM_IMAGE_SIZE - 1), 0x11);
  EXPECT_EQ(readRomByte(gd, ROM_IMAGE_SIZE), 0);
  // SIZE_MAX catches a bounds check that adds to the offset first: SIZE_MAX + 1 wraps to 0 and
  // would pass as inside the image.
  EXPECT_EQ(readRomByte(gd, SIZE_MAX), 0);
  writeRomByte(gd, ROM_IMAGE_SIZE, 0x22);
  writeRomByte(gd, SIZE_MAX, 0x22);
  EXPECT_EQ(gd.romImage.size(), ROM_IMAGE_SIZE);
  writeRomByte(gd, 5, 0x1AB);  // only the low 8 bits
  EXPECT_EQ(readRomByte(gd, 5), 0xAB);

  writeRomWord(gd, ROM_IMAGE_SIZE - 1, 0xBEEF);  // the high byte falls outside
  EXPECT_EQ(readRomByte(gd, ROM_IMAGE_SIZE - 1), 0xEF);
  // The byte past the end reads as 0, so the word is 0x00EF: the half that fits is kept on write
  // and on read.
  EXPECT_EQ(readRomWord(gd, ROM_IMAGE_SIZE - 1), 0xEFu);
  // Values are stored low byte first: 0x300 to 0x302 hold 56 34 12, so the word at 0x301 is
  // 0x1234.
  writeRomLong(gd, 0x300, 0x123456);
  EXPECT_EQ(readRomLong(gd, 0x300), 0x123456u);
  EXPECT_EQ(readRomWord(gd, 0x301), 0x1234u);

  // The read still returns the four bytes asked for: 0x11 from the fill, 0xEF from the word write,
  // then two zeros for the offsets outside. The expected string needs its explicit length because
  // it contains zero bytes.
  std::string tail = readRomBytes(gd, ROM_IMAGE_SIZE - 2, 4);
  EXPECT_EQ(tail, std::string("\x11\xEF\0\0", 4));
  // Only "x" fits; the other two bytes are dropped and the image must not grow.
  writeRomBytes(gd, ROM_IMAGE_SIZE - 1, "xyz");
  EXPECT_EQ(gd.romImage.size(), ROM_IMAGE_SIZE);
  EXPECT_EQ(readRomByte(gd, ROM_IMAGE_SIZE - 1), 'x');
}

TEST(RomSave, RoundTripKeepsEveryByteForBothSizes) {
  for (bool headerless : {false, true}) {
    SCOPED_TRACE(headerless);
    TempDir dir;
    std::string bytes = buildSampleRom(headerless);
    ASSERT_EQ(bytes.size(), headerless ? ROM_DATA_SIZE : ROM_IMAGE_SIZE);
    writeFile(dir.file("sample.smc"), bytes);
    GameData gd;
    gd.startDirectory = dir.path;
    ASSERT_EQ(readRomFile(gd, dir.file("sample.smc")), RomFileStatus::Ok);
    decodeTables(gd);
    saveRom(gd, dir.file("sample.smc"));
    EXPECT_EQ(gd.saveFailed, 0);
    // The whole file is compared, so this covers both the re-encoded tables and the size: the
    // headerless file must not come back with the header that the load added.
    EXPECT_EQ(readFile(dir.file("sample.smc")), bytes);
  }
}

TEST(RomSave, UnwritableFileFailsAndStaysIntact) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempDir dir;
  std::string bytes = buildSampleRom(false);
  writeFile(dir.file("sample.smc"), bytes);
  GameData gd;
  ASSERT_EQ(readRomFile(gd, dir.file("sample.smc")), RomFileStatus::Ok);
  decodeTables(gd);            // so that only the write can fail the save
  gd.romImage[0x300] ^= 0x5A;  // a change the save would write
  // The directory loses its write permission, not the file: entries can no longer be created,
  // renamed or removed in it, though the file itself could still be opened for writing.
  ASSERT_EQ(chmod(dir.path.c_str(), 0555), 0);
  saveRom(gd, dir.file("sample.smc"));
  // Permissions come back before the checks, since files cannot be deleted from a directory
  // without write permission.
  chmod(dir.path.c_str(), 0755);
  EXPECT_EQ(gd.saveFailed, 255);
  // The expected bytes are those from before the change at 0x300, so a save that reached the file
  // would show there.
  EXPECT_EQ(readFile(dir.file("sample.smc")), bytes);
}

TEST(RomSave, PathThatIsADirectoryFailsTheSave) {
  // Works for root too: a directory cannot be replaced by a file.
  installEnterBackend();  // the zero image's tables overflow their regions
  TempDir dir;
  GameData gd;
  buildSampleData(gd);  // tables whose save would succeed
  std::string target = dir.file("rom.smc");
  ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
  // The file inside keeps the directory from being removed as an empty one, and its content shows
  // afterwards that the save left it alone.
  writeFile(target + "/keep", "x");
  saveRom(gd, target);
  EXPECT_EQ(gd.saveFailed, 255);
  EXPECT_EQ(readFile(target + "/keep"), "x");
}

TEST(RomSave, SaveFailedSkipsTheWrite) {
  installEnterBackend();  // the zero image's tables overflow their regions
  TempDir dir;
  writeFile(dir.file("rom.smc"), "old");
  GameData gd;
  buildSampleData(gd);  // tables whose save would succeed
  // The flag is set before the save starts, so saveRom must neither clear it nor write. With
  // tables that would save, the flag is the only thing that holds the write back.
  gd.saveFailed = 255;
  saveRom(gd, dir.file("rom.smc"));
  EXPECT_EQ(readFile(dir.file("rom.smc")), "old");
  EXPECT_EQ(gd.saveFailed, 255);
}

// The progress texts of the load, in the game's order.
const char* const LOAD_PROGRESS[] = {
    "Reading game font... ",
    "Reading config files... ",
    "Reading element grids... ",
    "Reading equip charts... ",
    "Reading job names... ",
    "Reading character names... ",
    "Reading spell data... ",
    "Reading feature ranges... ",
    "Reading weapon data... ",
    "Reading armor data... ",
    "Reading medicine data... ",
    "Reading tool data... ",
    "Reading shop data... ",
    "Reading command data... ",
    "Reading actor data... ",
    "Reading character data... ",
    "Reading event scripts... ",
    "Reading tilesets... ",
    "Reading map data... ",
    "Reading NPC data... ",
    "Reading NPC placement data... ",
    "Reading item drops... ",
    "Reading monster stat groups... ",
    "Reading monster speed groups... ",
    "Reading monster special sizes... ",
    "Reading monster data... ",
    "Reading formation data... ",
    "Reading autobattles... ",
    "Reading solobattles... ",
    "Reading odds and ends... ",
    "Reading monster palette data... ",
    "Reading dynamically sized lists... ",
    "Constructing item name list... ",
    "Reading encounters... ",
    "Reading map encounter relationships... ",
    "Applying finishing touches... ",
};

// The position of a progress text in the game's order; -1 for none.
int progressPosition(const std::string& text) {
  for (size_t i = 0; i < std::size(LOAD_PROGRESS); ++i) {
    if (text == LOAD_PROGRESS[i]) return static_cast<int>(i);
  }
  return -1;
}

TEST(LoadSequence, StepsFollowTheGamesOrder) {
  const std::vector<LoadStep>& steps = loadSteps();
  ASSERT_FALSE(steps.empty());
  EXPECT_STREQ(steps.front().progress, LOAD_PROGRESS[0]);
  EXPECT_STREQ(steps.back().progress, "Applying finishing touches... ");
  // Starting at -1 lets position 0 pass the "greater than last" check below. That one check
  // catches a repeated text, one out of order and an unknown one: after position 4, a second 4, a
  // 3 or the -1 for no match all fail.
  int last = -1;
  int silent = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const LoadStep& step = steps[i];
    // Only the step after the config files' line gives the directory back.
    EXPECT_EQ(step.restoresDirectory,
              step.progress != nullptr && std::string(step.progress) == LOAD_PROGRESS[1])
        << i;
    if (step.progress == nullptr) {
      // The formation labels: right after the item names, before the encounters.
      ++silent;
      // Both neighbours are read next, so the silent step can be neither first nor last; at i = 0
      // the index i - 1 would wrap around.
      ASSERT_TRUE(i > 0 && i + 1 < steps.size());
      EXPECT_STREQ(steps[i - 1].progress, "Constructing item name list... ");
      EXPECT_STREQ(steps[i + 1].progress, "Reading encounters... ");
      continue;
    }
    const int position = progressPosition(step.progress);
    EXPECT_GT(position, last) << step.progress;
    last = position;
  }
  EXPECT_EQ(silent, 1);
}

TEST(LoadSequence, EachStepLeavesItsLineAndTheDirectoryComesBack) {
  HeadlessBackend& backend = installEnterBackend();
  TempDir dir;
  std::filesystem::create_directory(dir.file("start"));
  std::filesystem::create_directory(dir.file("rom"));
  writeFile(dir.file("rom/sample.smc"), buildSampleRom(false));
  const std::string before = currentDirectory();
  ASSERT_TRUE(changeDirectory(dir.file("rom")));
  // The directory is asked for again instead of built from the path, because the system may report
  // another spelling, for example with symbolic links resolved.
  const std::string romDirectory = currentDirectory();
  auto gd = std::make_unique<GameData>();
  gd->startDirectory = dir.file("start");
  ASSERT_EQ(readRomFile(*gd, "sample.smc"), RomFileStatus::Ok);
  decodeTables(*gd, printLoadProgress);
  // The working directory belongs to the whole process. It is noted and then put back before the
  // checks, so a failure here cannot leave later tests in a temporary directory.
  const std::string after = currentDirectory();
  changeDirectory(before);
  EXPECT_EQ(after, romDirectory);

  std::vector<std::string> expected;
  for (const LoadStep& step : loadSteps()) {
    // A step without a progress text adds no line, so the log is shorter than the step list.
    if (step.progress) expected.push_back(std::string(step.progress) + "DONE");
  }
  EXPECT_EQ(backend.textLog(), expected);
}

TEST(SaveSequence, WritersRunInTheGamesOrder) {
  using Writer = void (*)(GameData&);
  const Writer order[] = {
      writeRangeValues,
      writeElementGrids,
      writeEquipCharts,
      writeShops,
      writeWeapons,
      writeArmors,
      writeMedicines,
      writeTools,
      writeSpellCounts,
      writeSpells,
      writeCommands,
      writeJobs,
      writeCharacters,
      writeActors,
      writeMonsterStatGroups,
      writeMonsterSpeedGroups,
      writeMonsterSpecialSizes,
      writeItemDrops,
      writeMonsters,
      writeFormations,
      writeAutobattles,
      writeSolobattles,
      writeCharacterNames,
      writeEncounters,
      writeSpellLists,
      writeCharacterProgression,
      writeMonsterAi,
      writeSpellKindNames,
  };
  std::vector<Writer> steps;
  for (const SaveStep& step : saveSteps()) steps.push_back(step.work);
  size_t at = 0;
  for (const Writer writer : order) {
    // Each search starts just after the previous match, so the listed writers must appear in this
    // order while other steps may stand between them. If one is found at index 5, the next is
    // looked for from 6 on, and one that sits earlier counts as missing.
    auto found = std::find(steps.begin() + at, steps.end(), writer);
    ASSERT_NE(found, steps.end()) << "writer " << (&writer - order) << " missing or out of order";
    at = found - steps.begin() + 1;
  }
  // The search above would accept further steps after the last writer; this check does not.
  EXPECT_EQ(steps.back(), writeSpellKindNames);
}

TEST(SampleRom, IsDeterministic) {
  EXPECT_EQ(buildSampleRom(false), buildSampleRom(false));
  // The two variants may differ only by the header.
  EXPECT_EQ(buildSampleRom(true), buildSampleRom(false).substr(COPIER_HEADER_SIZE));
}

// 64-bit FNV-1a of a byte string.
uint64_t fnv1a64(const std::string& bytes) {
  uint64_t hash = 0xCBF29CE484222325u;
  for (char c : bytes) {
    // Plain char may be signed: without the cast, byte 0x80 would widen to 0xFFFFFFFFFFFFFF80 and
    // the digest would depend on the platform. The multiplication wraps modulo 2^64, as the hash
    // intends.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3u;
  }
  return hash;
}

// Runs the sample builder with the arguments; its exit status, or -1.
int runSampleBuilder(std::vector<std::string> args) {
  // The program's own path goes in as argv[0]. This must come before the pointers are collected,
  // because inserting can move the strings they point into.
  args.insert(args.begin(), ROMWRIGHT_SAMPLE);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns an error number, or 0 on success. The child inherits this process's
  // environment.
  if (posix_spawn(&pid, ROMWRIGHT_SAMPLE, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child killed by a signal has no exit status and yields -1. Reading WEXITSTATUS regardless
  // could give 0 on Linux, and a crash would pass for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every test and fuzz seed takes the sample's bytes as they are: whichever
// compiler builds the builder, it writes these images.
TEST(SampleRom, BuilderWritesThePinnedBytesOnEveryCompiler) {
  const struct {
    bool headerless;
    uint64_t digest;
  } cases[] = {{false, 0xF65B5E1989121C5Du}, {true, 0x574CB65F2455785Du}};
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.headerless ? "headerless" : "with header");
    const std::string path = dir.file(c.headerless ? "headerless.smc" : "sample.smc");
    std::vector<std::string> args = {path};
    if (c.headerless) args.push_back("--headerless");
    ASSERT_EQ(runSampleBuilder(args), 0);
    const std::string written = readFile(path);
    // The digest pins the builder's output, and the comparison after it ties the sample linked
    // into the tests to that same output. A mismatch prints the digest found in hex, the form used
    // in the table above.
    EXPECT_EQ(fnv1a64(written), c.digest) << std::hex << fnv1a64(written);
    EXPECT_TRUE(written == buildSampleRom(c.headerless)) << "the tests' sample differs";
  }
}

}  // namespace

// The ROM file: size checks, the copier header rule, checked byte access and
// the save's file handling.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"

namespace {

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
    if (status != RomFileStatus::Ok) continue;
    ASSERT_EQ(gd.romImage.size(), ROM_IMAGE_SIZE);
    if (c.size == ROM_DATA_SIZE) {
      EXPECT_EQ(gd.headerAdded, 255);
      EXPECT_EQ(gd.romImage.substr(0, COPIER_HEADER_SIZE), std::string(COPIER_HEADER_SIZE, '\0'));
      EXPECT_EQ(readRomByte(gd, 0x200), static_cast<uint8_t>(bytes[0]));
    } else {
      EXPECT_EQ(gd.headerAdded, 0);
      EXPECT_EQ(gd.romImage, bytes);
    }
    EXPECT_EQ(romFileBytes(gd), bytes);
  }
}

TEST(RomFile, MissingFileAndDirectoryAreAccessErrors) {
  TempDir dir;
  GameData gd;
  EXPECT_EQ(readRomFile(gd, dir.file("absent.smc")), RomFileStatus::AccessError);
  EXPECT_EQ(readRomFile(gd, dir.path), RomFileStatus::AccessError);
  EXPECT_STREQ(romFileStatusMessage(RomFileStatus::AccessError), "FILE ACCESS ERROR");
}

TEST(RomImage, CheckedAccessNeverLeavesTheImage) {
  GameData gd;
  gd.romImage.assign(ROM_IMAGE_SIZE, '\x11');
  EXPECT_EQ(readRomByte(gd, ROM_IMAGE_SIZE - 1), 0x11);
  EXPECT_EQ(readRomByte(gd, ROM_IMAGE_SIZE), 0);
  EXPECT_EQ(readRomByte(gd, SIZE_MAX), 0);
  writeRomByte(gd, ROM_IMAGE_SIZE, 0x22);
  writeRomByte(gd, SIZE_MAX, 0x22);
  EXPECT_EQ(gd.romImage.size(), ROM_IMAGE_SIZE);
  writeRomByte(gd, 5, 0x1AB);  // only the low 8 bits
  EXPECT_EQ(readRomByte(gd, 5), 0xAB);

  writeRomWord(gd, ROM_IMAGE_SIZE - 1, 0xBEEF);  // the high byte falls outside
  EXPECT_EQ(readRomByte(gd, ROM_IMAGE_SIZE - 1), 0xEF);
  EXPECT_EQ(readRomWord(gd, ROM_IMAGE_SIZE - 1), 0xEFu);
  writeRomLong(gd, 0x300, 0x123456);
  EXPECT_EQ(readRomLong(gd, 0x300), 0x123456u);
  EXPECT_EQ(readRomWord(gd, 0x301), 0x1234u);

  std::string tail = readRomBytes(gd, ROM_IMAGE_SIZE - 2, 4);
  EXPECT_EQ(tail, std::string("\x11\xEF\0\0", 4));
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
    decodeTables(gd, false);
    saveRom(gd, dir.file("sample.smc"));
    EXPECT_EQ(gd.saveFailed, 0);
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
  gd.romImage[0x300] ^= 0x5A;  // a change the save would write
  ASSERT_EQ(chmod(dir.path.c_str(), 0555), 0);
  saveRom(gd, dir.file("sample.smc"));
  chmod(dir.path.c_str(), 0755);
  EXPECT_EQ(gd.saveFailed, 255);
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
  gd.saveFailed = 255;
  saveRom(gd, dir.file("rom.smc"));
  EXPECT_EQ(readFile(dir.file("rom.smc")), "old");
  EXPECT_EQ(gd.saveFailed, 255);
}

TEST(SampleRom, IsDeterministic) {
  EXPECT_EQ(buildSampleRom(false), buildSampleRom(false));
  EXPECT_EQ(buildSampleRom(true), buildSampleRom(false).substr(COPIER_HEADER_SIZE));
}

}  // namespace

// The program shell through the scripted driver: the load screen, the main
// menu, "Save ROM" with its result boxes, and "Quit".
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <iterator>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/party.h"
#include "rom/rom_image.h"
#include "rom/text_banks.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"

namespace {

namespace fs = std::filesystem;

const char* const OPEN_ROM = "Down*2 Enter ";

std::string screenLine(const DriveResult& result, size_t row) {
  std::vector<std::string> lines = splitLines(result.screen);
  return row < lines.size() ? lines[row] : "";
}

// The 26 items' texts as the screen reader shows them, each behind the
// frame's left edge.
const std::vector<std::string> MAIN_MENU_ITEMS = {"Save ROM",         "Edit Features",
                                                  "Edit Spells",      "Edit Spell Sets",
                                                  "Edit Weapons",     "Edit Armors",
                                                  "Edit Medicines",   "Edit Tools",
                                                  "Edit Shops",       "Edit Jobs",
                                                  "Edit Characters",  "Edit Commands",
                                                  "Edit Actors",      "Edit Messages",
                                                  "Edit Events",      "Edit Triggers",
                                                  "Edit NPCs",        "Edit Tilesets",
                                                  "Edit Map Info",    "Edit Maps",
                                                  "Edit Monsters",    "Edit Formations",
                                                  "Edit Encounters",  "Edit Autobattles",
                                                  "Edit Solobattles", "Quit"};

TEST(Shell, LoadScreenThenMainMenu) {
  DemoDir demo(buildSampleRom(false));
  DriveResult result = runDrive(demo.dir.path, OPEN_ROM);
  EXPECT_EQ(result.exitCode, 2);  // waiting on the main menu
  std::vector<std::string> log = splitLines(result.log);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "Reading game font... DONE");
  EXPECT_EQ(log[1], "Reading config files... DONE");
  for (const std::string& line : log) EXPECT_EQ(line.substr(line.size() - 4), "DONE") << line;

  std::vector<std::string> colours = splitLines(result.colours);
  for (size_t i = 0; i < MAIN_MENU_ITEMS.size(); ++i) {
    SCOPED_TRACE(MAIN_MENU_ITEMS[i]);
    std::string line = screenLine(result, i + 1);
    EXPECT_EQ(line.substr(1, MAIN_MENU_ITEMS[i].size()), MAIN_MENU_ITEMS[i]);
    ASSERT_GT(colours.size(), i + 1);
    std::string white = MAIN_MENU_ITEMS[i];  // spaces have no ink to colour
    for (char& c : white) c = c == ' ' ? '.' : 'w';
    EXPECT_EQ(colours[i + 1].substr(1, white.size()), white);
  }
  EXPECT_EQ(screenLine(result, 1)[0], '>');  // the pointer on "Save ROM"
  EXPECT_EQ(screenLine(result, 0).substr(0, 2), "+-");
  EXPECT_EQ(screenLine(result, 27).substr(0, 2), "+-");
}

TEST(Shell, SaveRomOnAnUnchangedSampleKeepsEveryByte) {
  for (bool headerless : {false, true}) {
    SCOPED_TRACE(headerless);
    std::string rom = buildSampleRom(headerless);
    DemoDir demo(rom);
    DriveResult result = runDrive(demo.dir.path, std::string(OPEN_ROM) + "Enter");
    EXPECT_EQ(result.exitCode, 2);  // the result box waits for a key
    EXPECT_EQ(screenLine(result, 2).substr(20, 12), "|Data saved|");
    EXPECT_EQ(screenLine(result, 1).substr(20, 12), "+----------+");
    EXPECT_EQ(readFile(demo.romPath()), rom);
  }
}

TEST(Shell, QuitEndsTheProgram) {
  DemoDir demo(buildSampleRom(false));
  DriveResult result = runDrive(demo.dir.path, std::string(OPEN_ROM) + "End Enter");
  EXPECT_EQ(result.exitCode, 0);
}

// The sample with every character at starting level 1: it loads, but its
// level-up tables no longer fit, so every save overflows.
std::string levelUpOverflowRom() {
  GameData gd;
  buildSampleData(gd);
  for (unsigned n = 1; n <= CHARACTER_COUNT; ++n) gd.characterTable[n].level = 1;
  writeCharacters(gd);
  return romFileBytes(gd);
}

// The sample with every bank-1 pointer on one text of 61 letters: the 512
// texts then take 512 x 62 bytes, one more than the bank holds.
std::string bankOneOverflowRom() {
  GameData gd;
  buildSampleData(gd);
  writeRomBytes(gd, TEXT_BANK1_REGION.first, std::string(61, '\x42') + '\0');
  for (unsigned i = 1; i <= TEXT_BANK1_COUNT; ++i) {
    writeRomWord(gd, TEXT_BANK1_REGION.table + 2 * (i - 1), 0);
  }
  return romFileBytes(gd);
}

TEST(Shell, PackerOverflowThenSaveFailed) {
  struct Case {
    std::string (*rom)();
    std::string message;
  };
  const Case cases[] = {{levelUpOverflowRom, "Level up data overflow!"},
                        {bankOneOverflowRom, "Bank 1 overflow!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string rom = c.rom();
    DemoDir demo(rom);
    // Stopped at the packer's own box.
    DriveResult result = runDrive(demo.dir.path, std::string(OPEN_ROM) + "Enter");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(screenLine(result, 2).substr(21, c.message.size()), c.message);
    // After its key: the main menu's "Save failed".
    result = runDrive(demo.dir.path, std::string(OPEN_ROM) + "Enter Enter");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(screenLine(result, 2).substr(20, 13), "|Save failed|");
    EXPECT_EQ(readFile(demo.romPath()), rom);
    // The flag is cleared: the next save overflows again and fails again,
    // rather than staying failed without a box.
    result = runDrive(demo.dir.path, std::string(OPEN_ROM) + "Enter Enter Enter Enter Enter");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(screenLine(result, 2).substr(20, 13), "|Save failed|");
    EXPECT_EQ(readFile(demo.romPath()), rom);
  }
}

// Both overflows at once: the two boxes in the order of the save's steps
// (the party tables before the text banks), one key each, then "Save
// failed", and the file as it was.
TEST(Shell, TwoOverflowsShowTheirBoxesInOrder) {
  GameData gd;
  buildSampleData(gd);
  for (unsigned n = 1; n <= CHARACTER_COUNT; ++n) gd.characterTable[n].level = 1;
  writeCharacters(gd);
  writeRomBytes(gd, TEXT_BANK1_REGION.first, std::string(61, '\x42') + '\0');
  for (unsigned i = 1; i <= TEXT_BANK1_COUNT; ++i) {
    writeRomWord(gd, TEXT_BANK1_REGION.table + 2 * (i - 1), 0);
  }
  const std::string rom = romFileBytes(gd);
  DemoDir demo(rom);
  const char* const shown[] = {"|Level up data overflow!|", "|Bank 1 overflow!|", "|Save failed|"};
  std::string keys = std::string(OPEN_ROM) + "Enter";
  for (const char* text : shown) {
    SCOPED_TRACE(text);
    DriveResult result = runDrive(demo.dir.path, keys);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(screenLine(result, 2).substr(20, std::string(text).size()), text);
    keys += " Enter";
  }
  EXPECT_EQ(readFile(demo.romPath()), rom);
}

// No file of this process or of the programs it starts may grow past the
// limit while the object lives: a write past it fails (EFBIG) instead of
// ending the program. It binds root as well.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    previousHandler = signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
  }
  rlimit saved;
  sighandler_t previousHandler;
};

TEST(Shell, FailedWriteShowsSaveFailed) {
  std::string rom = buildSampleRom(false);
  DemoDir demo(rom);
  // The driver's own outputs fit under the limit, the image does not.
  FileSizeLimit limit(rom.size() / 4);
  DriveResult result = runDrive(demo.dir.path, std::string(OPEN_ROM) + "Enter");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(screenLine(result, 2).substr(20, 13), "|Save failed|");
  EXPECT_EQ(readFile(demo.romPath()), rom);
  // Nothing is left beside the ROM and the config folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(demo.dir.path), {}), 2);
}

TEST(Shell, MainMenuKeys) {
  DemoDir demo(buildSampleRom(false));
  struct Case {
    const char* keys;
    size_t pointerRow;  // the screen row of the pointer
  };
  const Case cases[] = {
      {"Up", 1},                             // no wrap at the top
      {"Down*4", 5},                         // "Edit Weapons"
      {"Down*2 Enter Esc", 3},               // back from the editor: the pointer stays
      {"Down*2 Esc", 3},                     // Esc redraws the menu as it was
      {"End Down", 26},                      // no wrap at the bottom
      {"Down*2 Enter Esc Up Enter Esc", 2},  // the last chosen item again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DriveResult result = runDrive(demo.dir.path, std::string(OPEN_ROM) + c.keys);
    EXPECT_EQ(result.exitCode, 2);
    for (size_t row = 1; row <= 26; ++row) {
      EXPECT_EQ(screenLine(result, row)[0], row == c.pointerRow ? '>' : '|') << row;
    }
  }
}

TEST(Shell, SlashNumbersTheMainMenuAndBack) {
  DemoDir demo(buildSampleRom(false));
  DriveResult result = runDrive(demo.dir.path, std::string(OPEN_ROM) + "\"/\"");
  EXPECT_EQ(screenLine(result, 1).substr(1, 12), " 1: Save ROM");
  EXPECT_EQ(screenLine(result, 26).substr(1, 8), "26: Quit");
  result = runDrive(demo.dir.path, std::string(OPEN_ROM) + "\"//\"");
  EXPECT_EQ(screenLine(result, 1).substr(1, 8), "Save ROM");
  EXPECT_EQ(screenLine(result, 26).substr(1, 4), "Quit");
}

}  // namespace

namespace {

TEST(Shell, WeaponAttackThroughTheMenuReachesTheFile) {
  std::string rom = buildSampleRom(false);
  DemoDir demo(rom);
  // "Edit Weapons", weapon 1, its menu, "Information", "Attack:", 77; Esc
  // back to the main menu, then "Save ROM" and its result box.
  DriveResult result = runDrive(demo.dir.path, std::string(OPEN_ROM) +
                                                   "Down*4 Enter Enter Enter Down Down Enter "
                                                   "Home \"77\" Enter Esc Esc Home Enter Enter");
  EXPECT_EQ(result.exitCode, 2);  // back on the main menu
  std::string saved = readFile(demo.romPath());
  ASSERT_EQ(saved.size(), rom.size());
  for (size_t i = 0; i < rom.size(); ++i) {
    if (i == 0x79309) {
      EXPECT_EQ(static_cast<uint8_t>(saved[i]), 77);
    } else if (saved[i] != rom[i]) {
      ADD_FAILURE() << "byte " << std::hex << i << " changed";
      break;
    }
  }
}

}  // namespace

namespace {

// The label files come from the directory the program started in, also when
// the ROM is chosen in a subdirectory that has a config folder of its own.
TEST(Shell, LabelsComeFromTheStartDirectory) {
  TempDir start;
  fs::copy(fs::path(ROMWRIGHT_SOURCE_DIR) / "config", fs::path(start.path) / "config",
           fs::copy_options::recursive);
  writeFile(start.file("config/weaponproperties.dat"), "1 Sharp\n2 Keen\n");
  fs::create_directories(start.file("B/config"));
  writeFile(start.file("B/config/weaponproperties.dat"), "1 Blunt\n2 Dull\n");
  writeFile(start.file("B/sample.smc"), buildSampleRom(false));
  // "[..]", "[B]", "[config]": into B, then "[..]", "[config]", "sample.smc";
  // then "Edit Weapons", whose properties form shows the labels.
  DriveResult result = runDrive(start.path, "Down Enter Down*2 Enter Down*4 Enter");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.screen.find("Sharp"), std::string::npos);
  EXPECT_NE(result.screen.find("Keen"), std::string::npos);
  EXPECT_EQ(result.screen.find("Blunt"), std::string::npos);
}

}  // namespace

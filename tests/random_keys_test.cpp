// Random key sessions through the whole program, on the sample ROM and on
// copies of it with scrambled bytes: whatever the keys and the bytes, the
// program neither crashes nor reads outside its tables (the sanitizers end
// the run with another exit code), and it never hangs.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/test_support.h"
#include "tools/sample/sample.h"

namespace {

const std::vector<std::string> KEYS = {
    "Enter", "Esc",   "Up",     "Down",   "Left",  "Right",      "Home",  "End",
    "PgUp",  "PgDn",  "Insert", "Delete", "Tab",   "Backspace",  "Space", "Shift+Enter",
    "\"/\"", "\"7\"", "\"0\"",  "\"a\"",  "\"Z\"", "Shift+Down", "Tick"};

std::string randomScript(std::mt19937& random) {
  // Into "Edit Weapons" first, then anything.
  std::string script = "Down*2 Enter Down*4 Enter";
  size_t length = 20 + random() % 200;
  for (size_t i = 0; i < length; ++i) script += " " + KEYS[random() % KEYS.size()];
  return script;
}

TEST(RandomKeys, SessionsEndCleanly) {
  const std::string sample = buildSampleRom(false);
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::string rom = sample;
    if (seed % 2 == 0) {
      // The weapon records and thousands of other bytes scrambled.
      for (size_t i = 0x79300; i < 0x79300 + 95 * 12; ++i) rom[i] = static_cast<char>(random());
      for (int i = 0; i < 20000; ++i) rom[random() % rom.size()] = static_cast<char>(random());
    }
    DemoDir demo(rom);
    DriveResult result = runDrive(demo.dir.path, randomScript(random));
    EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 2) << result.exitCode;
  }
}

}  // namespace

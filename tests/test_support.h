// Helpers shared by the tests: temporary directories, files, and runs of the
// scripted driver.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/platform/platform.h"

// A fresh empty directory under the system's temporary directory, removed
// when the object goes away.
struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path;
  std::string file(const std::string& name) const;
};

// A directory like demo/: a copy of the project's config folder and the ROM
// file sample.smc, so that the file selector lists "[..]", "[config]" and
// "sample.smc".
struct DemoDir {
  explicit DemoDir(const std::string& rom);
  std::string romPath() const;
  TempDir dir;
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

struct DriveResult {
  int exitCode = -1;
  std::string log;      // --log
  std::string console;  // --console
  std::string screen;   // --screen: 60 lines of 80 decoded cells
  std::string colours;  // --colours: the colour letters of the same cells
};

// Runs romwright-drive in directory `directory` with the key script, and
// collects its outputs. Extra arguments are passed on.
DriveResult runDrive(const std::string& directory, const std::string& keys,
                     const std::vector<std::string>& extra = {});

// A PNG file read back as an opaque image (none when it cannot be read).
std::optional<Image> readPng(const std::string& path);

// The lines of a text, without their line ends.
std::vector<std::string> splitLines(const std::string& text);

class HeadlessBackend;

// Installs a headless backend that answers `scriptedKeys` key waits from its
// script and every later one too, all with Enter, so that saves which show an
// overflow box run through. keysLeft() of the result tells how many of the
// scripted keys were taken.
HeadlessBackend& installEnterBackend(size_t scriptedKeys = 0);

struct GameData;

// A fresh GameData whose image is 1,049,088 zero bytes (on the heap: the
// tables are large).
std::unique_ptr<GameData> zeroImageData();

// A byte string from byte values.
std::string byteString(std::initializer_list<unsigned> values);

// The sample tables as the builder filled them, and the same tables decoded
// from the sample image.
struct DecodedSample {
  std::unique_ptr<GameData> built;
  std::unique_ptr<GameData> decoded;
};
DecodedSample decodeSample();

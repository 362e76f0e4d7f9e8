// Helpers shared by the tests: temporary directories, files, and runs of the
// scripted driver.
#pragma once

#include <string>
#include <vector>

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

// The lines of a text, without their line ends.
std::vector<std::string> splitLines(const std::string& text);

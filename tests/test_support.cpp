/*
 * Gives the tests scratch directories, whole-file reads and writes, runs of an external driver
 * program, and ready-made game data. TempDir owns a directory for its lifetime, and both DemoDir
 * and runDrive build on it. A driver run passes its results through files: the command names them,
 * the shell runs it to its end, and readFile collects them before the directory is removed. The
 * game data helpers work in memory, by filling an image or decoding one that was just built.
 */
#include "tests/test_support.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tools/sample/sample.h"
#include "ui/platform/headless.h"
#include "ui/platform/platform.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "romwright-test-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
  // copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  char* made = mkdtemp(buffer.data());
  // An empty path marks a failed creation, and the destructor then removes nothing.
  path = made ? made : "";
}

TempDir::~TempDir() {
  std::error_code error;
  if (!path.empty()) {
    // Read-only directories made by a test must not keep their contents.
    for (auto it = fs::recursive_directory_iterator(path, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      // Runs before the iterator advances, because advancing is what opens this directory and
      // needs its permissions.
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path, error);
  }
}

std::string TempDir::file(const std::string& name) const {
  return (fs::path(path) / name).string();
}

DemoDir::DemoDir(const std::string& rom) {
  fs::copy(fs::path(ROMWRIGHT_SOURCE_DIR) / "config", fs::path(dir.path) / "config",
           fs::copy_options::recursive);
  writeFile(romPath(), rom);
}

std::string DemoDir::romPath() const {
  return dir.file("sample.smc");
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

namespace {

// Single quotes keep the shell from expanding anything; a quote inside closes the string, adds an
// escaped quote and reopens it, so a'b becomes 'a'\''b'.
std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

DriveResult runDrive(const std::string& directory, const std::string& keys,
                     const std::vector<std::string>& extra) {
  // Kept apart from `directory`, so the output files don't show up among the files the driver sees
  // there.
  TempDir outputs;
  std::string command = "cd " + shellQuote(directory) + " && " + shellQuote(ROMWRIGHT_DRIVE) +
                        " --keys " + shellQuote(keys) + " --log " +
                        shellQuote(outputs.file("log.txt")) + " --console " +
                        shellQuote(outputs.file("console.txt")) + " --screen " +
                        shellQuote(outputs.file("screen.txt")) + " --colours " +
                        shellQuote(outputs.file("colours.txt"));
  for (const std::string& arg : extra) command += " " + shellQuote(arg);
  command += " >/dev/null 2>" + shellQuote(outputs.file("stderr.txt"));
  int status = std::system(command.c_str());
  DriveResult result;
  // A command that did not exit normally gives -1. If the cd fails, the driver never starts, the
  // code is that of cd, and the missing files read as empty strings.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.log = readFile(outputs.file("log.txt"));
  result.console = readFile(outputs.file("console.txt"));
  result.screen = readFile(outputs.file("screen.txt"));
  result.colours = readFile(outputs.file("colours.txt"));
  return result;
}

// Blank lines are kept but a final line end adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

HeadlessBackend& installEnterBackend(size_t scriptedKeys) {
  std::vector<ScriptToken> script(scriptedKeys);
  for (ScriptToken& token : script) token.key = KeyEvent{KEY_ENTER, false};
  auto backend = std::make_unique<HeadlessBackend>(std::move(script));
  backend->keyWhenSpent = KeyEvent{KEY_ENTER, false};
  // Taken before the move empties the pointer; the reference is good only while the installed
  // backend exists.
  HeadlessBackend& installed = *backend;
  installBackend(std::move(backend));
  return installed;
}

std::unique_ptr<GameData> zeroImageData() {
  auto gd = std::make_unique<GameData>();
  gd->romImage.assign(ROM_IMAGE_SIZE, '\0');
  return gd;
}

std::string byteString(std::initializer_list<unsigned> values) {
  std::string text;
  for (unsigned v : values) text += static_cast<char>(v);
  return text;
}

DecodedSample decodeSample() {
  DecodedSample sample{std::make_unique<GameData>(), std::make_unique<GameData>()};
  buildSampleData(*sample.built);
  // Only the image is handed over, so whatever the decoded tables hold comes from its bytes and
  // not from the built tables.
  sample.decoded->romImage = sample.built->romImage;
  decodeTables(*sample.decoded);
  return sample;
}

std::optional<Image> readPng(const std::string& path) {
  png_image decoded{};
  decoded.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&decoded, path.c_str())) return std::nullopt;
  // Must be set between the two read calls, since PNG_IMAGE_SIZE and the final read both depend on
  // it.
  decoded.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(decoded));
  if (!png_image_finish_read(&decoded, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
  Image image =
      createImage(static_cast<int>(decoded.width), static_cast<int>(decoded.height), BLACK_COLOUR);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    // Three packed bytes make one pixel with full alpha: 0x12, 0x34, 0x56 become 0xFF123456.
    image.pixels[i] = 0xFF000000u | Colour{rgb[3 * i]} << 16 | Colour{rgb[3 * i + 1]} << 8 |
                      Colour{rgb[3 * i + 2]};
  }
  return image;
}

// romwright-drive: the editor on the headless backend, driven by a key
// script, in the current directory. It writes the requested outputs when
// the program ends, or when the program asks for a key after the script is
// spent (exit code 2).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "rom/game_data.h"
#include "ui/platform/headless.h"
#include "ui/screen_reader.h"
#include "ui/shell.h"

namespace {

struct DriveOptions {
  std::string keys;
  std::string logPath;
  std::string consolePath;
  std::string screenshotPath;
  std::string screenPath;
  std::string coloursPath;
};

void usage() {
  std::cerr << "usage: romwright-drive [--keys \"TOKENS\"] [--keys-file F] [--log OUT.txt]\n"
               "                      [--console OUT.txt] [--screenshot OUT.png]\n"
               "                      [--screen OUT.txt] [--colours OUT.txt]\n";
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

GameData& drivenGameData() {
  static GameData gd;
  return gd;
}

void writeOutputs(const DriveOptions& options, const HeadlessBackend& backend) {
  if (!options.logPath.empty()) {
    std::string text;
    for (const std::string& line : backend.textLog()) text += line + "\n";
    if (!unfinishedTextLine().empty()) text += unfinishedTextLine() + "\n";
    if (!writeText(options.logPath, text)) std::cerr << "cannot write " << options.logPath << "\n";
  }
  if (!options.consolePath.empty() && !writeText(options.consolePath, backend.consoleText())) {
    std::cerr << "cannot write " << options.consolePath << "\n";
  }
  if (!options.screenshotPath.empty() && !writePng(windowImage(), options.screenshotPath)) {
    std::cerr << "cannot write " << options.screenshotPath << "\n";
  }
  // The window read back as text cells with the loaded game font.
  if (!options.screenPath.empty() &&
      !writeText(options.screenPath, readScreenText(drivenGameData(), windowImage()))) {
    std::cerr << "cannot write " << options.screenPath << "\n";
  }
  if (!options.coloursPath.empty() &&
      !writeText(options.coloursPath, readScreenColours(drivenGameData(), windowImage()))) {
    std::cerr << "cannot write " << options.coloursPath << "\n";
  }
}

// Output paths are fixed when the driver starts: the file selector changes
// the current directory before the outputs are written.
std::string outputPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

}  // namespace

int main(int argc, char** argv) {
  DriveOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (i + 1 >= argc) {
      usage();
      return 64;
    }
    std::string value = argv[++i];
    if (option == "--keys") {
      options.keys += " " + value;
    } else if (option == "--keys-file") {
      std::ifstream in(value, std::ios::binary);
      if (!in) {
        std::cerr << "cannot read " << value << "\n";
        return 64;
      }
      // Appended in two steps: GCC 12 warns of an overlap, wrongly, at
      // the operator+ of a literal and a temporary.
      options.keys += ' ';
      options.keys.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else if (option == "--log") {
      options.logPath = outputPath(value);
    } else if (option == "--console") {
      options.consolePath = outputPath(value);
    } else if (option == "--screenshot") {
      options.screenshotPath = outputPath(value);
    } else if (option == "--screen") {
      options.screenPath = outputPath(value);
    } else if (option == "--colours") {
      options.coloursPath = outputPath(value);
    } else {
      usage();
      return 64;
    }
  }
  std::vector<ScriptToken> script;
  std::string error;
  if (!parseKeyScript(options.keys, script, error)) {
    std::cerr << error << "\n";
    return 64;
  }
  auto backend = std::make_unique<HeadlessBackend>(std::move(script));
  HeadlessBackend* headless = backend.get();
  headless->onEnd = [options, headless](int) { writeOutputs(options, *headless); };
  installBackend(std::move(backend));
  runMain(drivenGameData());
}

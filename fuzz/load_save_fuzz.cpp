// Loads an arbitrary ROM image and saves it again: no input may crash the
// load or the save, read outside the image, hang or allocate without bound.
// Inputs are taken as the 1 MiB of ROM data, cut or padded with zeros.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/files.h"
#include "rom/game_data.h"
#include "rom/load_save.h"

namespace {

const std::string& scratchDirectory() {
  static const std::string directory = [] {
    std::string path =
        (std::filesystem::temp_directory_path() / ("romwright-fuzz-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(path);
    return path;
  }();
  return directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string rom(reinterpret_cast<const char*>(data), std::min(size, ROM_DATA_SIZE));
  rom.resize(ROM_DATA_SIZE, '\0');
  const std::string path = joinPath(scratchDirectory(), "fuzz.smc");
  if (!replaceFile(path, rom)) return 0;
  GameData gd;
  gd.startDirectory = scratchDirectory();
  if (readRomFile(gd, path) != RomFileStatus::Ok) return 0;
  decodeTables(gd);
  saveRom(gd, path);
  return 0;
}

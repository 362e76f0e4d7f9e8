// Load and save of a sample ROM, beside a plain read and write of the same
// file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/files.h"
#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tools/sample/sample.h"

namespace {

struct SampleFile {
  SampleFile() {
    directory = (std::filesystem::temp_directory_path() / "romwright-bench").string();
    std::filesystem::create_directories(directory);
    path = joinPath(directory, "sample.smc");
    replaceFile(path, buildSampleRom(false));
  }
  std::string directory;
  std::string path;
};

const SampleFile& sampleFile() {
  static SampleFile file;
  return file;
}

void BM_PlainReadWrite(benchmark::State& state) {
  const SampleFile& file = sampleFile();
  for (auto _ : state) {
    std::ifstream in(file.path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string data = bytes.str();
    std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    benchmark::DoNotOptimize(data.data());
  }
}
BENCHMARK(BM_PlainReadWrite)->Unit(benchmark::kMillisecond);

void BM_LoadRom(benchmark::State& state) {
  const SampleFile& file = sampleFile();
  for (auto _ : state) {
    GameData gd;
    gd.startDirectory = file.directory;
    readRomFile(gd, file.path);
    decodeTables(gd);
    benchmark::DoNotOptimize(gd.romImage.data());
  }
}
BENCHMARK(BM_LoadRom)->Unit(benchmark::kMillisecond);

void BM_SaveRom(benchmark::State& state) {
  const SampleFile& file = sampleFile();
  GameData gd;
  gd.startDirectory = file.directory;
  readRomFile(gd, file.path);
  decodeTables(gd);
  for (auto _ : state) {
    saveRom(gd, file.path);
    benchmark::DoNotOptimize(gd.romImage.data());
  }
}
BENCHMARK(BM_SaveRom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

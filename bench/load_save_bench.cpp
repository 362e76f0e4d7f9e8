// Load and save of a sample ROM, beside the least a save must do with the
// same file: read it, then replace it the way the save does. And how the two
// compare.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bench/bench_support.h"
#include "core/files.h"
#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tools/sample/sample.h"

namespace {

// The sample in a folder of this run's own, so that runs side by side never
// share a file.
struct SampleFile {
  SampleFile() {
    std::string name = (std::filesystem::temp_directory_path() / "romwright-bench-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) std::abort();
    directory = name;
    path = joinPath(directory, "sample.smc");
    if (!replaceFile(path, buildSampleRom(false))) std::abort();
  }
  ~SampleFile() {
    std::error_code error;
    std::filesystem::remove_all(directory, error);
  }
  std::string directory;
  std::string path;
};

// The static is built on the first call, so one file serves every benchmark. Each of them calls
// this before its timed loop, which keeps building the ROM out of the figures.
const SampleFile& sampleFile() {
  static SampleFile file;
  return file;
}

// What no save can do without: the file read whole, then replaced by the
// save's own replacement, with its temporary file, flushes and rename.
void readAndReplace(const SampleFile& file) {
  std::optional<std::string> data = readWholeFile(file.path);
  if (!data || !replaceFile(file.path, *data)) std::abort();
  benchmark::DoNotOptimize(data->data());
}

// The file read and every table decoded, with the config folder of the
// source tree, as the program starts.
std::unique_ptr<GameData> loadedSample(const SampleFile& file) {
  auto gd = std::make_unique<GameData>();
  gd->startDirectory = ROMWRIGHT_SOURCE_DIR;
  if (readRomFile(*gd, file.path) != RomFileStatus::Ok) std::abort();
  decodeTables(*gd);
  return gd;
}

// The whole load: the tables made, the file read and decoded, and the
// tables given back.
void loadSample(const SampleFile& file) {
  std::unique_ptr<GameData> gd = loadedSample(file);
  benchmark::DoNotOptimize(gd->romImage.data());
}

void saveSample(GameData& gd, const SampleFile& file) {
  saveRom(gd, file.path);
  if (gd.saveFailed == 255) std::abort();
  benchmark::DoNotOptimize(gd.romImage.data());
}

void BM_ReadAndReplace(benchmark::State& state) {
  const SampleFile& file = sampleFile();
  for (auto _ : state) readAndReplace(file);
}
BENCHMARK(BM_ReadAndReplace)->Unit(benchmark::kMillisecond);

void BM_LoadRom(benchmark::State& state) {
  const SampleFile& file = sampleFile();
  for (auto _ : state) loadSample(file);
}
BENCHMARK(BM_LoadRom)->Unit(benchmark::kMillisecond);

void BM_SaveRom(benchmark::State& state) {
  const SampleFile& file = sampleFile();
  std::unique_ptr<GameData> gd = loadedSample(file);
  for (auto _ : state) saveSample(*gd, file);
}
BENCHMARK(BM_SaveRom)->Unit(benchmark::kMillisecond);

struct Totals {
  Stamp least{0, 0};      // read and replace
  Stamp romwright{0, 0};  // load plus save
};
// Sums over every run of BM_LoadSaveAgainstPlain, including the short ones the library makes to
// settle the iteration count. main reads them after the runs.
Totals totals;

// Adds the time since from: a start at 10 ms and an end at 12.5 ms add 2.5.
void add(Stamp& total, const Stamp& from) {
  const Stamp to = now();
  total.real += to.real - from.real;
  total.cpu += to.cpu - from.cpu;
}

// The read and replacement, a load and a save in turn in every iteration,
// so that a busy machine slows all three alike.
void BM_LoadSaveAgainstPlain(benchmark::State& state) {
  const SampleFile& file = sampleFile();
  std::unique_ptr<GameData> gd = loadedSample(file);
  for (auto _ : state) {
    Stamp start = now();
    readAndReplace(file);
    add(totals.least, start);
    start = now();
    loadSample(file);
    saveSample(*gd, file);
    add(totals.romwright, start);
  }
  state.counters["real_ratio"] = totals.romwright.real / totals.least.real;
  state.counters["cpu_ratio"] = totals.romwright.cpu / totals.least.cpu;
}
BENCHMARK(BM_LoadSaveAgainstPlain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (totals.least.real > 0 && totals.least.cpu > 0) {
    std::printf(
        "load + save against a read + replace of the file: %.2f times (real time), "
        "%.2f times (CPU time)\n",
        totals.romwright.real / totals.least.real, totals.romwright.cpu / totals.least.cpu);
  }
  return 0;
}

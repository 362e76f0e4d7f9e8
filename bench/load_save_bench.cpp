// Load and save of a sample ROM, beside a plain read and write of the same
// file, and how the two compare.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/files.h"
#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tools/sample/sample.h"

namespace {

// Construction writes the sample ROM to disk. The directory has to exist first, because
// replaceFile writes a temporary file beside its target before renaming it.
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

// The static is built on the first call, so one file serves every benchmark. Each of them calls
// this before its timed loop, which keeps building the ROM out of the figures.
const SampleFile& sampleFile() {
  static SampleFile file;
  return file;
}

void plainReadWrite(const SampleFile& file) {
  std::ifstream in(file.path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string data = bytes.str();
  // Opening with trunc empties the same file that was just read, so the whole content must already
  // be in data by now.
  std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  benchmark::DoNotOptimize(data.data());
}

// The whole load: the tables made, the file read and decoded, and the
// tables given back.
void loadRom(const SampleFile& file) {
  auto gd = std::make_unique<GameData>();
  gd->startDirectory = file.directory;
  readRomFile(*gd, file.path);
  decodeTables(*gd);
  benchmark::DoNotOptimize(gd->romImage.data());
}

// Takes the same steps as loadRom but hands the tables to the caller, so that saves can be timed
// without a load before each one.
std::unique_ptr<GameData> loadedSample(const SampleFile& file) {
  auto gd = std::make_unique<GameData>();
  gd->startDirectory = file.directory;
  readRomFile(*gd, file.path);
  decodeTables(*gd);
  return gd;
}

void BM_PlainReadWrite(benchmark::State& state) {
  const SampleFile& file = sampleFile();
  for (auto _ : state) plainReadWrite(file);
}
BENCHMARK(BM_PlainReadWrite)->Unit(benchmark::kMillisecond);

void BM_LoadRom(benchmark::State& state) {
  const SampleFile& file = sampleFile();
  for (auto _ : state) loadRom(file);
}
BENCHMARK(BM_LoadRom)->Unit(benchmark::kMillisecond);

void BM_SaveRom(benchmark::State& state) {
  const SampleFile& file = sampleFile();
  std::unique_ptr<GameData> gd = loadedSample(file);
  for (auto _ : state) {
    saveRom(*gd, file.path);
    benchmark::DoNotOptimize(gd->romImage.data());
  }
}
BENCHMARK(BM_SaveRom)->Unit(benchmark::kMillisecond);

// Real and CPU time of this thread, in milliseconds.
struct Stamp {
  double real;
  double cpu;
};

Stamp now() {
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  // The steady clock's starting point is arbitrary, so only the difference of two stamps means
  // anything.
  const double real =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  // Both parts become milliseconds: 2 s and 500000000 ns give 2000 + 500 = 2500.
  return {real, cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6};
}

struct Totals {
  Stamp plain{0, 0};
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

// The plain pair, a load and a save in turn in every iteration, so that a
// busy machine slows all three alike.
void BM_LoadSaveAgainstPlain(benchmark::State& state) {
  const SampleFile& file = sampleFile();
  std::unique_ptr<GameData> gd = loadedSample(file);
  for (auto _ : state) {
    Stamp start = now();
    plainReadWrite(file);
    add(totals.plain, start);
    // A fresh stamp keeps the plain pair out of the second total.
    start = now();
    loadRom(file);
    saveRom(*gd, file.path);
    add(totals.romwright, start);
  }
  // A ratio of sums, not a mean of ratios: 50 ms against 20 ms gives 2.5.
  state.counters["real_ratio"] = totals.romwright.real / totals.plain.real;
  state.counters["cpu_ratio"] = totals.romwright.cpu / totals.plain.cpu;
}
BENCHMARK(BM_LoadSaveAgainstPlain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The totals stay zero when a filter leaves the comparison out, and then no summary is printed.
  if (totals.plain.real > 0 && totals.plain.cpu > 0) {
    std::printf(
        "load + save against a plain read + write of the file: %.2f times (real time), "
        "%.2f times (CPU time)\n",
        totals.romwright.real / totals.plain.real, totals.romwright.cpu / totals.plain.cpu);
  }
  return 0;
}

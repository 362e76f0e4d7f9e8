/*
 * Builds one sample game on the first call, then hands out that same mutable object; also pairs
 * two clock readings.
 */
#include "bench/bench_support.h"

#include <time.h>

#include <chrono>
#include <memory>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tools/sample/sample.h"

GameData& benchSample() {
  static const std::unique_ptr<GameData> gd = [] {
    auto data = std::make_unique<GameData>();
    data->romImage = buildSampleRom(false);
    data->startDirectory = ROMWRIGHT_SOURCE_DIR;  // for config/font.dat
    // Runs last because it needs the image and folder set above.
    decodeTables(*data);
    return data;
  }();
  return *gd;
}

Stamp now() {
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  const double real =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  // For CPU time, 2 s and 500000 ns give 2000.5.
  return {real, cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6};
}

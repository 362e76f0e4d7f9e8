// A move in the list of "Edit Maps" against one in the list of "Edit
// Weapons": each editor runs on the sample over a script of list keys, and
// the work of a key is the time from the read of that key to the next read,
// when the editor has handled the key and drawn its screen again.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "editors/field/maps_editor.h"
#include "editors/items/weapons_editor.h"
#include "ui/platform/headless.h"

namespace {

struct KeyTimes {
  double real = 0;
  double cpu = 0;
  size_t keys = 0;
};

// Takes the time at every key read; from the second read on, the time since
// the read before is the work of the key that read gave.
class TimedKeys : public HeadlessBackend {
 public:
  TimedKeys(std::vector<ScriptToken> script, KeyTimes& times)
      : HeadlessBackend(std::move(script)), times_(times) {
    keyWhenSpent = KeyEvent{KEY_ESC, false};
  }
  KeyEvent readKey() override {
    stamp();
    return HeadlessBackend::readKey();
  }
  std::optional<KeyEvent> pollKey(double maxWaitSeconds) override {
    if (!nextIsTick()) stamp();
    return HeadlessBackend::pollKey(maxWaitSeconds);
  }

 private:
  void stamp() {
    const Stamp at = now();
    if (last_) {
      times_.real += at.real - last_->real;
      times_.cpu += at.cpu - last_->cpu;
      ++times_.keys;
    }
    last_ = at;
  }
  KeyTimes& times_;
  std::optional<Stamp> last_;
};

// Runs the editor over the list keys, then Esc; adds the work of the list
// keys to times.
void runListKeys(GameData& gd, void (*edit)(GameData&), const std::string& keys, KeyTimes& times) {
  std::vector<ScriptToken> script;
  std::string error;
  if (!parseKeyScript(keys + " Esc", script, error)) std::abort();
  installBackend(std::make_unique<TimedKeys>(std::move(script), times));
  edit(gd);
  installBackend(std::make_unique<HeadlessBackend>(std::vector<ScriptToken>{}));
}

// Down through every map and back up; down and up the weapons four times,
// about as many keys.
const char* const MAPS_KEYS = "Down*383 Up*383";
const char* const WEAPONS_KEYS = "Down*94 Up*94 Down*94 Up*94 Down*94 Up*94 Down*94 Up*94";

// The two editors in turn, so that a busy machine slows both alike.
void BM_MapsListKeyAgainstWeaponsListKey(benchmark::State& state) {
  GameData& gd = benchSample();
  KeyTimes maps, weapons;
  for (auto _ : state) {
    runListKeys(gd, editMaps, MAPS_KEYS, maps);
    runListKeys(gd, editWeapons, WEAPONS_KEYS, weapons);
  }
  const double mapsCpu = maps.cpu / maps.keys, weaponsCpu = weapons.cpu / weapons.keys;
  const double mapsReal = maps.real / maps.keys, weaponsReal = weapons.real / weapons.keys;
  state.counters["maps_key_cpu_ms"] = mapsCpu;
  state.counters["weapons_key_cpu_ms"] = weaponsCpu;
  state.counters["cpu_ratio"] = mapsCpu / weaponsCpu;
  state.counters["real_ratio"] = mapsReal / weaponsReal;
  std::printf(
      "maps list key against a weapons list key: %.2f times (CPU time), %.2f times "
      "(real time)\n",
      mapsCpu / weaponsCpu, mapsReal / weaponsReal);
  std::fflush(stdout);
}
BENCHMARK(BM_MapsListKeyAgainstWeaponsListKey)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

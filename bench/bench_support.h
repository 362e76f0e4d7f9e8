// What the benchmarks share: the sample's tables, and the real and CPU time
// of the running thread.
#pragma once

struct GameData;

// The sample ROM's tables, decoded once with the source tree's character
// map.
GameData& benchSample();

// Real and CPU time of this thread, in milliseconds.
struct Stamp {
  double real;
  double cpu;
};

Stamp now();

// The sample ROM: a consistent image built from sample tables by the
// project's own writers, so that a load then a save with no edit gives back
// every byte.
#pragma once

#include <string>

struct GameData;

// Fills a fresh GameData with the sample tables and its image with the
// regions that no writer writes (the game font, for one), then encodes every
// table into the image.
void buildSampleData(GameData& gd);

// The sample ROM file's bytes: 1,049,088 bytes, or 1,048,576 without the
// copier header.
std::string buildSampleRom(bool headerless);

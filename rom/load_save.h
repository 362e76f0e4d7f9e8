// The two sequences that connect the ROM file with the game tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct GameData;

// The outcome of reading the file itself, before any table is decoded.
enum class RomFileStatus { Ok, AccessError, Empty, SizeError };

// The message the load prints for a refused file ("" for Ok).
const char* romFileStatusMessage(RomFileStatus status);

// Reads the file named by path into gd.romImage with the size checks and
// the header rule (load steps 1 to 5). The tables are not touched.
RomFileStatus readRomFile(GameData& gd, const std::string& path);

// Where the load's progress goes: a text, and whether it ends its line.
using ProgressText = void (*)(const std::string& text, bool endLine);

// Computes eventPatchFlag and runs every step of the load table. With a
// progress function each step leaves its progress line there ("DONE" ends
// it). The label files are read from gd.startDirectory. A step that sets
// gd.loadStopMessage ends the table there, its line left unfinished.
void decodeTables(GameData& gd, ProgressText progress = nullptr);

// Runs every step of the save table, encoding every table into romImage.
void encodeTables(GameData& gd);

// The file's bytes for the image: without the 512 header bytes when they
// were added at load.
std::string romFileBytes(const GameData& gd);
// The same bytes, in place.
std::string_view romFileView(const GameData& gd);

// A packer's report that its list does not fit: the message (game text)
// joins gd.saveErrors and the save fails.
void reportSaveError(GameData& gd, const std::string& message);

// encodeTables, then, unless saveFailed is set, replaces the file's contents
// with the image. A file that cannot be written sets saveFailed and stays
// as it was.
void saveRom(GameData& gd, const std::string& path);

// One step of the load table: its progress text (null for a step that
// prints none), the work, and whether the directory remembered before the
// table runs is restored right after it.
struct LoadStep {
  const char* progress;
  void (*work)(GameData& gd);
  bool restoresDirectory = false;
};

// One step of the save table.
struct SaveStep {
  void (*work)(GameData& gd);
};

const std::vector<LoadStep>& loadSteps();
const std::vector<SaveStep>& saveSteps();

// Checking a writer that must refuse what it was given.
#pragma once

#include <string>

struct GameData;

// Runs the writer, which must fail the save: one save error, the message
// (ASCII), and the image exactly as it was.
void expectRefusedWrite(GameData& gd, void (*writer)(GameData& gd), const std::string& message);

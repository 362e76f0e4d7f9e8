/*
 * Edits a table of solobattle records through two menus and pop-up pickers. editSolobattles builds
 * the menus and the formation texts once, then redraws the rows from the record under the list
 * pointer after each key; Enter passes that record by reference to editSolobattle, whose picks
 * write into it directly. The formation texts must be built before the first redraw, which pads to
 * their width.
 */
#include "editors/battle/solobattles_editor.h"

#include <algorithm>
#include <optional>
#include <string>

#include "editors/battle/battle_forms.h"
#include "editors/forms.h"
#include "rom/battles.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/list_menu.h"

namespace {

// The labels in fillRows are 11 characters long each, so a picker at column 26 (15 + 11) opens
// over a row's value.
constexpr int32_t ROWS_X = 15;
constexpr int32_t PICKER_X = 26;

enum Row : uint32_t { ROW_FORMATION = 1, ROW_ACTOR, ROW_NON_SOLO };

struct SolobattlesEditor {
  ListMenu list;
  ListMenu rows;
  StringList formationEntries;  // i, " - " and the summary of formation i
  size_t formationWidth = 0;    // the longest of them
};

// The summary of formation word w (formation w + 1); a word past the table
// names no formation.
std::string summaryOfWord(const GameData& gd, uint32_t word) {
  if (word >= FORMATION_COUNT) return "";
  return formationSummaryText(gd, gd.formationTable[word + 1]);
}

// Words count from 0 and the shown numbers from 1: word 0 reads "1 - " and its summary. A word
// past the table keeps its number with nothing after it.
std::string formationEntry(const GameData& gd, uint32_t word) {
  return toGameText(gd, std::to_string(word + 1) + " - ") + summaryOfWord(gd, word);
}

// The padded rows keep their width whichever record is shown, and the non-solo row reads gd rather
// than the record.
void fillRows(const GameData& gd, SolobattlesEditor& ed, const SolobattleRecord& record) {
  const auto set = [&](uint32_t row, const char* label, const std::string& value) {
    setMenuItem(gd, ed.rows, row, toGameText(gd, label) + value, COLOUR_WHITE);
  };
  set(ROW_FORMATION, "Formation: ",
      padWithGameSpaces(gd, formationEntry(gd, record.formation), ed.formationWidth));
  set(ROW_ACTOR, "Actor:     ", listGet(gd.actorLabels, record.actor));
  set(ROW_NON_SOLO, "Non-solo:  ",
      padWithGameSpaces(gd, listGet(gd.actorLabels, gd.nonSoloActor), listLongest(gd.actorLabels)));
  drawListMenu(gd, ed.rows);
}

// Picks an actor on the row's line; only a choice changes the byte.
void pickActor(const GameData& gd, uint32_t row, uint8_t& actor) {
  StringList actors;
  for (uint32_t a = 1; a <= ACTOR_COUNT; ++a) listAppend(actors, listGet(gd.actorLabels, a));
  const std::optional<uint32_t> chosen =
      chooseEntry(gd, PICKER_X, static_cast<int32_t>(row) - 1, actors, actor);
  if (chosen) actor = static_cast<uint8_t>(*chosen);
}

void editSolobattle(GameData& gd, SolobattlesEditor& ed, SolobattleRecord& record) {
  for (;;) {
    fillRows(gd, ed, record);
    runListMenu(gd, ed.rows);
    if (ed.rows.result != 0) return;
    switch (ed.rows.selected) {
      case ROW_FORMATION: {
        // A word that names no formation stays unless one is picked.
        const std::optional<uint32_t> chosen =
            chooseEntry(gd, PICKER_X, 0, ed.formationEntries, record.formation + 1);
        // Positions count from 1 and words from 0: picking entry 5 stores 4.
        if (chosen) record.formation = *chosen - 1;
        break;
      }
      case ROW_ACTOR:
        pickActor(gd, ROW_ACTOR, record.actor);
        break;
      case ROW_NON_SOLO:
        pickActor(gd, ROW_NON_SOLO, gd.nonSoloActor);
        break;
      default:
        break;
    }
  }
}

}  // namespace

void editSolobattles(GameData& gd) {
  SolobattlesEditor ed;
  initListMenu(gd, ed.list, 0, 0);
  for (int n = 1; n <= SOLOBATTLE_COUNT; ++n) {
    addMenuItem(gd, ed.list,
                toGameText(gd, "Solobattle " + padText(std::to_string(n), 2, 255, " ")),
                COLOUR_WHITE);
  }
  initListMenu(gd, ed.rows, ROWS_X, 0);
  for (uint32_t w = 0; w < FORMATION_COUNT; ++w) {
    const std::string entry = formationEntry(gd, w);
    ed.formationWidth = std::max(ed.formationWidth, entry.size());
    listAppend(ed.formationEntries, entry);
  }
  clearWindow();
  for (;;) {
    // The table is read from index 1, so the clamp keeps a selection of 0 or past the end inside
    // it.
    const int n = static_cast<int>(std::clamp<uint32_t>(ed.list.selected, 1, SOLOBATTLE_COUNT));
    fillRows(gd, ed, gd.solobattleTable[n]);
    if (stepListMenu(gd, ed.list) == 0) continue;
    if (ed.list.result != 0) break;
    editSolobattle(gd, ed, gd.solobattleTable[n]);
  }
  freeListMenu(gd, ed.rows);
  freeListMenu(gd, ed.list);
}

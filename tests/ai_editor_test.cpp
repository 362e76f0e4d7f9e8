// The monster AI editor, driven by key scripts over the loaded sample ROM:
// a view at (46, 0) pointed at a monster's AI, as the monsters editor holds
// it, edited with editAi; the test reads the screen the user sees when
// leaving and compares the saved image with the loaded one byte for byte.
#include "editors/battle/ai_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/monsters.h"
#include "tests/editor_test_support.h"

namespace {

constexpr uint8_t VIEW_X = 46;
constexpr uint8_t VIEW_Y = 0;

// What the in-process runs edit: the AI and bank a view is pointed at, and
// the number it ended on.
struct Target {
  uint32_t aiNumber = 0;
  uint8_t scriptBank2 = 0;
  uint32_t endedOn = 0;
};
Target target;

void editTargetAi(GameData& gd) {
  AiView view;
  initAiView(gd, view, VIEW_X, VIEW_Y);
  setAiViewTarget(gd, view, target.aiNumber, target.scriptBank2);
  drawAiView(gd, view);
  editAi(gd, view);
  target.endedOn = view.aiNumber;
}

// Monster m's AI, as the monsters editor points its view at it.
void aimAtMonster(const GameData& gd, int m) {
  target.aiNumber = gd.monsterTable[m].ai + 1u;
  target.scriptBank2 = gd.monsterTable[m].scriptBank2;
}

EditorRun runAi(GameData& gd, const std::string& keys, const std::string& leave = "Esc") {
  return runEditor(gd, editTargetAi, keys, leave);
}

TEST(AiEditor, SampleMonsterOneIsWhatTheCasesExpect) {
  GameData gd;
  loadSample(gd);
  EXPECT_EQ(gd.monsterTable[1].ai, 9);
  EXPECT_EQ(gd.monsterTable[1].scriptBank2, 0);
  EXPECT_EQ(gd.aiLineSets[10], std::string("\x1E", 1));
  EXPECT_EQ(gd.aiLineScripts[10], std::string("\x32", 1));
}

TEST(AiEditor, ViewShowsTheLinesConditionsAndScript) {
  GameData gd;
  loadSample(gd);
  aimAtMonster(gd, 1);
  EditorRun run = runAi(gd, "");
  expectCells(run.screen, run.colours,
              {{1, 47, "Index: 10"},
               {4, 47, "31"},
               {4, 51, "IF condition flag is  20"},
               {11, 47, "Script: 51"},
               {14, 47, "Use Spell153"},
               {15, 47, "-- END SCRIPT --"}});
  EXPECT_TRUE(run.changes.empty());
  EXPECT_EQ(target.endedOn, 10u);
}

}  // namespace

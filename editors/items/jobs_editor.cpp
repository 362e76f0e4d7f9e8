/*
 * Lets the user edit job names, spell set links and the shared kind names, and writes them into
 * gd. editJobs loads the pane from the job under the pointer on each pass of its loop.
 * editSpellSetLinks changes only that pane, so storeSpellSetLinks has to run before the next pass,
 * or the reload drops the picks. The pane holds each link as the record's byte plus 1, and the
 * load, store and label code all rely on that shift.
 */
#include "editors/items/jobs_editor.h"

#include <algorithm>
#include <string>

#include "editors/items/sub_forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/text_fields.h"

namespace {

constexpr uint32_t KIND_COUNT = 3;
// Serves twice: as the pane's top row in the jobs editor, and as the distance from the pane's top
// to its link rows. The links therefore start at row 3 + 3 = 6, which has to equal KIND_NAMES_ROW
// for the kind names to line up with them.
constexpr uint8_t LINKS_ROW = 3;
constexpr uint8_t KIND_NAMES_ROW = 6;
constexpr size_t SHORTEST_LINK_COLUMN = 6;

// The kinds' names and their widths in the ROM.
std::string GameData::*const KIND_NAMES[KIND_COUNT] = {
    &GameData::whiteKindName, &GameData::blackKindName, &GameData::callKindName};
constexpr uint8_t KIND_NAME_WIDTHS[KIND_COUNT] = {WHITE_KIND_NAME_WIDTH, BLACK_KIND_NAME_WIDTH,
                                                  CALL_KIND_NAME_WIDTH};

// The values are the item positions in the full job menu, so its selected item can be used as an
// action directly.
enum Action : uint32_t { ACTION_NAME = 1, ACTION_LINKS, ACTION_KIND_NAMES };

bool isJobNumber(uint32_t n) {
  return n >= 1 && n <= JOB_COUNT;
}

bool hasStoredNameAndMenuLinks(uint32_t n) {
  return n >= 1 && n <= NAMED_JOB_COUNT;
}

// Link menu item i (1 to 6) is kind (i - 1) / 2; odd items are combat
// links, even ones menu links.
uint32_t linkIndexOfItem(uint32_t i) {
  // Item 3 gives kind 1 and, being odd, index 1 (black combat); item 4 gives kind 1 and index 3 +
  // 1 = 4 (black menu).
  const uint32_t kind = (i - 1) / 2;
  return i % 2 == 1 ? kind : KIND_COUNT + kind;
}

uint32_t longestSetLabel(const GameData& gd) {
  return listLongest(gd.spellSetLabels);
}

// The label of the set a link names, or nothing.
std::string linkLabel(const GameData& gd, uint8_t link) {
  // Takes the pane's + 1 off again: link 3 asks for byte 2, and link 0 wraps to 255.
  const unsigned set = spellSetNumberOfLink(static_cast<uint8_t>(link - 1));
  return set != 0 ? listGet(gd.spellSetLabels, set) : std::string();
}

// Entry 1 is "none", so set k stands at entry k + 1, one above its link value.
StringList linkChoices(const GameData& gd) {
  StringList choices;
  listAppend(choices, toGameText(gd, "-- none --"));
  for (uint32_t k = 1; k <= SPELL_SET_COUNT; ++k)
    listAppend(choices, listGet(gd.spellSetLabels, k));
  return choices;
}

}  // namespace

void initSpellSetLinksPane(const GameData& gd, SpellSetLinksPane& pane, uint8_t x, uint8_t y) {
  pane = SpellSetLinksPane{};
  pane.x = x;
  pane.y = y;
  initListMenu(gd, pane.linkMenu, x + 9, y + LINKS_ROW);
  pane.linkMenu.columns = 2;
}

void loadSpellSetLinks(const GameData& gd, SpellSetLinksPane& pane, uint32_t job) {
  if (!isJobNumber(job)) return;
  const JobRecord& record = gd.jobTable[job];
  // The order has to match linkIndexOfItem and the array in storeSpellSetLinks: three combat sets,
  // then three menu sets.
  const uint8_t fields[SPELL_SET_LINK_COUNT] = {record.whiteCombatSet, record.blackCombatSet,
                                                record.callCombatSet,  record.whiteMenuSet,
                                                record.blackMenuSet,   record.callMenuSet};
  // The cast wraps on purpose: a field of 255 becomes link 0, and a field of 0 becomes link 1.
  for (uint32_t k = 0; k < SPELL_SET_LINK_COUNT; ++k) {
    pane.links[k] = static_cast<uint8_t>(fields[k] + 1);
  }
  pane.menuUnavailable = hasStoredNameAndMenuLinks(job) ? 0 : 255;
}

void storeSpellSetLinks(GameData& gd, const SpellSetLinksPane& pane, uint32_t job) {
  if (!isJobNumber(job)) return;
  JobRecord& record = gd.jobTable[job];
  uint8_t* fields[SPELL_SET_LINK_COUNT] = {&record.whiteCombatSet, &record.blackCombatSet,
                                           &record.callCombatSet,  &record.whiteMenuSet,
                                           &record.blackMenuSet,   &record.callMenuSet};
  // The exact inverse of the load, so an untouched link writes back the byte it came from; link 0
  // wraps to 255.
  for (uint32_t k = 0; k < SPELL_SET_LINK_COUNT; ++k) {
    *fields[k] = static_cast<uint8_t>(pane.links[k] - 1);
  }
}

void drawSpellSetLinksPane(const GameData& gd, SpellSetLinksPane& pane) {
  const uint32_t longest = longestSetLabel(gd);
  // The headings need at least 6 cells, the length of "Combat", even when all set labels are
  // shorter.
  const uint32_t column = std::max<uint32_t>(SHORTEST_LINK_COLUMN, longest);
  const int x = pane.x;
  const int y = pane.y;
  drawFrame(gd, pane.x, static_cast<uint8_t>(y + LINKS_ROW), 7, KIND_COUNT);
  const char* const labels[KIND_COUNT] = {"White: ", "Black: ", "Call:  "};
  for (uint32_t k = 0; k < KIND_COUNT; ++k) {
    drawText(gd, toGameText(gd, labels[k]), x + 1, y + 4 + static_cast<int>(k), COLOUR_WHITE);
  }
  for (uint32_t i = 1; i <= SPELL_SET_LINK_COUNT; ++i) {
    const bool unavailable = i % 2 == 0 && pane.menuUnavailable == 255;
    const std::string text =
        unavailable ? toGameText(gd, "-N/A-") : linkLabel(gd, pane.links[linkIndexOfItem(i)]);
    setMenuItem(gd, pane.linkMenu, i, padWithGameSpaces(gd, text, longest), COLOUR_WHITE);
  }
  // The headings stand over the link menu's two columns, which the
  // window's edge may cut shorter than the labels.
  const uint32_t shownColumn = (uint32_t{measureMenuWidth(gd, pane.linkMenu)} + 2) / 2 - 2;
  // With labels of 8 cells, a menu width of 18 gives (18 + 2) / 2 - 2 = 8, so nothing is cut and
  // the column width is used. A width of 14 gives 6, and the headings shrink to match.
  const uint32_t heading = shownColumn < longest ? shownColumn : column;
  drawFrame(gd, static_cast<uint8_t>(x + 9), pane.y, static_cast<uint8_t>(2 * heading + 2), 1);
  drawText(gd, toGameText(gd, "Combat"), x + 10, y + 1, COLOUR_WHITE);
  drawText(gd, toGameText(gd, "Menu"), x + static_cast<int>(heading) + 12, y + 1, COLOUR_WHITE);
  drawListMenu(gd, pane.linkMenu);
}

void editSpellSetLinks(const GameData& gd, SpellSetLinksPane& pane) {
  const StringList choices = linkChoices(gd);
  for (;;) {
    drawSpellSetLinksPane(gd, pane);
    runListMenu(gd, pane.linkMenu);
    if (pane.linkMenu.result != 0) return;
    const uint32_t i = pane.linkMenu.selected;
    if (i < 1 || i > SPELL_SET_LINK_COUNT) continue;
    const bool combat = i % 2 == 1;
    // The pointer can still reach the "-N/A-" items, so Enter on one is ignored here.
    if (!combat && pane.menuUnavailable != 0) continue;
    // The chooser's frame stands one cell left of the link it edits.
    const int32_t x = getMenuPointerColumn(gd, pane.linkMenu, 0);
    // Two items share a row: items 5 and 6 both give row offset 2.
    const int32_t y = pane.y + LINKS_ROW + static_cast<int32_t>(i - 1) / 2;
    uint8_t& link = pane.links[linkIndexOfItem(i)];
    // Choice k + 1 is set k. A link naming no set starts the chooser on the
    // nearest choice and stays unless the user takes one.
    const uint32_t start = uint32_t{link} + 1;
    const uint32_t chosen = pickListEntry(gd, x, y, choices, start, listCount(choices));
    // Taking the entry already set counts as no change, so it doesn't copy the combat link to the
    // menu link either.
    if (chosen == start) continue;
    link = static_cast<uint8_t>(chosen - 1);
    // A combat pick sets the kind's menu link as well.
    if (combat) pane.links[KIND_COUNT + (i - 1) / 2] = link;
  }
}

namespace {

struct JobsEditor {
  ListMenu jobList;
  ListMenu menu;       // for jobs 1 to 14
  ListMenu extraMenu;  // for jobs 15 and 16: no name to edit
  TextField nameField;
  SpellSetLinksPane links;
  ListMenu kindNames;
  TextField kindNameField;
  uint8_t x = 0;  // the column of the name field, the pane and the kind names
};

std::string kindNameItem(const GameData& gd, uint32_t k) {
  return gd.*KIND_NAMES[k - 1] + toGameText(gd, ": ");
}

void initJobsEditor(const GameData& gd, JobsEditor& ed) {
  initRecordList(gd, ed.jobList, gd.jobTable, JOB_COUNT, 0, 0);
  uint32_t longest = 0;
  for (uint32_t n = 1; n <= JOB_COUNT; ++n) {
    longest = std::max<uint32_t>(longest, static_cast<uint32_t>(gd.jobTable[n].name.size()));
  }
  // Leaves two cells beside the longest job name, so 8 letters give column 10; the limit of 40
  // keeps long names from pushing the pane further right.
  ed.x = static_cast<uint8_t>(std::min<uint32_t>(longest + 2, 40));
  initFormMenu(gd, ed.menu, {"Edit name", "Edit spell set links", "Edit spell set names"});
  initFormMenu(gd, ed.extraMenu, {"Edit spell set links", "Edit spell set names"});
  initTextField(gd, ed.nameField, ed.x, 0, JOB_NAME_WIDTH);
  initSpellSetLinksPane(gd, ed.links, ed.x, LINKS_ROW);
  initListMenu(gd, ed.kindNames, ed.x, KIND_NAMES_ROW);
  for (uint32_t k = 1; k <= KIND_COUNT; ++k)
    addMenuItem(gd, ed.kindNames, kindNameItem(gd, k), COLOUR_WHITE);
}

// The menu's choice as an action: the extra jobs' menu has no "Edit name".
uint32_t runJobMenu(const GameData& gd, JobsEditor& ed, uint32_t n) {
  ListMenu& menu = hasStoredNameAndMenuLinks(n) ? ed.menu : ed.extraMenu;
  runListMenu(gd, menu);
  if (menu.result != 0) return 0;
  // The extra menu starts one action later: its item 1 becomes ACTION_LINKS (2) and its item 2
  // ACTION_KIND_NAMES (3).
  return hasStoredNameAndMenuLinks(n) ? menu.selected : menu.selected + 1;
}

void editJobName(GameData& gd, JobsEditor& ed, uint32_t n) {
  JobRecord& job = gd.jobTable[n];
  setTextFieldText(gd, ed.nameField, job.name);
  runTextField(gd, ed.nameField);
  // Pads the typed text to the full width, then updates the list item, which holds its own text
  // and would otherwise keep showing the old name.
  job.name = padWithGameSpaces(gd, ed.nameField.buffer, JOB_NAME_WIDTH);
  setMenuItem(gd, ed.jobList, n, job.name, COLOUR_WHITE);
  drawListMenu(gd, ed.jobList);
}

void editKindNames(GameData& gd, JobsEditor& ed) {
  runListMenu(gd, ed.kindNames);
  if (ed.kindNames.result != 0) return;
  const uint32_t k = ed.kindNames.selected;
  if (k < 1 || k > KIND_COUNT) return;
  std::string& name = gd.*KIND_NAMES[k - 1];
  // Set up anew for each edit because row and width depend on the kind; kind 2 is edited on row 7,
  // over its own list item.
  initTextField(gd, ed.kindNameField, ed.x, static_cast<uint8_t>(KIND_NAMES_ROW + k - 1),
                KIND_NAME_WIDTHS[k - 1]);
  setTextFieldText(gd, ed.kindNameField, name);
  runTextField(gd, ed.kindNameField);
  name = padWithGameSpaces(gd, ed.kindNameField.buffer, KIND_NAME_WIDTHS[k - 1]);
  setMenuItem(gd, ed.kindNames, k, kindNameItem(gd, k), COLOUR_WHITE);
}

void freeJobsEditor(const GameData& gd, JobsEditor& ed) {
  for (ListMenu* menu : {&ed.jobList, &ed.menu, &ed.extraMenu, &ed.links.linkMenu, &ed.kindNames}) {
    freeListMenu(gd, *menu);
  }
}

}  // namespace

void editJobs(GameData& gd) {
  JobsEditor ed;
  initJobsEditor(gd, ed);
  clearWindow();
  for (;;) {
    // Read before the list is stepped, so the actions below work on the job whose links the pane
    // has loaded.
    const uint32_t n = ed.jobList.selected;
    if (isJobNumber(n)) {
      setTextFieldText(gd, ed.nameField, gd.jobTable[n].name);
      drawTextField(gd, ed.nameField);
      loadSpellSetLinks(gd, ed.links, n);
    }
    drawSpellSetLinksPane(gd, ed.links);
    // The kinds' own names cover the pane's row labels.
    drawListMenu(gd, ed.kindNames);
    // Any result but 255 starts another pass, which redraws the name and links for the job now
    // under the pointer.
    if (stepListMenu(gd, ed.jobList) != 255) continue;
    if (ed.jobList.result != 0) break;
    if (!isJobNumber(n)) continue;
    switch (runJobMenu(gd, ed, n)) {
      case ACTION_NAME:
        editJobName(gd, ed, n);
        break;
      case ACTION_LINKS:
        editSpellSetLinks(gd, ed.links);
        storeSpellSetLinks(gd, ed.links, n);
        break;
      case ACTION_KIND_NAMES:
        editKindNames(gd, ed);
        break;
      default:
        break;
    }
  }
  freeJobsEditor(gd, ed);
}

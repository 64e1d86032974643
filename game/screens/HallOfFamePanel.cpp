// SPDX-License-Identifier: MIT
#include "game/screens/HallOfFamePanel.h"

#include <string>
#include <vector>

#include "game/state/HallOfFame.h"
#include "game/scene/ListPanel.h"

namespace {
constexpr const char* kTitle = "ランキング";
constexpr const char* kEmpty = "まだ記録はない。闇を歩き、生き延びよ。";
constexpr const char* kLatestMark = "（今回）";
// Rank and days right-aligned, then job, level, fragments, how it ended, date, mark.
const std::vector<ListPanel::Column> kColumns = {
    {72, true, false},  {150, true, false},  {172, false, true},  {316, false, false},
    {392, false, false}, {506, false, true}, {748, false, false}, {866, false, false},
};
constexpr size_t kDateColumn = 6;
}  // namespace

std::shared_ptr<ListPanel> HallOfFamePanel::create(bool markLatest, std::function<void()> onClose) {
  const std::vector<HallOfFame::Entry> ranked = HallOfFame::ranked();
  // Reads the newest record as the one whose order is size - 1: with 12 records that is order 11.
  // With no records it comes to -1, which matches the "mark nothing" value.
  const int latest = markLatest ? static_cast<int>(ranked.size()) - 1 : -1;
  std::vector<ListPanel::Line> lines;
  bool latestShown = false;
  auto row = [](int rank, const HallOfFame::Entry& e, bool marked) {
    std::vector<std::string> cells = HallOfFame::cells(rank, e);
    // The resize also cuts longer rows to seven cells, so a mark pushed next is the eighth cell
    // and falls in the last column.
    cells.resize(kDateColumn + 1);  // a hand-edited row with no date keeps the mark in its column
    if (marked && rank > 0) cells.push_back(kLatestMark);
    return ListPanel::Line{"", marked, std::move(cells)};
  };
  for (size_t i = 0; i < ranked.size() && i < HallOfFame::kShown; ++i) {
    const bool marked = ranked[i].order == latest;
    latestShown = latestShown || marked;
    lines.push_back(row(static_cast<int>(i) + 1, ranked[i], marked));
  }
  // Reached when the newest run ranks below the shown rows. Rank 0 tells row() to leave out the
  // mark text; the line is still flagged as marked.
  if (latest >= 0 && !latestShown) {
    for (const auto& e : ranked) {
      if (e.order == latest) lines.push_back(row(0, e, true));
    }
  }
  return ListPanel::create(kTitle, std::move(lines), kEmpty, false, std::move(onClose), kColumns);
}

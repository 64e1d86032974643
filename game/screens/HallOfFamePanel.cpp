#include "game/screens/HallOfFamePanel.h"

#include <string>
#include <vector>

#include "game/state/HallOfFame.h"
#include "game/scene/ListPanel.h"

namespace {
constexpr const char* kTitle = "ランキング";
constexpr const char* kEmpty = "まだ記録はない。闇を歩き、生き延びよ。";
constexpr const char* kLatestMark = "（今回）";
}  // namespace

std::shared_ptr<ListPanel> HallOfFamePanel::create(bool markLatest, std::function<void()> onClose) {
  const std::vector<HallOfFame::Entry> ranked = HallOfFame::ranked();
  const int latest = markLatest ? static_cast<int>(ranked.size()) - 1 : -1;
  std::vector<ListPanel::Line> lines;
  bool latestShown = false;
  for (size_t i = 0; i < ranked.size() && i < HallOfFame::kShown; ++i) {
    const bool marked = ranked[i].order == latest;
    latestShown = latestShown || marked;
    lines.push_back({HallOfFame::line(static_cast<int>(i) + 1, ranked[i]) + (marked ? kLatestMark : ""), marked});
  }
  if (latest >= 0 && !latestShown) {
    for (const auto& e : ranked) {
      if (e.order == latest) lines.push_back({HallOfFame::line(0, e), true});
    }
  }
  return ListPanel::create(kTitle, std::move(lines), kEmpty, false, std::move(onClose));
}

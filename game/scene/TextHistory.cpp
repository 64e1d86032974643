// SPDX-License-Identifier: MIT
#include "game/scene/SceneText.h"
#include "game/scene/TextHistory.h"

#include "engine/Preferences.h"
#include "game/scene/GameScene.h"
#include "game/scene/ListPanel.h"

namespace {

// Keeps the shown texts as records in the save and lays them out for reading. remember() trims a
// text and appends it, texts() reads the records back in order, and panel() splits each text into
// lines and pages them.
engine::Preferences& prefs() { return engine::Preferences::shared(); }

// Trailing empty lines are padding, not part of the text.
std::string normalized(std::string text) {
  while (!text.empty() && text.back() == '^') text.pop_back();
  return text;
}
}  // namespace

const engine::TableSpec& TextHistory::table() {
  static const engine::TableSpec spec{"text_history", {{"text", engine::ColumnType::Text}}, kKept};
  return spec;
}

void TextHistory::remember(const std::string& text) {
  const std::string t = normalized(text);
  if (t.empty()) return;
  const auto& rows = prefs().records(table());
  if (!rows.empty()) {
    const auto* last = std::get_if<std::string>(&rows.back().front());
    // Only the newest record is compared, so a text can be stored again once another has come
    // between.
    if (last && *last == t) return;
  }
  prefs().appendRecord(table(), {t});
}

void TextHistory::clear() { prefs().clearRecords(table()); }

std::vector<std::string> TextHistory::texts() {
  std::vector<std::string> out;
  for (const engine::Record& row : prefs().records(table())) {
    // An empty row, or a first field that is not a string, is passed over.
    const auto* t = row.empty() ? nullptr : std::get_if<std::string>(&row.front());
    if (t && !t->empty()) out.push_back(*t);
  }
  return out;
}

std::shared_ptr<ListPanel> TextHistory::panel() {
  std::vector<ListPanel::Line> lines;
  const auto page = static_cast<size_t>(ListPanel::kLinesPerPage);
  for (const std::string& text : texts()) {
    std::vector<ListPanel::Line> own;
    for (const std::string& line : splitText(text))
      if (!line.empty()) own.push_back({line, false});
    // A gap between texts, and no text split over two pages.
    if (lines.size() % page != 0) lines.push_back({"", false});
    // Pads with empty lines to the next page: with 11 lines so far, 2 more would make 13, so the
    // list grows to (11 / 12 + 1) * 12 = 12 and the text starts a new page.
    if (lines.size() % page + own.size() > page) lines.resize((lines.size() / page + 1) * page);
    lines.insert(lines.end(), own.begin(), own.end());
  }
  return ListPanel::create(kTitle, std::move(lines), kEmpty, true, nullptr);
}

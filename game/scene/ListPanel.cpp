// SPDX-License-Identifier: MIT
#include "game/scene/ListPanel.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "game/scene/GameScene.h"
#include "game/scene/Settings.h"

using engine::Label;

namespace {
// Shows lines or table rows a page at a time, rebuilding its whole node tree from stored data.
// create() fills the fields, picks the starting page and draws once; show() hangs the panel on an
// owner and registers it as an overlay. The buttons and the back action lead to turn() or close():
// turn() moves page_ and calls build() again, close() removes the panel and then runs the
// callback. page_ stays between 0 and pageCount() - 1, so the drawing code uses it as an index
// without checking it.
constexpr engine::Color3 kVeilColor{12, 10, 18};
constexpr int kVeilOpacity = 255;  // what is under the panel would read through as clutter
constexpr engine::Color3 kTitleColor{226, 206, 160};
constexpr engine::Color3 kLineColor{222, 222, 222};
constexpr engine::Color3 kMarkedColor{255, 196, 110};
constexpr engine::Color3 kButtonColor{235, 225, 200};
constexpr float kTitleSize = 32;
constexpr float kLineSize = 22;
constexpr float kButtonSize = 26;
constexpr float kTitleY = 548;
constexpr float kFirstLineY = 488;
constexpr float kLineStep = 33;
constexpr float kPageY = 78;
constexpr float kButtonY = 34;
constexpr float kButtonSpread = 200;
constexpr float kWidestLine = 900;  // a longer line is drawn smaller, never past the edges
constexpr int kContentTag = 1;
constexpr float kCellGap = 10;   // between two cells of a row
constexpr float kCellRoom = 60;  // what a right-aligned column's cells take at most

void playSe(const char* file) { settings::playSound(file); }
}  // namespace

std::shared_ptr<ListPanel> ListPanel::create(std::string title, std::vector<Line> lines, std::string emptyText,
                                             bool startAtEnd, std::function<void()> onClose,
                                             std::vector<Column> columns) {
  auto panel = std::make_shared<ListPanel>();
  panel->columns_ = std::move(columns);
  panel->title_ = std::move(title);
  panel->lines_ = std::move(lines);
  panel->emptyText_ = std::move(emptyText);
  panel->onClose_ = std::move(onClose);
  // Comes after lines_ is filled, because pageCount() reads it: 25 lines make 3 pages, so
  // startAtEnd gives page 2.
  panel->page_ = startAtEnd ? panel->pageCount() - 1 : 0;
  panel->build();
  return panel;
}

ListPanel* ListPanel::openOn(engine::Node* owner) {
  // The cast gives null when the child with this tag is of another type, as well as when there is
  // no child.
  return owner ? dynamic_cast<ListPanel*>(owner->getChildByTag(kTag)) : nullptr;
}

ListPanel* ListPanel::show(engine::Node* owner, std::shared_ptr<ListPanel> panel) {
  // Removed without close(), so the old panel's onClose does not run and no sound plays.
  if (ListPanel* old = openOn(owner)) old->removeFromParent();
  ListPanel* shown = owner->addChild(panel, kZ, kTag);
  // On the overlay stack only its own items can be reached, and back closes it.
  std::weak_ptr<ListPanel> weak = panel;
  // The back action holds a weak pointer, so it does not keep the panel alive and does nothing
  // once the panel is gone.
  engine::Director::instance().openOverlay({panel, [weak] {
                                              if (auto p = weak.lock()) p->close();
                                            },
                                            nullptr});
  return shown;
}

int ListPanel::pageCount() const {
  const int n = static_cast<int>(lines_.size());
  // Rounds up: 12 lines give 23 / 12 = 1 page, 13 give 24 / 12 = 2. An empty list still counts as
  // one page, which shows the empty text.
  return std::max(1, (n + kLinesPerPage - 1) / kLinesPerPage);
}

std::vector<std::string> ListPanel::pageLines() const {
  std::vector<std::string> out;
  const size_t first = static_cast<size_t>(page_) * kLinesPerPage;
  for (size_t i = first; i < lines_.size() && i < first + kLinesPerPage; ++i) out.push_back(lines_[i].text);
  return out;
}

void ListPanel::turn(int pages) {
  // A turn past either end is clamped back to the current page, and then there is neither a sound
  // nor a rebuild.
  const int next = std::clamp(page_ + pages, 0, pageCount() - 1);
  if (next == page_) return;
  playSe("se_pera.mp3");
  page_ = next;
  build();
}

void ListPanel::close() {
  if (closed_) return;
  closed_ = true;
  playSe("se_pera.mp3");
  // Moved to a local first, because removeFromParent() may drop the last reference to the panel
  // and its members with it. Nothing after the removal may touch a member.
  auto onClose = std::move(onClose_);
  removeFromParent();
  if (onClose) onClose();
}

void ListPanel::row(engine::Node& content, const std::vector<std::string>& cells, engine::Color3 color, float y) const {
  // Cells beyond the last column are dropped; a row with too few cells leaves the remaining
  // columns blank.
  for (size_t c = 0; c < cells.size() && c < columns_.size(); ++c) {
    const Column& col = columns_[c];
    auto label = Label::createWithTTF(cells[c], kFont, kLineSize);
    label->setColor(color);
    label->setName(col.name ? engine::kNameCellName : engine::kCellName);
    // The anchor is the edge that col.x gives, so a cell scaled down below stays aligned with its
    // column.
    label->setAnchorPoint({col.right ? 1.0f : 0.0f, 0.5f});
    label->setPosition(col.x, y);
    // A cell wider than its column's room (to the next column, or the edge) is drawn
    // smaller, never over its neighbour.
    const float start = col.right ? (c > 0 ? columns_[c - 1].x : 0) : col.x;
    float end = engine::kDesignSize.width - kCellGap;
    // A right-aligned neighbour grows leftwards from its x, so kCellRoom is kept free for it: a
    // left column at 100 before a right one at 400 ends at 340 and has 340 - 100 - 10 = 230 of
    // room.
    if (c + 1 < columns_.size()) end = columns_[c + 1].right ? columns_[c + 1].x - kCellRoom : columns_[c + 1].x;
    // A right-aligned cell is measured back to the previous column's x and ignores end: at 400
    // after a column at 100 it has 400 - 100 - 10 = 290.
    const float room = (col.right ? col.x - start : end - start) - kCellGap;
    const float width = label->contentSize().width;
    // Without the check on room, columns set too close together would give a zero or negative
    // scale.
    if (width > room && room > 0) label->setScale(room / width);
    content.addChild(std::move(label), 1);
  }
}

void ListPanel::build() {
  removeAllChildren();
  const engine::Size size = engine::kDesignSize;
  addChild(engine::LayerColor::create(kVeilColor, kVeilOpacity, size), 0);

  auto content = engine::Layer::create();
  auto text = [&](const std::string& s, float fontSize, engine::Color3 color, float y) {
    auto label = Label::createWithTTF(s, kFont, fontSize);
    label->setColor(color);
    label->setPosition(size.width / 2, y);
    const float width = label->contentSize().width;
    if (width > kWidestLine) label->setScale(kWidestLine / width);
    return content->addChild(std::move(label), 1);
  };
  text(title_, kTitleSize, kTitleColor, kTitleY);
  if (lines_.empty()) text(emptyText_, kLineSize, kLineColor, kFirstLineY);
  const size_t first = static_cast<size_t>(page_) * kLinesPerPage;
  for (size_t i = first; i < lines_.size() && i < first + kLinesPerPage; ++i) {
    // Counted from the page's first line, so each page starts at the top; the twelfth line lands
    // at 488 - 33 * 11 = 125, clear of the page number at 78.
    const float y = kFirstLineY - kLineStep * static_cast<float>(i - first);
    const engine::Color3 color = lines_[i].marked ? kMarkedColor : kLineColor;
    if (!lines_[i].cells.empty()) {
      row(*content, lines_[i].cells, color, y);
      continue;
    }
    // An empty line keeps its place (a gap between two texts) but is not read out.
    if (!lines_[i].text.empty()) text(lines_[i].text, kLineSize, color, y);
  }
  if (pageCount() > 1) {
    text(std::to_string(page_ + 1) + " / " + std::to_string(pageCount()), kLineSize, kLineColor, kPageY);
  }

  auto menu = engine::Menu::create();
  auto button = [&](const char* caption, int tag, float x, std::function<void()> fn) {
    auto label = Label::createWithTTF(caption, kFont, kButtonSize);
    label->setColor(kButtonColor);
    // fn is captured by copy, since the press comes long after button() has returned.
    auto item = engine::MenuItemLabel::create(std::move(label), [fn](engine::MenuItem*) { fn(); });
    item->setPosition(x, kButtonY);
    item->setTag(tag);
    item->setFocusFirst(tag == kCloseTag);  // keyboard and gamepad focus start on the way out
    menu->addItem(std::move(item));
  };
  const float mid = size.width / 2;
  // A turning button exists only where there is a page to turn to, so a single page has just the
  // closing one.
  if (page_ > 0) button("前へ", kPreviousTag, mid - kButtonSpread, [this] { turn(-1); });
  button("閉じる", kCloseTag, mid, [this] { close(); });
  if (page_ + 1 < pageCount()) button("次へ", kNextTag, mid + kButtonSpread, [this] { turn(1); });
  content->addChild(std::move(menu), 2);
  addChild(std::move(content), 1, kContentTag);
}

// SPDX-License-Identifier: MIT
#include "platform/host/ScreenReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/Utf8.h"
#include "game/scene/FrameNodes.h"
#include "game/scene/ScreenNotes.h"
#include "game/text/ImageCaptions.h"
#include "game/text/PictureText.h"
#include "platform/common/TextBoxWords.h"
#include "platform/common/TextWrap.h"
#include "platform/common/Translator.h"
#include "platform/host/TerminalWords.h"

using engine::Label;
using engine::MenuItem;
using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr int kLetters = 26;
// A translated text box is broken into lines no wider than this many columns.
constexpr float kTextColumns = 76;

// The words the player reads: the game's, or their translation.
using Words = std::string (*)(const std::string&);
std::string asWritten(const std::string& s) { return s; }
std::string translated(const std::string& s) { return Translator::shared().text(s); }

// Strips ASCII white space at both ends only. Line breaks inside become spaces, so a caption on
// two lines can be typed, and matched by find(), as one.
std::string trim(const std::string& s) {
  const char* ws = " \t\n\r";
  const auto b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(ws);
  std::string out = s.substr(b, e - b + 1);
  std::replace(out.begin(), out.end(), '\n', ' ');
  return out;
}

// The search starts at the parent, so a menu item does not count as inside itself.
bool insideItem(const Node* n) {
  for (const Node* p = n->parent(); p; p = p->parent())
    if (p->asMenuItem()) return true;
  return false;
}

bool onScreen(Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= engine::kDesignSize.width && p.y <= engine::kDesignSize.height;
}

// Something on its way in or out (a fade in progress) counts as shown even at opacity 0.
bool changing(const Node* n) {
  for (const Node* p = n; p; p = p->parent())
    if (p->numberOfRunningActions() > 0) return true;
  return false;
}

// Counts in letters with no zero digit: 0 is a, 25 is z, 26 is aa, 27 is ab. The -1 does this: 26
// puts down an a, then 26 / 26 - 1 = 0 runs the loop once more and puts another a before it.
std::string letterKey(int index) {
  std::string key;
  do {
    key.insert(key.begin(), static_cast<char>('a' + index % kLetters));
    index = index / kLetters - 1;
  } while (index >= 0);
  return key;
}

// Every shown node in the order it is drawn: children behind the node (z < 0), the
// node, then the others.
class DrawOrder {
 public:
  explicit DrawOrder(Node* root) {
    if (root) visit(root);
  }

  // The shown nodes; a node's place in this list is its order.
  [[nodiscard]] const std::vector<Node*>& nodes() const { return nodes_; }
  // The order of a menu item (the only nodes looked up by pointer).
  [[nodiscard]] int orderOf(const MenuItem* n) const {
    // An item that is not among the shown nodes gets -1, which comes before every cover, so any
    // cover over its centre hides it.
    auto it = itemOrder_.find(n);
    return it == itemOrder_.end() ? -1 : it->second;
  }
  // Whether a large, opaque picture is drawn after `order` over the point.
  [[nodiscard]] bool covered(int order, Vec2 p) const {
    // The comparison is strict, so a picture does not cover itself.
    return std::any_of(overlays_.begin(), overlays_.end(),
                       [&](const auto& o) { return o.first > order && o.second.contains(p); });
  }

 private:
  // An invisible node takes its whole subtree with it. The first loop stops at the first child
  // with z >= 0, so the split is right only while the children are sorted by z order.
  void visit(Node* n) {
    if (!n->isVisible()) return;
    const auto& kids = n->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) visit(kids[i].get());
    add(n);
    for (; i < kids.size(); ++i) visit(kids[i].get());
  }

  void add(Node* n) {
    const int order = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
    if (const MenuItem* item = n->asMenuItem()) itemOrder_[item] = order;
    const bool picture = n->asSprite() != nullptr;
    const auto* layer = n->asLayerColor();
    const bool veil = layer && layer->blendMode() == engine::BlendMode::Normal;
    // Pictures inside menu items are no covers, so a big button does not hide the labels laid over
    // it. A colour layer counts only with normal blending.
    if ((!picture && !veil) || insideItem(n) || n->displayedOpacity() < ScreenReader::kOverlayOpacity) return;
    const Rect box = n->worldBoundingBox();
    const float screen = engine::kDesignSize.width * engine::kDesignSize.height;
    if (box.width * box.height >= ScreenReader::kOverlayShare * screen) overlays_.emplace_back(order, box);
  }

  std::vector<Node*> nodes_;
  std::unordered_map<const MenuItem*, int> itemOrder_;
  std::vector<std::pair<int, Rect>> overlays_;
};

// A label the player can read now: shown, on screen, not hidden under a dialog.
bool readable(const DrawOrder& order, int at, const Label* label) {
  // The centre alone decides: a label half under a dialog is still read while its centre is clear.
  const Vec2 c = label->worldBoundingBox().center();
  if (!onScreen(c) || order.covered(at, c)) return false;
  return label->displayedOpacity() > 0 || changing(label);
}

struct TableCell {
  float y;
  float left;
  bool right;
  bool name;
  std::string text;
};

int displayWidth(const std::string& s) { return static_cast<int>(TextWrap::columns(s)); }

// The longest start of s that fits `columns`, with "…" when it was cut.
std::string shortened(const std::string& s, int columns) {
  if (displayWidth(s) <= columns) return s;
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const size_t start = i;
    engine::nextCodePoint(s, i);
    const std::string next = s.substr(start, i - start);
    if (displayWidth(out + next) + displayWidth(ScreenReader::kEllipsis) > columns) break;
    out += next;
  }
  return out + ScreenReader::kEllipsis;
}

// The rows of a table as lines of fixed-width text: every column as wide as its widest
// cell, numbers right-aligned, and the names shortened (widest first) when a row would
// not fit the terminal; the other cells are never cut.
std::vector<std::string> tableRows(std::vector<TableCell> cells) {
  std::stable_sort(cells.begin(), cells.end(), [](const TableCell& a, const TableCell& b) { return a.y > b.y; });
  std::vector<std::vector<TableCell>> rows;
  for (auto& c : cells) {
    if (rows.empty() || rows.back().front().y - c.y > ScreenReader::kRowTolerance) rows.emplace_back();
    rows.back().push_back(std::move(c));
  }
  std::vector<int> widths;
  std::vector<bool> names;
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](const TableCell& a, const TableCell& b) { return a.left < b.left; });
    for (size_t k = 0; k < row.size(); ++k) {
      if (widths.size() <= k) {
        widths.push_back(0);
        names.push_back(false);
      }
      widths[k] = std::max(widths[k], displayWidth(row[k].text));
      names[k] = names[k] || row[k].name;
    }
  }
  const int gap = static_cast<int>(std::string(ScreenReader::kCellGap).size());
  auto total = [&] {
    int t = 0;
    for (int w : widths) t += w;
    return t + gap * std::max(0, static_cast<int>(widths.size()) - 1);
  };
  while (total() > ScreenReader::kTableColumns) {
    int widest = -1;
    for (size_t k = 0; k < widths.size(); ++k)
      if (names[k] && widths[k] > ScreenReader::kShortestName && (widest < 0 || widths[k] > widths[static_cast<size_t>(widest)]))
        widest = static_cast<int>(k);
    if (widest < 0) break;  // nothing left to shorten: the row is as short as it gets
    --widths[static_cast<size_t>(widest)];
  }
  std::vector<std::string> out;
  for (const auto& row : rows) {
    std::string line;
    for (size_t k = 0; k < row.size(); ++k) {
      const std::string text = row[k].name ? shortened(row[k].text, widths[k]) : row[k].text;
      const std::string pad(static_cast<size_t>(std::max(0, widths[k] - displayWidth(text))), ' ');
      if (k > 0) line += ScreenReader::kCellGap;
      line += row[k].right ? pad + text : text + (k + 1 < row.size() ? pad : "");
    }
    out.push_back(line);
  }
  return out;
}

// The words on an image button: its own picture's caption, else the captions of the
// pictures and labels laid over or under its centre.
std::string imageCaption(const DrawOrder& order, const engine::MenuItemSprite* item, Words words) {
  const Vec2 c = item->worldBoundingBox().center();
  if (const engine::Sprite* normal = item->normalImage()) {
    std::string own = ImageCaptions::forImage(normal->imageName());
    if (!own.empty()) return words(own);
  }
  std::string parts;
  for (Node* n : order.nodes()) {
    if (n == item || insideItem(n) || !n->worldBoundingBox().contains(c)) continue;
    if (const auto* s = n->asSprite()) parts += words(ImageCaptions::forImage(s->imageName()));
    if (const auto* l = n->asLabel(); l && l->displayedOpacity() > 0) parts += trim(words(l->string()));
  }
  return parts.empty() ? words(ImageCaptions::kUnnamed) : parts;
}

std::string itemCaption(const DrawOrder& order, const MenuItem* item, Words words) {
  if (const auto* l = dynamic_cast<const engine::MenuItemLabel*>(item)) {
    std::string text = l->label() ? trim(words(l->label()->string())) : "";
    return text.empty() ? words(ImageCaptions::kUnnamed) : text;
  }
  if (const auto* s = dynamic_cast<const engine::MenuItemSprite*>(item)) return imageCaption(order, s, words);
  return words(ImageCaptions::kUnnamed);
}

// The number in a read-out such as "x 120"; -1 when there is none.
long numberIn(const std::string& s) {
  const auto b = s.find_first_of("0123456789");
  if (b == std::string::npos) return -1;
  return std::strtol(s.c_str() + b, nullptr, 10);
}

}  // namespace

MenuItem* ScreenView::find(const std::string& line) const {
  const std::string want = trim(line);
  if (want.empty()) return nullptr;
  std::string lower = want;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; });
  for (const auto& it : items)
    if (it.key == lower) return it.item;
  // A choice button with an empty caption is not listed, but its number still presses it.
  if (lower.size() == 1 && lower[0] >= '1' && lower[0] < '1' + kChoices)
    if (MenuItem* choice = choices[static_cast<size_t>(lower[0] - '1')]) return choice;
  for (const auto& it : items)
    if (it.caption == want) return it.item;
  // The game's own words are taken in any language.
  for (const auto& it : items)
    if (!it.original.empty() && it.original == want) return it.item;
  return nullptr;
}

ScreenView ScreenReader::read(const engine::Director& director) {
  ScreenView view;
  Node* root = director.visibleScene();
  const DrawOrder order(root);

  std::array<std::string, 4> lines;
  std::array<bool, 4> hasLine{};
  std::array<std::string, ScreenView::kChoices> captions;
  std::array<bool, ScreenView::kChoices> hasCaption{};
  struct Readout {
    Vec2 at;
    float left;
    std::string text;
  };
  std::vector<Readout> readouts;
  std::vector<TableCell> cells;
  struct Icon {
    Vec2 at;
    std::string word;
  };
  std::vector<Icon> icons;

  // An image button with no words of its own (a job slot) is read with the labels laid
  // on it away from its centre (the slot's price), not as separate read-outs.
  std::vector<std::pair<const MenuItem*, Rect>> plates;
  const std::vector<MenuItem*> reachable = director.reachableItems();
  for (MenuItem* item : reachable) {
    const auto* s = dynamic_cast<const engine::MenuItemSprite*>(item);
    if (s && s->normalImage() && ImageCaptions::isBlankPlate(s->normalImage()->imageName()) &&
        ImageCaptions::forImage(s->normalImage()->imageName()).empty())
      plates.emplace_back(item, item->worldBoundingBox());
  }
  std::vector<std::pair<const MenuItem*, Readout>> onPlates;

  // A dialog picture stands in front of the screen: while one is open, the screen's
  // read-outs around it belong to what is behind it, and are not read.
  std::optional<Rect> dialog;
  if (const engine::Overlay* top = director.topOverlay())
    if (const auto anchor = top->anchor.lock(); anchor && anchor->asSprite()) dialog = anchor->worldBoundingBox();
  long soulsNeeded = -1;
  long soulsHeld = -1;

  for (int at = 0; at < static_cast<int>(order.nodes().size()); ++at) {
    Node* n = order.nodes()[static_cast<size_t>(at)];
    if (const auto* sprite = n->asSprite(); sprite && !insideItem(sprite)) {
      const Vec2 c = sprite->worldBoundingBox().center();
      if (!onScreen(c) || order.covered(at, c)) continue;
      if (sprite->displayedOpacity() <= 0 && !changing(sprite)) continue;
      for (auto& line : PictureText::of(sprite->imageName())) view.pictures.push_back(translated(line));
      if (std::string word = PictureText::iconWord(sprite->imageName()); !word.empty())
        icons.push_back({c, translated(word)});
      continue;
    }
    const auto* label = n->asLabel();
    if (!label || insideItem(label) || !readable(order, at, label)) continue;
    const auto line = std::find(std::begin(kTextNames), std::end(kTextNames), label->name());
    if (line != std::end(kTextNames)) {
      const auto i = static_cast<size_t>(line - std::begin(kTextNames));
      lines[i] = label->string();
      hasLine[i] = true;
      continue;
    }
    const int k = label->tag() - kChoiceLabelTag;
    if (k >= 0 && k < ScreenView::kChoices) {
      captions[static_cast<size_t>(k)] = label->string();
      hasCaption[static_cast<size_t>(k)] = true;
      continue;
    }
    if (label->name() == engine::kCellName || label->name() == engine::kNameCellName) {
      const Rect box = label->worldBoundingBox();
      if (std::string text = trim(translated(label->string())); !text.empty())
        cells.push_back({box.center().y, box.x, label->anchorPoint().x > 0.5f, label->name() == engine::kNameCellName,
                         std::move(text)});
      continue;
    }
    if (view.status.take(*label)) continue;
    std::string text = trim(translated(label->string()));
    const Rect box = label->worldBoundingBox();
    if (label->name() == kSoulsHeldName) soulsHeld = numberIn(text);
    if (label->name() == kSoulsNeededName) {
      soulsNeeded = numberIn(text);
      continue;
    }
    if (text.empty() || (dialog && !dialog->contains(box.center()))) continue;
    const auto plate = std::find_if(plates.begin(), plates.end(), [&](const auto& p) {
      return p.second.contains(box.center()) && !box.contains(p.second.center());
    });
    if (plate != plates.end()) {
      onPlates.push_back({plate->first, {box.center(), box.x, std::move(text)}});
      continue;
    }
    readouts.push_back({box.center(), box.x, std::move(text)});
  }

  // The locked job's dialog reads its own price with the fragments held, in place of
  // the line under which the window draws the number.
  if (soulsNeeded >= 0) {
    std::string line = Translator::shared().text(Translator::compose(
        TerminalWords::kSoulsNeeded, {std::to_string(soulsNeeded), std::to_string(std::max(soulsHeld, 0L))}));
    const std::string under = Translator::shared().text(PictureText::kSoulsNeeded);
    auto at = std::find(view.pictures.begin(), view.pictures.end(), under);
    if (at != view.pictures.end()) {
      *at = std::move(line);
    } else {
      view.pictures.push_back(std::move(line));
    }
  }

  size_t last = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (hasLine[i] && !lines[i].empty()) last = i + 1;
  if (Translator::shared().japanese()) {
    for (size_t i = 0; i < last; ++i) view.text.push_back(lines[i]);
  } else {
    const std::vector<std::string> box(lines.begin(), lines.begin() + static_cast<long>(last));
    view.text = TextBoxWords::layout(box, kTextColumns, TextWrap::columns).lines;
  }

  // A count beside its icon reads with the icon's word: "魔法の鍵 : 3".
  auto nameByIcon = [&](Readout& r) {
    for (const auto& icon : icons)
      if (std::abs(icon.at.y - r.at.y) <= kRowTolerance && icon.at.x >= r.left - kIconReach &&
          icon.at.x <= r.left + kIconOverlap) {
        r.text = icon.word + " " + r.text;
        break;
      }
  };
  for (auto& r : readouts) nameByIcon(r);
  std::map<const MenuItem*, std::string> plateWords;
  for (auto& [item, r] : onPlates) {
    nameByIcon(r);
    plateWords[item] += " " + r.text;
  }
  const float top = engine::kDesignSize.height * kTopBand;
  const float middle = engine::kDesignSize.width / 2;
  auto region = [&](const Readout& r) { return r.at.y > top ? 0 : r.at.x < middle ? 1 : 2; };
  std::stable_sort(readouts.begin(), readouts.end(), [&](const Readout& a, const Readout& b) {
    if (region(a) != region(b)) return region(a) < region(b);
    return a.at.y > b.at.y;
  });
  for (size_t i = 0; i < readouts.size();) {
    size_t j = i;
    while (j < readouts.size() && region(readouts[j]) == region(readouts[i]) &&
           readouts[i].at.y - readouts[j].at.y <= kRowTolerance)
      ++j;
    std::vector<Readout> row(readouts.begin() + static_cast<long>(i), readouts.begin() + static_cast<long>(j));
    std::stable_sort(row.begin(), row.end(), [](const Readout& a, const Readout& b) { return a.at.x < b.at.x; });
    std::string joined;
    for (const auto& r : row) {
      joined += (joined.empty() ? "" : "  ") + r.text;
      view.readoutItems.push_back(r.text);
    }
    view.readouts.push_back(joined);
    i = j;
  }
  // A table's rows go under the read-outs across the top (a panel's title).
  const auto under = static_cast<long>(std::count_if(readouts.begin(), readouts.end(), [&](const Readout& r) {
                                          return region(r) == 0;
                                        }) > 0 ? 1 : 0);
  const auto rows = tableRows(std::move(cells));
  view.readouts.insert(view.readouts.begin() + std::min<long>(under, static_cast<long>(view.readouts.size())), rows.begin(),
                       rows.end());

  struct Candidate {
    MenuItem* item;
    Vec2 at;
  };
  std::vector<Candidate> others;
  for (MenuItem* item : reachable) {
    if (!item->isShown()) continue;
    const Vec2 c = item->worldBoundingBox().center();
    if (!onScreen(c) || order.covered(order.orderOf(item), c)) continue;
    const int k = item->tag() - kChoiceTag;
    if (k >= 0 && k < ScreenView::kChoices && !view.choices[static_cast<size_t>(k)]) {
      view.choices[static_cast<size_t>(k)] = item;
      continue;
    }
    others.push_back({item, c});
  }
  for (size_t k = 0; k < view.choices.size(); ++k) {
    MenuItem* item = view.choices[k];
    if (!item) continue;
    std::string original = hasCaption[k] ? trim(captions[k]) : itemCaption(order, item, asWritten);
    std::string caption = hasCaption[k] ? trim(translated(captions[k])) : itemCaption(order, item, translated);
    if (caption.empty()) continue;
    std::string note;
    if (const auto price = choiceButtonPrice(*item, static_cast<int>(k)))
      note = Translator::shared().text(Translator::compose(TerminalWords::kPriceNote, {std::to_string(*price)}));
    view.items.push_back({item, std::to_string(k + 1), std::move(caption), std::move(original), std::move(note)});
  }
  std::stable_sort(others.begin(), others.end(), [](const Candidate& a, const Candidate& b) {
    if (a.at.y != b.at.y) return a.at.y > b.at.y;
    return a.at.x < b.at.x;
  });
  int letter = 0;
  for (const auto& c : others) {
    const auto extra = plateWords.find(c.item);
    const std::string more = extra == plateWords.end() ? "" : extra->second;
    view.items.push_back({c.item, letterKey(letter++), itemCaption(order, c.item, translated) + more,
                          itemCaption(order, c.item, asWritten), ""});
  }
  view.status.refresh();
  return view;
}

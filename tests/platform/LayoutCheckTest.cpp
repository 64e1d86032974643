// SPDX-License-Identifier: MIT
// Nothing on a screen overlaps or is cut off: along a scripted walk through every
// kind of screen, each shown label and button lies inside the 960 × 600 surface, no
// two shown labels cover each other, and on the adventure screen nothing straddles
// the text box's edge (a read-out is beside it or a line inside it, never half over).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/app/GameRoutes.h"
#include "game/scene/FrameNodes.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/testing/Harness.h"
#include "game/screens/TitleScene.h"
#include "platform/host/LabelWords.h"
#include "platform/common/TextBoxWords.h"
#include "platform/common/Translator.h"
#include "platform/standin/art/UiPainter.h"
#include "tests/support/InLanguage.h"
#include "platform/host/InputClock.h"
#include "platform/host/ScreenReader.h"

namespace {

using engine::Node;
using engine::Rect;

constexpr float kSlack = 1;  // a point of rounding either way

bool inside(const Rect& r, const Rect& outer) {
  return r.x >= outer.x - kSlack && r.y >= outer.y - kSlack && r.x + r.width <= outer.x + outer.width + kSlack &&
         r.y + r.height <= outer.y + outer.height + kSlack;
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
         b.y + kSlack < a.y + a.height;
}

bool shown(const Node* n) {
  for (const Node* p = n; p; p = p->parent()) {
    if (!p->isVisible()) return false;
    if (p->numberOfRunningActions() > 0) return true;  // on its way in
  }
  return n->displayedOpacity() > 0;
}

// The nodes drawn on top of the last picture that covers the whole screen (a panel,
// a dialog, the adventure screen's own frame): what can be seen.
std::vector<const Node*> seen(const Node* root) {
  std::vector<const Node*> order;
  std::vector<const Node*> stack{root};
  std::function<void(const Node*)> visit = [&](const Node* n) {
    if (!n->isVisible()) return;
    const auto& kids = n->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) visit(kids[i].get());
    order.push_back(n);
    for (; i < kids.size(); ++i) visit(kids[i].get());
  };
  visit(root);
  size_t from = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const Node* n = order[i];
    const bool cover = dynamic_cast<const engine::Sprite*>(n) || dynamic_cast<const engine::LayerColor*>(n);
    const Rect box = n->worldBoundingBox();
    if (cover && n->displayedOpacity() >= 200 && box.width >= 900 && box.height >= 560) from = i + 1;
  }
  return {order.begin() + static_cast<long>(from), order.end()};
}

bool withinItem(const Node* n) {
  for (const Node* p = n->parent(); p; p = p->parent())
    if (dynamic_cast<const engine::MenuItem*>(p)) return true;
  return false;
}

// A label's box is its line box (1.25 em); its letters fill the middle em. Bitmap
// fonts are measured headless by a rough estimate, so only their rows are compared.
Rect glyphBody(const engine::Label& label, Rect box) {
  const float em = box.height / 1.25f;
  box.y += (box.height - em) / 2;
  box.height = em;
  if (label.isBitmapFont()) {
    box.x += box.width / 2 - kSlack;
    box.width = 2 * kSlack;
  }
  return box;
}

// The box a label's words take on the screen: the game's own, or a translation placed
// as the window places it, measured by the headless estimate.
Rect wordsBox(const engine::Label& label) {
  const Translator& tr = Translator::shared();
  if (tr.japanese()) return label.worldBoundingBox();
  const std::string words = tr.text(label.string());
  const engine::Affine world = label.worldTransform();
  const float scale = LabelWords::scaleOf(world);
  const engine::Size size = engine::Label::estimate(label.fontName(), label.fontSize(), words);
  const Rect local = LabelWords::place(label, size, LabelWords::fit(label, size.width, scale));
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const engine::Vec2 corner : {engine::Vec2{local.x, local.y}, engine::Vec2{local.x + local.width, local.y},
                                    engine::Vec2{local.x, local.y + local.height},
                                    engine::Vec2{local.x + local.width, local.y + local.height}}) {
    const engine::Vec2 p = world.apply(corner);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// A translated text box's faults: a line wider than the box, or more lines than it holds.
std::vector<std::string> textBoxFaults(const Node& box) {
  std::vector<std::string> lines;
  for (const char* name : kTextNames) {
    const auto* l = box.getChildByName(name);
    lines.push_back(l && l->asLabel() ? l->asLabel()->string() : "");
  }
  const float size = kTextLineSize * kTextLineScale;
  auto measure = [size](const std::string& s) { return engine::Label::estimate(kFont, size, s).width; };
  const auto layout = TextBoxWords::layout(lines, kTextLineWidth, measure);
  std::vector<std::string> out;
  for (const auto& line : layout.lines)
    if (measure(line) * layout.scale > kTextLineWidth + kSlack) out.push_back("text box line \"" + line + "\" is too wide");
  if (static_cast<float>(layout.lines.size()) * layout.scale > 4.01f)
    out.push_back("text box of " + std::to_string(layout.lines.size()) + " lines overflows");
  return out;
}

bool inTextBox(const Node* n) {
  return n->parent() && std::find(std::begin(kTextNames), std::end(kTextNames), n->name()) != std::end(kTextNames);
}

std::string describe(const Node* n) {
  if (const auto* l = dynamic_cast<const engine::Label*>(n)) return "label \"" + Translator::shared().text(l->string()) + "\"";
  if (const auto* s = dynamic_cast<const engine::Sprite*>(n)) return "picture " + s->imageName();
  return "item " + std::to_string(n->tag());
}

// What is wrong with the screen, one line a fault.
std::vector<std::string> faults(const engine::Director& director) {
  std::vector<std::string> out;
  const Rect surface{0, 0, engine::kDesignSize.width, engine::kDesignSize.height};
  const Rect textBox{UiPainter::kTextBoxLeft, UiPainter::kTextBoxBottom, UiPainter::kTextBoxRight - UiPainter::kTextBoxLeft,
                     UiPainter::kTextBoxTop - UiPainter::kTextBoxBottom};
  const auto nodes = seen(director.runningScene());
  const bool adventure = std::any_of(nodes.begin(), nodes.end(), [](const Node* n) {
    const auto* s = dynamic_cast<const engine::Sprite*>(n);
    return s && s->imageName() == "gameback.png";
  }) || std::any_of(nodes.begin(), nodes.end(), [](const Node* n) { return n->name() == kLifeName; });
  std::vector<std::pair<const Node*, Rect>> labels;
  const bool translated = !Translator::shared().japanese();
  for (const Node* n : nodes) {
    if (!shown(n)) continue;
    const auto* label = dynamic_cast<const engine::Label*>(n);
    if (translated && label && inTextBox(n)) {
      // A translated box is drawn whole with its first line, broken into lines anew.
      if (n->name() == kTextNames[0])
        for (auto& f : textBoxFaults(*n->parent())) out.push_back(std::move(f));
      continue;
    }
    const Rect box = label ? wordsBox(*label) : n->worldBoundingBox();
    const auto* item = dynamic_cast<const engine::MenuItem*>(n);
    if (label && label->string().find_first_not_of(' ') == std::string::npos) continue;
    // A node wholly off the surface is put away on purpose (the frame while the settings
    // panel is down); one partly off it is cut.
    if ((label || item) && overlap(box, surface) && !inside(box, surface))
      out.push_back(describe(n) + " leaves the screen at " + std::to_string(box.x) + "," + std::to_string(box.y) + " " +
                    std::to_string(box.width) + "x" + std::to_string(box.height));
    if (label && !withinItem(n)) labels.emplace_back(n, glyphBody(*label, box));
    const auto* sprite = dynamic_cast<const engine::Sprite*>(n);
    const bool icon = sprite && (sprite->imageName() == "elixor" || sprite->imageName() == "key");
    if (adventure && (label || icon) && overlap(box, textBox) && !inside(box, textBox))
      out.push_back(describe(n) + " straddles the text box's edge");
  }
  for (size_t i = 0; i < labels.size(); ++i)
    for (size_t j = i + 1; j < labels.size(); ++j)
      if (overlap(labels[i].second, labels[j].second))
        out.push_back(describe(labels[i].first) + " covers " + describe(labels[j].first));
  return out;
}

bool endsTheGame(const std::string& caption) { return caption == "終了" || caption == "ゲーム終了" || caption == "はい"; }

}  // namespace

TEST(LayoutCheck, TheCheckFindsWhatItLooksFor) {
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  h.run(scene);
  // The English words are measured, not the game's: "闇へ" fits at the edge, "Into the
  // Dark" (drawn smaller, but still wider) does not.
  auto edge = engine::Label::createWithTTF("闇へ", "AozoraMincho-bold.ttf", 24);
  edge->setPosition(934, 500);
  scene->addChild(edge);
  EXPECT_TRUE(faults(h.director).empty());
  {
    InLanguage english("en");
    EXPECT_EQ(faults(h.director).size(), 1u);
  }
  edge->removeFromParent();
  auto a = engine::Label::createWithTTF("重なる文字", "AozoraMincho-bold.ttf", 24);
  a->setPosition(100, 100);
  scene->addChild(a);
  EXPECT_TRUE(faults(h.director).empty());
  auto b = engine::Label::createWithTTF("重なる", "AozoraMincho-bold.ttf", 24);
  b->setPosition(110, 105);
  scene->addChild(b);
  auto c = engine::Label::createWithTTF("はみ出す文字列", "AozoraMincho-bold.ttf", 24);
  c->setPosition(950, 300);
  scene->addChild(c);
  const auto found = faults(h.director);
  EXPECT_EQ(found.size(), 2u);
}

// A scripted walk through every kind of screen; every fault, with the first screen it was seen on.
void walkAndCheck() {
  engine::testing::Harness h;
  installGameRoutes();
  srand48(424242);
  std::mt19937 pick(3);
  h.run(TitleScene::createScene());
  std::map<std::string, std::string> seenFaults;  // fault -> the first screen it was seen on
  std::set<std::string> screens;
  for (int press = 0; press < 1500; ++press) {
    InputClock::advanceToInput(h.director);
    const ScreenView view = ScreenReader::read(h.director);
    std::string first = view.text.empty() ? (view.readouts.empty() ? "" : view.readouts[0]) : view.text[0];
    screens.insert(first);
    for (const auto& f : faults(h.director)) seenFaults.emplace(f, first);
    std::vector<const ScreenItem*> choices, numbered;
    for (const auto& item : view.items) {
      if (endsTheGame(item.original) || item.original.rfind("言語", 0) == 0) continue;
      choices.push_back(&item);
      if (item.key.size() == 1 && item.key[0] >= '1' && item.key[0] <= '8') numbered.push_back(&item);
    }
    if (!numbered.empty() && pick() % 10 < 7) choices = numbered;
    if (choices.empty()) {
      h.key(engine::kKeyBack);
    } else {
      h.director.pressItem(choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(pick)]->item);
    }
    // Now and then the panels too.
    if (pick() % 25 == 0) h.key(engine::kKeyHistory);
    ASSERT_FALSE(h.director.hasEnded());
  }
  for (const auto& [fault, where] : seenFaults) ADD_FAILURE() << fault << "  (on the screen \"" << where << "\")";
  EXPECT_GT(screens.size(), 60u);
}

TEST(LayoutCheck, NoScreenOfAWalkOverlapsOrLeavesTheSurface) { walkAndCheck(); }

TEST(LayoutCheck, NoScreenOfAWalkInEnglishOverlapsOrLeavesTheSurface) {
  InLanguage english("en");
  walkAndCheck();
}

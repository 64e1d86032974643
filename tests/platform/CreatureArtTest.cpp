// SPDX-License-Identifier: MIT
// The monsters' and people's pictures: no two outlines near-identical, each filling a
// sensible part of its frame and staying inside it, the rare ones marked, and the
// contact sheet holding every one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/AssetCatalog.h"
#include "game/state/ContentTables.h"
#include "platform/standin/art/ContactSheet.h"
#include "platform/standin/art/CreaturePainter.h"
#include "platform/standin/art/FigurePainter.h"
#include "platform/standin/art/StandInArt.h"

namespace {

// Outlines are compared at a quarter of their size: enough to tell shapes apart and
// quick under the sanitizers.
constexpr float kMaskScale = 0.25f;
// Two outlines overlapping more than this (intersection over union) read as one.
constexpr double kMostOverlap = 0.8;
// Size-free comparison: each outline cropped to its extent and stretched to a square.
constexpr int kNormal = 40;

struct Outline {
  std::string name;
  int width = 0, height = 0;
  std::vector<bool> mask;
  Silhouette::Box box{};
  [[nodiscard]] double fill() const { return static_cast<double>(std::count(mask.begin(), mask.end(), true)) / static_cast<double>(mask.size()); }
};

Outline outlineOf(std::string name, const Sketch& k, float w, float h) {
  Canvas c(w, h, kMaskScale);
  k.shape.draw(c, Rgba{0, 0, 0, 1}, Rgba{0, 0, 0, 0});
  Outline o{std::move(name), c.pixelWidth(), c.pixelHeight(), {}, k.shape.bounds()};
  for (int y = 0; y < c.pixelHeight(); ++y)
    for (int x = 0; x < c.pixelWidth(); ++x) o.mask.push_back(c.pixel(x, y).a > 0.5f);
  return o;
}

double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
  size_t both = 0, either = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either ? static_cast<double>(both) / static_cast<double>(either) : 1.0;
}

std::vector<bool> normalised(const Outline& o) {
  int x0 = o.width, y0 = o.height, x1 = -1, y1 = -1;
  for (int y = 0; y < o.height; ++y)
    for (int x = 0; x < o.width; ++x)
      if (o.mask[static_cast<size_t>(y * o.width + x)]) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  std::vector<bool> out(kNormal * kNormal, false);
  if (x1 < 0) return out;
  for (int j = 0; j < kNormal; ++j)
    for (int i = 0; i < kNormal; ++i) {
      const int x = x0 + (x1 - x0 + 1) * i / kNormal, y = y0 + (y1 - y0 + 1) * j / kNormal;
      out[static_cast<size_t>(j * kNormal + i)] = o.mask[static_cast<size_t>(y * o.width + x)];
    }
  return out;
}

std::vector<Outline> monsters() {
  std::vector<Outline> out;
  for (int i = 0; i < kMonsterCount; ++i) {
    const std::string name = "mob_" + std::to_string(i) + ".png";
    out.push_back(outlineOf(name, CreaturePainter::sketch(i, 280, 280, StandInArt::seedOf(name)), 280, 280));
  }
  return out;
}

std::vector<Outline> people() {
  std::vector<Outline> out;
  for (const auto& e : ContactSheet::entries())
    if (e.picture.rfind("mob_", 0) != 0) out.push_back(outlineOf(e.picture, FigurePainter::sketchSubPicture(e.picture, 300, 330, StandInArt::seedOf(e.picture)), 300, 330));
  return out;
}

// Checks every pair both as drawn and with size and place taken out.
void expectAllDistinct(const std::vector<Outline>& all) {
  std::vector<std::vector<bool>> shapes;
  for (const auto& o : all) shapes.push_back(normalised(o));
  // The closest pairs, for those who work on the art (in the test's XML report).
  double worst[2] = {0, 0};
  std::string worstPair[2];
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      const double o[2] = {overlap(all[i].mask, all[j].mask), overlap(shapes[i], shapes[j])};
      EXPECT_LT(o[0], kMostOverlap) << all[i].name << " and " << all[j].name << " as drawn";
      EXPECT_LT(o[1], kMostOverlap) << all[i].name << " and " << all[j].name << " as shapes";
      for (int k = 0; k < 2; ++k)
        if (o[k] > worst[k]) {
          worst[k] = o[k];
          worstPair[k] = all[i].name + " / " + all[j].name;
        }
    }
  ::testing::Test::RecordProperty("closest_as_drawn", worstPair[0] + " " + std::to_string(worst[0]));
  ::testing::Test::RecordProperty("closest_as_shapes", worstPair[1] + " " + std::to_string(worst[1]));
}

void expectFramed(const std::vector<Outline>& all) {
  for (const auto& o : all) {
    const float w = static_cast<float>(o.width) / kMaskScale, h = static_cast<float>(o.height) / kMaskScale;
    EXPECT_GE(o.box.left, 0) << o.name;
    EXPECT_GE(o.box.top, 0) << o.name;
    EXPECT_LE(o.box.right, w) << o.name;
    EXPECT_LE(o.box.bottom, h) << o.name;
    // Neither a speck in the fog nor a wall of black.
    EXPECT_GT(o.fill(), 0.07) << o.name;
    EXPECT_LT(o.fill(), 0.6) << o.name;
    EXPECT_GT(std::max((o.box.right - o.box.left) / w, (o.box.bottom - o.box.top) / h), 0.55f) << o.name;
  }
}

}  // namespace

TEST(CreatureArt, NoTwoMonstersShareAnOutline) { expectAllDistinct(monsters()); }

TEST(CreatureArt, NoTwoPeopleShareAnOutline) { expectAllDistinct(people()); }

TEST(CreatureArt, EveryPictureFillsItsFrameAndStaysInside) {
  expectFramed(monsters());
  expectFramed(people());
}

TEST(CreatureArt, TheRareOnesAloneCarryTheGoldStar) {
  for (int i = 0; i < kMonsterCount; ++i) {
    const Canvas c = StandInArt::paint("mob_" + std::to_string(i) + ".png", {280, 280}, 0.5f, nullptr);
    // The centre of the star in the top-left corner.
    const Rgba p = c.pixel(14, 14);
    const bool gold = p.a > 0.9f && p.r > 0.8f && p.g > 0.6f && p.b < 0.6f;
    EXPECT_EQ(gold, tableNumber(findMonster(i)->type) == 10) << "mob_" << i;
  }
}

TEST(CreatureArt, TheContactSheetHoldsEveryMonsterAndPersonOnce) {
  const auto entries = ContactSheet::entries();
  const engine::AssetCatalog catalog;
  std::vector<std::string> names;
  for (const auto& e : entries) {
    EXPECT_TRUE(catalog.knows(e.picture)) << e.picture;
    EXPECT_FALSE(e.caption.empty()) << e.picture;
    names.push_back(e.picture);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("mob_", 0) == 0; }), kMonsterCount);
  // Every sub picture the places show is on it.
  for (const auto& name : catalog.names())
    if (name.rfind("s_", 0) == 0 || name == "e_1.png") {
      EXPECT_TRUE(std::binary_search(names.begin(), names.end(), name)) << name;
    }
  const ContactSheet::Sheet sheet = ContactSheet::paint(10, 0.1f, nullptr);
  EXPECT_EQ(sheet.rgba.size(), static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4);
  EXPECT_EQ(sheet.width, 308);  // ten cells of 308 points
}

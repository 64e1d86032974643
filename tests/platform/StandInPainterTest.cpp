// SPDX-License-Identifier: MIT
// The painter that paints stand-ins ahead on its own thread: what it hands back is
// the very picture painted directly, asked-for pictures come back once each, urgent
// ones first, and dropping the wishes drops what was not started.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/AssetCatalog.h"
#include "platform/standin/art/StandInArt.h"
#include "platform/standin/art/StandInPainter.h"

namespace {

using Job = StandInPainter::Job;

// Writes each line as a bar as wide as its text, from whichever thread asks.
class CountingGlyphs : public GlyphSource {
 public:
  bool render(const std::string& text, float pixelSize, GlyphMask& out) override {
    ++calls;
    out.width = static_cast<int>(text.size()) * 2;
    out.height = std::max(1, static_cast<int>(pixelSize));
    out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 200);
    return true;
  }
  std::atomic<int> calls{0};
};

std::vector<StandInPainter::Picture> collectAll(StandInPainter& painter) {
  painter.finish();
  return painter.collect();
}

}  // namespace

TEST(StandInPainter, PaintsAheadExactlyWhatADirectPaintGives) {
  engine::AssetCatalog catalog;
  CountingGlyphs glyphs;
  StandInPainter painter(&glyphs);
  // Backdrops, a silhouette, a monster, buttons with captions, a help page, a particle.
  const std::vector<Job> jobs = {
      {"b_3.jpg", catalog.sizeOf("b_3.jpg"), 0.5f},   {"s_4.png", catalog.sizeOf("s_4.png"), 0.5f},
      {"mob_12.png", catalog.sizeOf("mob_12.png"), 0.5f}, {"help3.png", catalog.sizeOf("help3.png"), 0.5f},
      {"basebutton", catalog.sizeOf("basebutton"), 1.5f}, {"", {64, 64}, 1, 0},
  };
  for (const Job& j : jobs) painter.want(j);
  std::vector<StandInPainter::Picture> painted = collectAll(painter);
  ASSERT_EQ(painted.size(), jobs.size());
  for (const Job& j : jobs) {
    auto it = std::find_if(painted.begin(), painted.end(), [&](const auto& p) { return p.job == j; });
    ASSERT_NE(it, painted.end()) << j.name;
    const StandInPainter::Picture direct = StandInPainter::paintNow(j, &glyphs);
    EXPECT_GT(it->width, 0) << j.name;
    EXPECT_EQ(it->width, direct.width) << j.name;
    EXPECT_EQ(it->height, direct.height) << j.name;
    EXPECT_TRUE(it->rgba == direct.rgba) << j.name << " differs when painted ahead";
  }
}

TEST(StandInPainter, APicturePaintedBandByBandIsThePicturePaintedWhole) {
  engine::AssetCatalog catalog;
  CountingGlyphs glyphs;
  // Every painter that paints large pictures and what it lays on: fog, grain and
  // vignette (backdrops), figures faded into the fog, monsters, the frame with its
  // window cut out, the title, help text. (Every name of the catalogue at three
  // densities was compared once, byte for byte, when bands came in.)
  const std::vector<std::string> names = {"b_3.jpg",  "h_1.jpg",   "s_4.png",      "mob_12.png",
                                          "job3",     "help3.png", "gameback.png", "titleback.jpg"};
  for (float density : {1.0f, 1.5f}) {
    for (const std::string& name : names) {
      SCOPED_TRACE(name + " at " + std::to_string(density));
      const engine::Size size = catalog.sizeOf(name);
      const Canvas whole = StandInArt::paint(name, size, density, &glyphs);
      const StandInPainter::Picture banded = StandInPainter::paintNow({name, size, density}, &glyphs);
      EXPECT_EQ(banded.width, whole.pixelWidth());
      ASSERT_EQ(banded.height, whole.pixelHeight());
      EXPECT_GT(banded.height * banded.width, 64 * 1024) << "painted in one band";
      EXPECT_TRUE(banded.rgba == whole.bytes());
    }
  }
}

TEST(StandInPainter, APictureThatMayBeCroppedKeepsExactlyWhatShows) {
  engine::AssetCatalog catalog;
  CountingGlyphs glyphs;
  // A bar on a clear overlay the size of the view, a curtain, a frame round a window,
  // a backdrop, a help page.
  int solid = 0, cropped = 0, asPainted = 0;
  for (const char* name : {"hpbar", "siromaku.png", "kuromaku.png", "gameback.png", "b_3.jpg", "help3.png"}) {
    SCOPED_TRACE(name);
    const engine::Size size = catalog.sizeOf(name);
    const Canvas whole = StandInArt::paint(name, size, 1.5f, &glyphs);
    const std::vector<std::uint8_t> bytes = whole.bytes();
    Job job{name, size, 1.5f};
    job.crop = true;
    const StandInPainter::Picture p = StandInPainter::paintNow(job, &glyphs);
    const StandInPainter::Shape& s = p.shape;
    const int w = whole.pixelWidth(), h = whole.pixelHeight();
    const auto px = [&](int x, int y) { return &bytes[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]; };
    bool anyClear = false, anyOpen = false;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) anyClear = anyClear || px(x, y)[3] == 0, anyOpen = anyOpen || px(x, y)[3] != 255;
    EXPECT_EQ(s.opaque, !anyOpen);
    if (s.solid) {
      ++solid;
      ASSERT_EQ(p.width * p.height, 1);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_TRUE(std::equal(p.rgba.begin(), p.rgba.end(), px(x, y))) << x << "," << y;
    } else if (s.cropped) {
      ++cropped;
      EXPECT_TRUE(anyClear);
      EXPECT_EQ(s.wholeW, w);
      EXPECT_EQ(s.wholeH, h);
      ASSERT_EQ(p.width, s.shown.w);
      ASSERT_EQ(p.height, s.shown.h);
      EXPECT_LE(static_cast<long>(p.width) * p.height * StandInPainter::kCropShare, static_cast<long>(w) * h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const bool inside = x >= s.shown.x && x < s.shown.x + s.shown.w && y >= s.shown.y && y < s.shown.y + s.shown.h;
          if (!inside) {
            ASSERT_EQ(px(x, y)[3], 0) << "shows outside the part kept, at " << x << "," << y;
            continue;
          }
          const std::uint8_t* kept = &p.rgba[(static_cast<size_t>(y - s.shown.y) * static_cast<size_t>(p.width) +
                                              static_cast<size_t>(x - s.shown.x)) * 4];
          ASSERT_TRUE(std::equal(kept, kept + 4, px(x, y))) << x << "," << y;
        }
    } else {
      ++asPainted;
      EXPECT_EQ(p.width, w);
      EXPECT_EQ(p.height, h);
      EXPECT_TRUE(p.rgba == bytes) << "every byte as painted, the clear rows too";
    }
  }
  EXPECT_GT(solid, 0);
  EXPECT_GT(cropped, 0);
  EXPECT_GT(asPainted, 0);
}

TEST(StandInPainter, APicturePaintedInBandsRendersItsTextNoMoreThanPaintedWhole) {
  engine::AssetCatalog catalog;
  for (const char* name : {"help1.png", "help3.png"}) {
    SCOPED_TRACE(name);
    const engine::Size size = catalog.sizeOf(name);
    CountingGlyphs whole, banded;
    (void)StandInArt::paint(name, size, 2, &whole);
    const StandInPainter::Picture picture = StandInPainter::paintNow({name, size, 2}, &banded);
    ASSERT_GT(picture.height * picture.width, 2 * 64 * 1024) << "painted in one band";
    EXPECT_GT(whole.calls, 0);
    EXPECT_LE(banded.calls, whole.calls);
  }
}

TEST(StandInPainter, AsksOnceUrgentFirstAndForgetsWhatWasNotStarted) {
  engine::AssetCatalog catalog;
  StandInPainter painter(nullptr);
  std::vector<Job> jobs;
  for (int i = 0; i < 8; ++i) {
    const std::string name = "b_" + std::to_string(i) + ".jpg";
    jobs.push_back({name, catalog.sizeOf(name), 0.25f});
  }
  for (const Job& j : jobs) painter.want(j);
  painter.want(jobs[3]);  // asked again while waiting: still one picture
  const Job urgent{"s_1.png", catalog.sizeOf("s_1.png"), 0.25f};
  painter.want(urgent, true);
  std::vector<StandInPainter::Picture> painted = collectAll(painter);
  ASSERT_EQ(painted.size(), jobs.size() + 1);
  // The worker may have started on the first before the urgent one came; never later.
  const auto at = std::find_if(painted.begin(), painted.end(), [&](const auto& p) { return p.job == urgent; });
  ASSERT_NE(at, painted.end());
  EXPECT_LE(at - painted.begin(), 1);
  EXPECT_EQ(std::count_if(painted.begin(), painted.end(), [&](const auto& p) { return p.job == jobs[3]; }), 1);

  // Forgetting drops what waits; at most the picture in hand still comes.
  for (const Job& j : jobs) painter.want(j);
  painter.forgetWanted();
  EXPECT_LE(collectAll(painter).size(), 1u);
  EXPECT_TRUE(painter.idle());
}


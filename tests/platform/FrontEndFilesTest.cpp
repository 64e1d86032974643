// SPDX-License-Identifier: MIT
// The files a player's asset folder may hold, as the window reads them: particle
// effects and sprite sheets (property lists) and bitmap fonts; and the letterbox fit.
#include <gtest/gtest.h>

#include "platform/common/BitmapFontFile.h"
#include "platform/common/FontLocator.h"
#include "platform/common/Letterbox.h"
#include "platform/standin/art/ParticleEffect.h"
#include "platform/common/Plist.h"

// Indexing a Plist with an absent key gives a value of kind None that can itself be indexed, so
// lookups chain without checks. The fallbacks handed to boolOr and numberOr differ from the
// expected values, so a pass means the value was really read.
TEST(Plist, ReadsNestedDictionariesArraysAndNumbers) {
  const Plist p = Plist::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <!-- a comment -->
  <key>frames</key><dict><key>gear.png</key><dict><key>frame</key><string>{{2,4},{64,64}}</string>
    <key>rotated</key><true/></dict></dict>
  <key>list</key><array><integer>3</integer><real>-1.5</real><string>7</string></array>
  <key>name</key><string>a &amp; b</string>
  <key>empty</key><dict/>
</dict></plist>)");
  ASSERT_TRUE(p.isDict());
  EXPECT_EQ(p["frames"]["gear.png"]["frame"].string(), "{{2,4},{64,64}}");
  EXPECT_TRUE(p["frames"]["gear.png"]["rotated"].boolOr(false));
  ASSERT_EQ(p["list"].elements().size(), 3u);
  EXPECT_DOUBLE_EQ(p["list"].elements()[1].numberOr(0), -1.5);
  EXPECT_DOUBLE_EQ(p["list"].elements()[2].numberOr(0), 7) << "a number written as a string";
  EXPECT_EQ(p["name"].string(), "a & b");
  EXPECT_TRUE(p["empty"].isDict());
  EXPECT_EQ(p["missing"]["deeper"].kind(), Plist::Kind::None);
  // Text with no property list in it gives None, while a list cut off after a key that has no
  // value still gives its Dict.
  EXPECT_EQ(Plist::parse("not xml at all").kind(), Plist::Kind::None);
  EXPECT_EQ(Plist::parse("<plist><dict><key>a</key>").kind(), Plist::Kind::Dict) << "a cut-off file reads what it can";
}

// The comparison is exact, with no tolerance, so whatever scatter the particles have must follow
// from the parameters and the moment alone, never from an earlier call.
TEST(ParticleEffect, AMomentAlwaysLooksTheSameAndTheEffectFillsUp) {
  const ParticleParams smoke = ParticleEffect::standIn("smoker.plist");
  std::vector<Particle> a, b;
  ParticleEffect::evaluate(smoke, 3.25, a);
  ParticleEffect::evaluate(smoke, 3.25, b);
  // Must stop the test on a mismatch, because the loop indexes b by the size of a.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].color.a, b[i].color.a);
  }
  std::vector<Particle> start, later;
  ParticleEffect::evaluate(smoke, 0.0, start);
  ParticleEffect::evaluate(smoke, 30.0, later);
  EXPECT_LE(start.size(), 1u) << "an effect starts empty";
  EXPECT_GT(later.size(), static_cast<size_t>(smoke.maxParticles / 2));
  EXPECT_LE(later.size(), static_cast<size_t>(smoke.maxParticles));
  // Smoke rises, the storm blows sideways, fire is added light.
  double rise = 0;
  // The mean height has to be positive, so y grows upward here. With no particles the division
  // gives NaN, which also fails the check.
  for (const auto& p : later) rise += p.y;
  EXPECT_GT(rise / static_cast<double>(later.size()), 0);
  EXPECT_TRUE(ParticleEffect::standIn("part_storm2.plist").additive);
  EXPECT_TRUE(ParticleEffect::standIn("fire.plist").additive);
  // The two bounds keep the angle strictly between 90 and 270 degrees, the half turn where the
  // cosine is negative.
  EXPECT_LT(ParticleEffect::standIn("part_storm2.plist").angle, 270);
  EXPECT_GT(ParticleEffect::standIn("part_storm2.plist").angle, 90);
}

TEST(ParticleEffect, ReadsARealParticleFile) {
  const auto p = ParticleEffect::fromPlist(R"(<plist><dict>
    <key>maxParticles</key><integer>40</integer><key>particleLifespan</key><real>2</real>
    <key>duration</key><real>1</real><key>speed</key><real>100</real><key>angle</key><real>90</real>
    <key>finishParticleSize</key><real>-1</real><key>startParticleSize</key><real>10</real>
    <key>blendFuncDestination</key><integer>1</integer><key>textureFileName</key><string>spark.png</string>
    </dict></plist>)");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->maxParticles, 40);
  EXPECT_FLOAT_EQ(p->endSize, 10) << "-1 means the start size";
  // The file gives a blend destination of 1 and no blend source, and that is enough to make the
  // effect additive.
  EXPECT_TRUE(p->additive);
  EXPECT_EQ(p->texture, "spark.png");
  std::vector<Particle> out;
  // Emission ends at 1 s and a particle lives 2 s, so the last one is gone by 3 s, well before the
  // moment asked for.
  ParticleEffect::evaluate(*p, 5.0, out);
  EXPECT_TRUE(out.empty()) << "emission stopped after its duration and every particle has died";
  // Being a readable property list is not enough: a dictionary without the particle keys gives no
  // effect.
  EXPECT_FALSE(ParticleEffect::fromPlist("<plist><dict><key>a</key><integer>1</integer></dict></plist>"));
}

TEST(BitmapFontFile, LaysOutTextWithKerningAndLines) {
  // The char ids are Unicode code points: 49 is "1", 50 is "2" and 26085 is "日".
  const auto f = BitmapFontFile::parse(
      "info face=\"num\" size=32\n"
      "common lineHeight=30 base=24 scaleW=256 scaleH=256 pages=1\n"
      "page id=0 file=\"num.png\"\n"
      "chars count=3\n"
      "char id=49 x=0 y=0 width=10 height=20 xoffset=1 yoffset=2 xadvance=12 page=0\n"
      "char id=50 x=10 y=0 width=11 height=20 xoffset=0 yoffset=2 xadvance=13 page=0\n"
      "char id=26085 x=30 y=0 width=28 height=28 xoffset=0 yoffset=0 xadvance=30 page=0\n"
      "kerning first=49 second=50 amount=-2\n");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->pages(), std::vector<std::string>{"num.png"});
  const auto one = f->layout("12");
  ASSERT_EQ(one.glyphs.size(), 2u);
  EXPECT_EQ(one.glyphs[1].x, 10);  // 12 advance − 2 kerning
  // Width adds up advances, not glyph widths: 12 - 2 + 13 = 23, where the second glyph's own right
  // edge is at 10 + 11 = 21.
  EXPECT_EQ(one.width, 23);
  EXPECT_EQ(one.height, 30);
  // The "?" has no char entry, so the last glyph is "日" on the second line, at 30 + its yoffset of
  // 0.
  const auto two = f->layout("1\n日?");
  EXPECT_EQ(two.height, 60);
  EXPECT_EQ(two.glyphs.back().y, 30) << "a character without a glyph is skipped";
  EXPECT_FALSE(BitmapFontFile::parse("hello"));
}

TEST(Letterbox, FitsTheDesignSurfaceAndMapsBothWays) {
  struct Case {
    int w, h;
    float scale, x, y;
  };
  // The scale is the smaller of w / 960 and h / 600, and the space left over is halved between the
  // two sides. For 1200x600 that is min(1.25, 1) = 1 and (1200 - 960) / 2 = 120.
  for (const Case& c : {Case{960, 600, 1, 0, 0}, Case{1200, 600, 1, 120, 0}, Case{960, 1200, 1, 0, 300},
                        Case{1920, 1200, 2, 0, 0}, Case{480, 300, 0.5f, 0, 0}}) {
    const Letterbox box = Letterbox::fit(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.x, c.x);
    EXPECT_FLOAT_EQ(box.y, c.y);
    const engine::Vec2 p = box.toPixel({100, 500});
    const engine::Vec2 back = box.toDesign(p);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 500, 1e-3);
  }
  const Letterbox wide = Letterbox::fit(1200, 600);
  // contains takes window pixels: the picture spans x from 120 to 1080, so 50 falls outside and
  // 600 inside.
  EXPECT_FALSE(wide.contains({50, 300})) << "on the bar";
  EXPECT_TRUE(wide.contains({600, 300}));
  // Design y grows upward and pixel y downward, so the mapping flips it: 600 becomes 0.
  EXPECT_EQ(wide.toPixel({0, 600}).y, 0) << "design top is the picture's top row";
}

TEST(FontLocator, PrefersABoldJapaneseMincho) {
  using E = FontLocator::Entry;
  // The wanted face comes third, behind a bold sans and a Chinese face in the same collection
  // file, so neither list order nor path can decide. The index tells the two serif.ttc faces
  // apart.
  const std::vector<E> fonts = {{"/f/sans.ttc", 0, "Noto Sans CJK JP", "Bold"},
                                {"/f/serif.ttc", 2, "Noto Serif CJK SC", "Bold"},
                                {"/f/serif.ttc", 0, "Noto Serif CJK JP", "Bold"},
                                {"/f/serif-r.ttc", 0, "Noto Serif CJK JP", "Regular"}};
  auto best = FontLocator::choose(fonts);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->path, "/f/serif.ttc");
  EXPECT_EQ(best->index, 0);
  best = FontLocator::choose({fonts[0], fonts[3]});
  EXPECT_EQ(best->path, "/f/serif-r.ttc") << "a serif face wins over a bold sans, and is never made bold";
  // This family name holds neither "Serif" nor "JP", yet it has to beat the bold sans.
  best = FontLocator::choose({{"/f/mincho.ttf", 0, "IPAexMincho", "Regular"}, fonts[0]});
  EXPECT_EQ(best->path, "/f/mincho.ttf");
  EXPECT_EQ(FontLocator::choose({fonts[0]})->path, "/f/sans.ttc") << "any Japanese face rather than none";
  EXPECT_FALSE(FontLocator::choose({}));
}

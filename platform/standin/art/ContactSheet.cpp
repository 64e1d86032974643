// SPDX-License-Identifier: MIT
#include "platform/standin/art/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "engine/AssetCatalog.h"
#include "game/state/ContentTables.h"
#include "platform/standin/art/Palette.h"
#include "platform/standin/art/StandInArt.h"

using namespace palette;

namespace {

// The sub pictures the places show, with who they are.
constexpr std::pair<const char*, const char*> kPeople[] = {
    {"s_0.png", "s_0 優しげな男"},   {"s_1.png", "s_1 鍛冶屋"},       {"s_2.png", "s_2 鎧屋"},
    {"s_3.png", "s_3 神父"},         {"s_4.png", "s_4 鎧の男"},       {"s_5.png", "s_5 薬屋"},
    {"s_6.png", "s_6 酒場の男"},     {"s_7.png", "s_7 女？"},         {"s_8.png", "s_8 サムライ"},
    {"s_10.png", "s_10 聖職者"},     {"s_11.png", "s_11 民家の男"},   {"s_12.png", "s_12 天井の蜘蛛"},
    {"s_13.png", "s_13 うずくまる男"}, {"s_14.png", "s_14 癒えた男"}, {"e_1.png", "e_1 冒険者の骸"},
};

constexpr float kCell = 300;     // points: the widest picture
constexpr float kPictureH = 330;  // points: the tallest picture
constexpr float kCaptionH = 34;
constexpr float kGap = 8;

// Clamping comes before the cast, because a value outside 0..1 would otherwise wrap in the byte.
// For example 0.5 becomes lround(127.5) = 128, and 1.2 becomes 255.
std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Lays a straight-alpha canvas over the sheet at pixel (x, y).
void blit(ContactSheet::Sheet& sheet, const Canvas& c, int x, int y) {
  for (int py = 0; py < c.pixelHeight(); ++py) {
    const int sy = y + py;
    // Rows and columns that fall outside the sheet are dropped, so a picture larger than its cell
    // may start at a negative position without writing outside the buffer.
    if (sy < 0 || sy >= sheet.height) continue;
    for (int px = 0; px < c.pixelWidth(); ++px) {
      const int sx = x + px;
      if (sx < 0 || sx >= sheet.width) continue;
      const Rgba p = c.pixel(px, py);
      std::uint8_t* d = &sheet.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(sheet.width) + static_cast<size_t>(sx)) * 4];
      const float a = p.a;
      // The source colour is not premultiplied, so it is weighted by its alpha here. Red 1 at
      // alpha 0.25 over a byte of 102 gives 0.25 + 0.4 * 0.75 = 0.55, stored as 140. The sheet's
      // own alpha byte is left alone.
      d[0] = byteOf(p.r * a + static_cast<float>(d[0]) / 255 * (1 - a));
      d[1] = byteOf(p.g * a + static_cast<float>(d[1]) / 255 * (1 - a));
      d[2] = byteOf(p.b * a + static_cast<float>(d[2]) / 255 * (1 - a));
    }
  }
}

}  // namespace

std::vector<ContactSheet::Entry> ContactSheet::entries() {
  std::vector<Entry> out;
  for (int i = 0; i < kMonsterCount; ++i) {
    // A number without a record still gets an entry, with an empty name after the number, so the
    // pictures stay in numeric order.
    const MonsterRecord* m = findMonster(i);
    out.push_back({"mob_" + std::to_string(i) + ".png", std::to_string(i) + " " + std::string(m ? m->name : "")});
  }
  for (const auto& [picture, caption] : kPeople) out.push_back({picture, caption});
  return out;
}

ContactSheet::Sheet ContactSheet::paint(int columns, float scale, GlyphSource* glyphs) {
  const auto all = entries();
  // At least one column, since the count is a divisor below.
  columns = std::max(1, columns);
  // Rounds up so that a part-filled last row gets its space: 21 entries in 10 columns give 30 / 10
  // = 3 rows.
  const int rows = (static_cast<int>(all.size()) + columns - 1) / columns;
  const float cellW = kCell + kGap, cellH = kPictureH + kCaptionH + kGap;
  Sheet sheet;
  sheet.width = static_cast<int>(std::lround(cellW * static_cast<float>(columns) * scale));
  sheet.height = static_cast<int>(std::lround(cellH * static_cast<float>(rows) * scale));
  // The fill of 255 also sets every alpha byte. As blit never writes alpha, the finished sheet
  // stays opaque.
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4, 255);
  Canvas ground(static_cast<float>(sheet.width) / scale, static_cast<float>(sheet.height) / scale, scale);
  ground.fill(kVoid);
  blit(sheet, ground, 0, 0);
  const engine::AssetCatalog catalog;
  for (size_t i = 0; i < all.size(); ++i) {
    // With 10 columns, entry 23 lands in column 3 of row 2: x = 3 * 308 = 924 and y = 2 * 372 =
    // 744 points.
    const float x = static_cast<float>(static_cast<int>(i) % columns) * cellW;
    const float y = static_cast<float>(static_cast<int>(i) / columns) * cellH;
    // Each picture over a patch of the dusk it is seen against in the game.
    Canvas backdrop(kCell, kPictureH, scale);
    backdrop.verticalGradient(0, 0, kCell, kPictureH, kSlate, kAsh);
    backdrop.fog(StandInArt::seedOf(all[i].picture), 40, kHaze.withAlpha(0.25f), 0.5f);
    blit(sheet, backdrop, static_cast<int>(x * scale), static_cast<int>(y * scale));
    const engine::Size size = catalog.sizeOf(all[i].picture);
    const Canvas picture = StandInArt::paint(all[i].picture, size, scale, glyphs);
    // Pictures are centred across the cell and stand on its bottom edge, just above the caption. A
    // 200 by 250 picture is shifted 50 right and 80 down. The backdrop has to be laid first, as it
    // would cover the picture.
    blit(sheet, picture, static_cast<int>((x + (kCell - size.width) / 2) * scale), static_cast<int>((y + kPictureH - size.height) * scale));
    Canvas caption(kCell, kCaptionH, scale, glyphs);
    caption.text(all[i].caption, kCell / 2, kCaptionH / 2, 20, kParchment, Canvas::Align::Center);
    blit(sheet, caption, static_cast<int>(x * scale), static_cast<int>((y + kPictureH) * scale));
  }
  return sheet;
}

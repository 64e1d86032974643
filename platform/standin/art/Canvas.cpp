// SPDX-License-Identifier: MIT
#include "platform/standin/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/common/Translator.h"
#include "platform/standin/art/ParticleEffect.h"

namespace {

// A software painter working on floating-point pixels with straight alpha. Callers give positions
// in points, and the scale turns them into pixels. Outlined shapes become polygons that go through
// one scanline filler, while gradients, glows, fog and text visit pixels directly; both ways end
// in the same blend step, except that erasing lowers alpha alone. A canvas may hold just a band of
// rows of a larger picture, so effects compute from whole-picture coordinates and clip to the rows
// held, which lets bands painted apart fit together.
constexpr int kSubRows = 4;  // vertical samples per pixel row when filling shapes
constexpr int kFogOctaves = 5;
constexpr float kFogStep = 2;  // points between fog samples
// Distance of the halo's inner ring as a share of the text size: 1.8 points at size 40, with the
// outer ring at 3.6.
constexpr float kHaloShare = 0.045f;
// Translated words keep this far (points) from the picture's edges, drawn smaller if need be.
constexpr float kWordsMargin = 10;
// Copies of the text per ring. With two rings, a text with a halo is rendered 25 times.
constexpr int kHaloSamples = 12;

// Eases 0 to 1 with a flat start and end. The argument must already lie in that range: 2 would
// give -4.
float smooth(float t) { return t * t * (3 - 2 * t); }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Rounds to the nearest step, so 0.5 becomes 128; values outside 0 to 1 are clamped first and
// cannot wrap round.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// Where an edge meets a sample line, in pixels, and whether the edge runs down (1) or up (-1).
struct Crossing {
  float x;
  int dir;
};

}  // namespace

// A negative rowCount holds the rows down to the bottom, and a band past the end is cut: 600 rows
// with firstRow 300 and rowCount 400 holds 300. Members initialise in the order the class declares
// them, and the band limits need h_ and the pixels need the limits, so that order must stay. The
// pixels start transparent; without a glyph source, text draws nothing.
Canvas::Canvas(float widthPoints, float heightPoints, float scale, GlyphSource* glyphs, int firstRow, int rowCount)
    : wPts_(widthPoints),
      hPts_(heightPoints),
      scale_(scale),
      w_(std::max(1, static_cast<int>(std::lround(widthPoints * scale)))),
      h_(std::max(1, static_cast<int>(std::lround(heightPoints * scale)))),
      r0_(std::clamp(firstRow, 0, h_)),
      r1_(rowCount < 0 ? h_ : std::clamp(firstRow + rowCount, r0_, h_)),
      px_(static_cast<size_t>(w_) * static_cast<size_t>(r1_ - r0_), Rgba{0, 0, 0, 0}),
      glyphs_(glyphs) {}

// Red, green, blue, alpha for the held rows alone, with colour not multiplied by alpha.
std::vector<std::uint8_t> Canvas::bytes() const {
  std::vector<std::uint8_t> out(px_.size() * 4);
  for (size_t i = 0; i < px_.size(); ++i) {
    out[i * 4 + 0] = toByte(px_[i].r);
    out[i * 4 + 1] = toByte(px_[i].g);
    out[i * 4 + 2] = toByte(px_[i].b);
    out[i * 4 + 3] = toByte(px_[i].a);
  }
  return out;
}

// Puts a colour over pixel i, with coverage scaling its alpha. White at alpha 0.5 over opaque
// black gives grey 0.5 at alpha 1.
void Canvas::blend(size_t i, const Rgba& c, float coverage) {
  const float a = clamp01(c.a * coverage);
  if (a <= 0) return;
  Rgba& d = px_[i];
  const float keep = d.a * (1 - a);
  const float outA = a + keep;
  if (outA <= 0) return;
  // Dividing by the new alpha keeps the colour straight. Over a transparent pixel keep is 0 and
  // the colour comes out unchanged, so the black the canvas starts with does not darken soft
  // edges.
  d.r = (c.r * a + d.r * keep) / outA;
  d.g = (c.g * a + d.g * keep) / outA;
  d.b = (c.b * a + d.b * keep) / outA;
  d.a = outA;
}

// Blends and does not replace: a translucent colour tints what is there.
void Canvas::fill(const Rgba& c) {
  for (size_t i = 0; i < px_.size(); ++i) blend(i, c, 1);
}

// Covers whole pixels, rounding outwards, so its edges are not smoothed as a polygon's are.
// Colours are taken at pixel centres.
void Canvas::verticalGradient(float x, float y, float w, float h, const Rgba& top, const Rgba& bottom) {
  const int x0 = std::max(0, static_cast<int>(std::floor(x * scale_)));
  const int x1 = std::min(w_, static_cast<int>(std::ceil((x + w) * scale_)));
  const int y0 = std::max(r0_, static_cast<int>(std::floor(y * scale_)));
  const int y1 = std::min(r1_, static_cast<int>(std::ceil((y + h) * scale_)));
  for (int py = y0; py < y1; ++py) {
    // A height of zero can still touch one pixel row; it then gets the top colour, and the
    // division is avoided.
    const float t = h > 0 ? clamp01(((static_cast<float>(py) + 0.5f) / scale_ - y) / h) : 0;
    const Rgba c = Rgba::mix(top, bottom, t);
    for (int px = x0; px < x1; ++px) blend(at(px, py), c, 1);
  }
}

// Fills the contours together, gathering coverage for one pixel row at a time over four sample
// lines and then blending each pixel once. Areas with a non-zero winding sum are inside, so a
// contour running the opposite way to the one around it cuts a hole, and one running the same way
// does not. When erasing, coverage takes alpha away and the colour is unused.
void Canvas::fillCoverage(const std::vector<std::vector<Pt>>& contours, const Rgba& c, bool erasing) {
  struct Edge {
    float x0, y0, x1, y1;
  };
  std::vector<Edge> edges;
  float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
  for (const auto& pts : contours) {
    for (size_t i = 0; i < pts.size(); ++i) {
      const Pt a = pts[i];
      // The last point joins back to the first, so callers need not repeat it.
      const Pt b = pts[(i + 1) % pts.size()];
      const Edge e{a.x * scale_, a.y * scale_, b.x * scale_, b.y * scale_};
      minY = std::min({minY, e.y0, e.y1});
      maxY = std::max({maxY, e.y0, e.y1});
      minX = std::min({minX, e.x0, e.x1});
      maxX = std::max({maxX, e.x0, e.x1});
      // Level edges are left out: no sample line crosses them, and the slope below would divide by
      // zero.
      if (e.y0 != e.y1) edges.push_back(e);
    }
  }
  if (edges.empty()) return;
  // Rows are clipped to the band and columns to the picture. A shape wholly above or below the
  // band gives an empty row range, and the loop does not run.
  const int row0 = std::max(r0_, static_cast<int>(std::floor(minY)));
  const int row1 = std::min(r1_ - 1, static_cast<int>(std::ceil(maxY)));
  const int col0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int col1 = std::min(w_ - 1, static_cast<int>(std::ceil(maxX)));
  if (col0 > col1) return;
  // Shared by all rows, so each row must leave it zeroed for the next.
  std::vector<float> cov(static_cast<size_t>(w_) + 1, 0.0f);
  std::vector<Crossing> xs;
  const float weight = 1.0f / kSubRows;
  for (int row = row0; row <= row1; ++row) {
    bool any = false;
    for (int s = 0; s < kSubRows; ++s) {
      // The sample lines lie at 0.125, 0.375, 0.625 and 0.875 of the pixel row.
      const float sy = static_cast<float>(row) + (static_cast<float>(s) + 0.5f) / kSubRows;
      xs.clear();
      for (const auto& e : edges) {
        const float lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
        // The upper end counts and the lower does not, so a corner shared by two edges running on
        // downwards is met once; counted twice, it would upset the winding sum.
        if (sy < lo || sy >= hi) continue;
        const float x = e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
        xs.push_back({x, e.y1 > e.y0 ? 1 : -1});
      }
      if (xs.size() < 2) continue;
      std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
      int winding = 0;
      for (size_t k = 0; k + 1 < xs.size(); ++k) {
        winding += xs[k].dir;
        // A zero sum means the stretch up to the next crossing is outside or in a hole.
        if (winding == 0) continue;
        const float xa = std::clamp(xs[k].x, 0.0f, static_cast<float>(w_));
        const float xb = std::clamp(xs[k + 1].x, 0.0f, static_cast<float>(w_));
        if (xb <= xa) continue;
        any = true;
        const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        // Sideways the coverage is exact. A span from 2.25 to 5.5 adds 0.75 to pixel 2, 1 to
        // pixels 3 and 4 and 0.5 to pixel 5, each times the line's weight of 0.25; a span inside
        // one pixel adds its own width.
        if (ia == ib) {
          cov[static_cast<size_t>(ia)] += (xb - xa) * weight;
          continue;
        }
        cov[static_cast<size_t>(ia)] += (static_cast<float>(ia + 1) - xa) * weight;
        for (int i = ia + 1; i < ib; ++i) cov[static_cast<size_t>(i)] += weight;
        // A span reaching the right edge ends at index w_, which is no pixel and has nothing left
        // to add.
        if (ib < w_) cov[static_cast<size_t>(ib)] += (xb - static_cast<float>(ib)) * weight;
      }
    }
    if (!any) continue;
    const size_t base = at(0, row);
    for (int x = col0; x <= col1; ++x) {
      float& v = cov[static_cast<size_t>(x)];
      // The cap at 1 absorbs rounding in the summed weights. Erasing scales the alpha and leaves
      // the colour as it was.
      if (v > 0 && erasing) px_[base + static_cast<size_t>(x)].a *= 1 - std::min(v, 1.0f);
      else if (v > 0) blend(base + static_cast<size_t>(x), c, std::min(v, 1.0f));
      v = 0;
    }
    cov[static_cast<size_t>(w_)] = 0;
  }
}

// Fewer than three points enclose nothing and are ignored.
void Canvas::polygon(const std::vector<Pt>& pts, const Rgba& c) {
  if (pts.size() >= 3) fillCoverage({pts}, c);
}

void Canvas::erase(const std::vector<Pt>& pts) {
  if (pts.size() >= 3) fillCoverage({pts}, Rgba{}, true);
}

// All contours go in one call, since holes work only when their windings are summed together.
void Canvas::polygons(const std::vector<std::vector<Pt>>& contours, const Rgba& c) { fillCoverage(contours, c); }

// A negative width or height covers the same area measured the other way, because either direction
// of winding counts as inside.
void Canvas::rect(float x, float y, float w, float h, const Rgba& c) {
  polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c);
}

// The radius is cut to half the shorter side, where the ends become half circles. Width and height
// must not be negative, or std::clamp would get an upper bound below its lower one.
std::vector<Pt> Canvas::roundRectPoints(float x, float y, float w, float h, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  std::vector<Pt> pts;
  constexpr int kCorner = 8;
  const Pt centres[4] = {{x + w - radius, y + radius}, {x + w - radius, y + h - radius}, {x + radius, y + h - radius},
                         {x + radius, y + radius}};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= kCorner; ++i) {
      // Corner c sweeps the quarter turn from (c - 1) * 90 degrees, starting at the top right. The
      // centres must stay in this order; the straight sides are the joins between one arc's end
      // and the next one's start.
      const float a = (static_cast<float>(c) - 1 + static_cast<float>(i) / kCorner) * std::numbers::pi_v<float> / 2;
      pts.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
    }
  }
  return pts;
}

void Canvas::roundRect(float x, float y, float w, float h, float radius, const Rgba& c) {
  polygon(roundRectPoints(x, y, w, h, radius), c);
}

// The last point stops one step short of the first, as the filler closes the outline. Fewer than
// three segments draw nothing.
std::vector<Pt> Canvas::ellipsePoints(float cx, float cy, float rx, float ry, int segments) {
  std::vector<Pt> pts;
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
  }
  return pts;
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, const Rgba& c) { polygon(ellipsePoints(cx, cy, rx, ry), c); }

// A rectangle centred on the segment and ending squarely at both points. From (0, 0) to (10, 0)
// with width 4 it spans y from -2 to 2. A segment without length draws nothing, since it has no
// direction to widen across.
void Canvas::line(Pt a, Pt b, float width, const Rgba& c) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0) return;
  const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
  polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
}

// Each segment is blended by itself, so with a translucent colour the overlap at a bend comes out
// denser.
void Canvas::polyline(const std::vector<Pt>& pts, float width, const Rgba& c) {
  for (size_t i = 0; i + 1 < pts.size(); ++i) line(pts[i], pts[i + 1], width, c);
}

void Canvas::glow(float cx, float cy, float rx, float ry, const Rgba& c) {
  if (rx <= 0 || ry <= 0) return;
  const int x0 = std::max(0, static_cast<int>((cx - rx) * scale_));
  const int x1 = std::min(w_ - 1, static_cast<int>((cx + rx) * scale_));
  const int y0 = std::max(r0_, static_cast<int>((cy - ry) * scale_));
  const int y1 = std::min(r1_ - 1, static_cast<int>((cy + ry) * scale_));
  for (int py = y0; py <= y1; ++py) {
    const float dy = ((static_cast<float>(py) + 0.5f) / scale_ - cy) / ry;
    for (int px = x0; px <= x1; ++px) {
      const float dx = ((static_cast<float>(px) + 0.5f) / scale_ - cx) / rx;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d >= 1) continue;
      // Strength falls with the square of the distance left to the rim: full at the centre, a
      // quarter halfway out, nothing at the edge.
      const float k = (1 - d) * (1 - d);
      blend(at(px, py), c, k);
    }
  }
}

// Value noise: each whole-number corner gets a hashed value in [0, 1), and a point blends the four
// corners of its cell with eased weights. Rounding down, not towards zero, keeps the cells even
// across negative coordinates.
float Canvas::noise(std::uint64_t seed, float x, float y) {
  const float fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
  auto at = [&](std::int64_t i, std::int64_t j) {
    const std::uint64_t h = ParticleEffect::mix(seed, static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j));
    return static_cast<float>(static_cast<double>(h >> 40) / static_cast<double>(1ull << 24));
  };
  const float tx = smooth(x - fx), ty = smooth(y - fy);
  const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Each octave adds finer detail at half the strength, and dividing by the summed strengths keeps
// the result in the 0 to 1 range. With four octaves the sum is 1.875, so the first supplies about
// 53 percent. At least one octave is needed, or this divides zero by zero.
float Canvas::fractal(std::uint64_t seed, float x, float y, int octaves) {
  float sum = 0, amp = 1, norm = 0, f = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise(seed + static_cast<std::uint64_t>(o) * 7919u, x * f, y * f);
    norm += amp;
    amp *= 0.5f;
    // Not quite doubling keeps the cell borders of successive octaves from lining up.
    f *= 2.03f;
  }
  return sum / norm;
}

// Blends a noise-shaped density between y0 and y1, where a negative y1 means the bottom of the
// picture. Higher coverage leaves fewer clear gaps.
void Canvas::fog(std::uint64_t seed, float featureSize, const Rgba& c, float coverage, float y0, float y1) {
  if (y1 < 0) y1 = hPts_;
  const int r0 = std::max(r0_, static_cast<int>(y0 * scale_));
  const int r1 = std::min(r1_, static_cast<int>(y1 * scale_));
  if (r1 <= r0) return;
  // The lower limit keeps the threshold below from dividing by zero.
  const float cov = std::clamp(coverage, 0.01f, 1.0f);
  // Fog is smooth: sample it on a coarse grid of points and interpolate.
  const float step = kFogStep;
  const int gw = static_cast<int>(std::ceil(wPts_ / step)) + 2;
  // The grid starts from y0 and not from the first row held, so bands of one picture sample the
  // same points and their fog meets without a seam.
  const float gy0 = std::floor(y0 / step) * step;
  const int gh = static_cast<int>(std::ceil((y1 - gy0) / step)) + 2;
  std::vector<float> grid(static_cast<size_t>(gw) * static_cast<size_t>(gh));
  // Only the grid rows the rows held lie between (all of them for a whole picture).
  const auto gridRow = [&](int py) {
    return std::clamp(static_cast<int>(((static_cast<float>(py) + 0.5f) / scale_ - gy0) / step), 0, gh - 2);
  };
  // One row further, because the last pixel row also reads the grid row beneath it.
  const int j1 = gridRow(r1 - 1) + 1;
  for (int j = gridRow(r0); j <= j1; ++j)
    for (int i = 0; i < gw; ++i) {
      const float x = static_cast<float>(i) * step, y = gy0 + static_cast<float>(j) * step;
      // Stretched sideways: fog lies in banks.
      const float n = fractal(seed, x / (featureSize * 1.8f), y / featureSize, kFogOctaves);
      // Noise below 1 - coverage is clear and the rest is stretched to 0 to 1: at coverage 0.5,
      // noise of 0.5 gives nothing, 0.75 gives half and 1 gives full density.
      grid[static_cast<size_t>(j) * static_cast<size_t>(gw) + static_cast<size_t>(i)] = smooth(clamp01((n - (1 - cov)) / cov));
    }
  for (int py = r0; py < r1; ++py) {
    const float gyf = ((static_cast<float>(py) + 0.5f) / scale_ - gy0) / step;
    const int gj = std::clamp(static_cast<int>(gyf), 0, gh - 2);
    const float ty = gyf - static_cast<float>(gj);
    for (int px = 0; px < w_; ++px) {
      const float gxf = (static_cast<float>(px) + 0.5f) / scale_ / step;
      // Stopping at the last but one column keeps the read of k + 1 in the same grid row.
      const int gi = std::clamp(static_cast<int>(gxf), 0, gw - 2);
      const float tx = gxf - static_cast<float>(gi);
      const size_t k = static_cast<size_t>(gj) * static_cast<size_t>(gw) + static_cast<size_t>(gi);
      const float top = grid[k] + (grid[k + 1] - grid[k]) * tx;
      const float bottom = grid[k + static_cast<size_t>(gw)] + (grid[k + static_cast<size_t>(gw) + 1] - grid[k + static_cast<size_t>(gw)]) * tx;
      const float density = top + (bottom - top) * ty;
      if (density > 0) blend(at(px, py), c, density);
    }
  }
}

// Measured against the whole picture, so a band darkens as its part of it. Distance is 1 at the
// corners, and nothing changes within 0.35. A strength of 0.65 leaves about 0.63 of the brightness
// at the middle of a side and about 0.35 in the corners. Alpha is kept.
void Canvas::vignette(float strength) {
  for (int py = r0_; py < r1_; ++py) {
    const float dy = ((static_cast<float>(py) + 0.5f) / static_cast<float>(h_) - 0.5f) * 2;
    for (int px = 0; px < w_; ++px) {
      const float dx = ((static_cast<float>(px) + 0.5f) / static_cast<float>(w_) - 0.5f) * 2;
      const float d = std::sqrt(dx * dx + dy * dy) / std::numbers::sqrt2_v<float>;
      const float k = 1 - strength * smooth(clamp01((d - 0.35f) / 0.65f));
      Rgba& p = px_[at(px, py)];
      p.r *= k;
      p.g *= k;
      p.b *= k;
    }
  }
}

// The same offset goes to all three channels, so grain shifts brightness and adds no colour noise
// of its own. An amount of 0.018 moves a channel by at most 0.009, about two steps of 255.
void Canvas::grain(std::uint64_t seed, float amount) {
  const size_t first = static_cast<size_t>(r0_) * static_cast<size_t>(w_);  // the grain of the whole picture
  for (size_t i = 0; i < px_.size(); ++i) {
    const std::uint64_t h = ParticleEffect::mix(seed, first + i, 77);
    const float n = (static_cast<float>(h >> 40) / static_cast<float>(1u << 24) - 0.5f) * amount;
    px_[i].r = clamp01(px_[i].r + n);
    px_[i].g = clamp01(px_[i].g + n);
    px_[i].b = clamp01(px_[i].b + n);
  }
}

// Keeps alpha above yStart, eases it down to half midway and removes it from yEnd on. An empty or
// reversed range changes nothing.
void Canvas::fadeAlphaVertically(float yStart, float yEnd) {
  if (yEnd <= yStart) return;
  for (int py = r0_; py < r1_; ++py) {
    const float y = (static_cast<float>(py) + 0.5f) / scale_;
    const float k = 1 - smooth(clamp01((y - yStart) / (yEnd - yStart)));
    if (k >= 1) continue;
    for (int px = 0; px < w_; ++px) px_[at(px, py)].a *= k;
  }
}

// The mask must match in pixel size and in the rows held; otherwise the call silently does
// nothing.
void Canvas::multiplyAlpha(const Canvas& mask) {
  if (mask.w_ != w_ || mask.h_ != h_ || mask.r0_ != r0_ || mask.r1_ != r1_) return;
  for (size_t i = 0; i < px_.size(); ++i) px_[i].a *= mask.px_[i].a;
}

// Measures the translated words, as text() draws them, but without its shrinking, so a long
// translation can report more than is drawn. The result is in points, and 0 when nothing could be
// rendered.
float Canvas::textWidth(const std::string& s, float size) {
  GlyphMask mask;
  const std::string words = Translator::shared().text(s);
  if (!glyphs_ || words.empty() || !glyphs_->render(words, size * scale_, mask)) return 0;
  return static_cast<float>(mask.width) / scale_;
}

// y is the middle of the line, and x its left end, centre or right end according to align.
void Canvas::text(const std::string& s, float x, float y, float size, const Rgba& c, Align align) {
  GlyphMask mask;
  // Pictures are painted with the words in the player's language; words that are not
  // the game's own are drawn smaller where they would run off the picture.
  const std::string words = Translator::shared().text(s);
  if (!glyphs_ || words.empty() || !glyphs_->render(words, size * scale_, mask)) return;
  if (words != s) {
    const float px = x * scale_, margin = kWordsMargin * scale_, wide = static_cast<float>(w_);
    // Centred words can grow only as far as the nearer edge allows on both sides: x = 100 in a
    // picture 400 wide at scale 1 leaves 2 * 100 - 20 = 180.
    const float room = align == Align::Left    ? wide - px - margin
                       : align == Align::Right ? px - margin
                                               : 2 * std::min(px, wide - px) - 2 * margin;
    // Without any room the words stay at full size and are clipped. If the smaller rendering
    // fails, the first mask is used.
    if (room > 0 && static_cast<float>(mask.width) > room) {
      GlyphMask smaller;
      if (glyphs_->render(words, size * scale_ * room / static_cast<float>(mask.width), smaller)) mask = std::move(smaller);
    }
  }
  float left = x * scale_;
  if (align == Align::Center) left -= static_cast<float>(mask.width) / 2;
  if (align == Align::Right) left -= static_cast<float>(mask.width);
  // The mask lands on whole pixels, so its smoothed edges are copied and not sampled again.
  const int ox = static_cast<int>(std::lround(left));
  const int oy = static_cast<int>(std::lround(y * scale_ - static_cast<float>(mask.height) / 2));
  for (int my = 0; my < mask.height; ++my) {
    const int py = oy + my;
    if (py < r0_ || py >= r1_) continue;
    for (int mx = 0; mx < mask.width; ++mx) {
      const int px = ox + mx;
      if (px < 0 || px >= w_) continue;
      const std::uint8_t a = mask.alpha[static_cast<size_t>(my) * static_cast<size_t>(mask.width) + static_cast<size_t>(mx)];
      if (a) blend(at(px, py), c, a / 255.0f);
    }
  }
}

// Draws the words in the halo colour around two rings, then once on top in their own colour. Each
// copy has a quarter of the halo's alpha, and overlapping copies build up: four of them over one
// pixel reach about 0.68 for an opaque halo.
void Canvas::textWithHalo(const std::string& s, float x, float y, float size, const Rgba& c, const Rgba& halo,
                          Align align) {
  const float r = size * kHaloShare;
  for (int ring = 1; ring <= 2; ++ring)
    for (int i = 0; i < kHaloSamples; ++i) {
      const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kHaloSamples;
      const float d = r * static_cast<float>(ring);
      text(s, x + std::cos(a) * d, y + std::sin(a) * d, size, halo.withAlpha(halo.a / 4), align);
    }
  text(s, x, y, size, c, align);
}

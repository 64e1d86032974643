// SPDX-License-Identifier: MIT
// A small software painter for the stand-in art: an RGBA picture with anti-aliased
// polygons (and the shapes built from them), gradients, value-noise fog, glows and
// text. Painters work in the picture's points; the canvas holds `scale` pixels per
// point so the art stays sharp on a large window. Text comes from a GlyphSource the
// window provides (the canvas knows no fonts); without one, text is left out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
  [[nodiscard]] Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
  [[nodiscard]] Rgba scaled(float k) const { return {r * k, g * k, b * k, a}; }
  [[nodiscard]] static Rgba mix(const Rgba& x, const Rgba& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

struct Pt {
  float x = 0, y = 0;
};

// An 8-bit coverage mask of rendered text, in pixels.
struct GlyphMask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // Renders one line of UTF-8 text at a pixel size; false when it cannot.
  virtual bool render(const std::string& text, float pixelSize, GlyphMask& out) = 0;
};

class Canvas {
 public:
  enum class Align { Left, Center, Right };

  // The whole picture, or (rowCount >= 0) only its pixel rows firstRow.. firstRow +
  // rowCount - 1: every painting call paints just those rows of the same picture, so a
  // large one can be painted a band at a time in a fraction of the memory.
  Canvas(float widthPoints, float heightPoints, float scale, GlyphSource* glyphs = nullptr, int firstRow = 0,
         int rowCount = -1);

  [[nodiscard]] int pixelWidth() const { return w_; }
  [[nodiscard]] int pixelHeight() const { return h_; }
  // The rows held: [firstRow, endRow).
  [[nodiscard]] int firstRow() const { return r0_; }
  [[nodiscard]] int endRow() const { return r1_; }
  [[nodiscard]] float width() const { return wPts_; }
  [[nodiscard]] float height() const { return hPts_; }
  [[nodiscard]] float scale() const { return scale_; }
  // Straight-alpha RGBA bytes of the rows held, row by row from the top.
  [[nodiscard]] std::vector<std::uint8_t> bytes() const;
  [[nodiscard]] Rgba pixel(int x, int y) const { return px_[at(x, y)]; }

  // Every painting call blends over what is there. Coordinates: points, y down.
  void fill(const Rgba& c);
  void verticalGradient(float x, float y, float w, float h, const Rgba& top, const Rgba& bottom);
  void polygon(const std::vector<Pt>& pts, const Rgba& c);
  // Several outlines filled together (holes where they wind the other way).
  void polygons(const std::vector<std::vector<Pt>>& contours, const Rgba& c);
  void rect(float x, float y, float w, float h, const Rgba& c);
  // Clears the inside of the outline (a window cut through a frame).
  void erase(const std::vector<Pt>& pts);
  void roundRect(float x, float y, float w, float h, float radius, const Rgba& c);
  void ellipse(float cx, float cy, float rx, float ry, const Rgba& c);
  void line(Pt a, Pt b, float width, const Rgba& c);
  void polyline(const std::vector<Pt>& pts, float width, const Rgba& c);
  // A light that fades from `c` at the centre to nothing at radius r.
  void glow(float cx, float cy, float rx, float ry, const Rgba& c);
  // Drifting fog: fractal value noise of the given feature size, laid on in the colour.
  void fog(std::uint64_t seed, float featureSize, const Rgba& c, float coverage, float y0 = 0, float y1 = -1);
  // Darkens the edges.
  void vignette(float strength);
  // Fine grain so flat areas do not band.
  void grain(std::uint64_t seed, float amount);
  // Fades the picture out from yStart down to yEnd and leaves it clear below (figures
  // that stand in the fog).
  void fadeAlphaVertically(float yStart, float yEnd);
  // Multiplies every pixel's alpha by the other canvas's (of the same size).
  void multiplyAlpha(const Canvas& mask);
  // Text with its top-left (or centre, right) at x and its vertical centre at y.
  void text(const std::string& s, float x, float y, float size, const Rgba& c, Align align = Align::Left);
  // Text with a soft dark halo behind it.
  void textWithHalo(const std::string& s, float x, float y, float size, const Rgba& c, const Rgba& halo,
                    Align align = Align::Left);
  // Width of a text in points (0 without a glyph source).
  [[nodiscard]] float textWidth(const std::string& s, float size);

  // Shapes as outlines, for painters that combine them.
  [[nodiscard]] static std::vector<Pt> ellipsePoints(float cx, float cy, float rx, float ry, int segments = 48);
  [[nodiscard]] static std::vector<Pt> roundRectPoints(float x, float y, float w, float h, float radius);

  // Value noise in 0..1, smooth, the same for the same seed and point.
  [[nodiscard]] static float noise(std::uint64_t seed, float x, float y);
  [[nodiscard]] static float fractal(std::uint64_t seed, float x, float y, int octaves);

 private:
  [[nodiscard]] size_t at(int x, int y) const {
    return static_cast<size_t>(y - r0_) * static_cast<size_t>(w_) + static_cast<size_t>(x);
  }
  void blend(size_t index, const Rgba& c, float coverage);
  void fillCoverage(const std::vector<std::vector<Pt>>& contours, const Rgba& c, bool erasing = false);

  float wPts_, hPts_, scale_;
  int w_, h_;
  int r0_, r1_;  // the rows held
  std::vector<Rgba> px_;
  GlyphSource* glyphs_;
};

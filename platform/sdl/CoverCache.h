// SPDX-License-Identifier: MIT
// What is drawn over a frame picture that spans the view (the frame itself, the
// buttons, labels and gear on it) kept in one texture while it stays the same, so a
// steady frame copies it instead of blending each piece again. The renderer hands over
// each copy, triangle pair and fill as it would draw it; the pieces are compared with
// the last frame's, and only pieces seen the same two frames running are kept, so
// anything that changes every frame is simply drawn as it comes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/DrawSteps.h"

class CoverCache {
 public:
  explicit CoverCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  CoverCache(const CoverCache&) = delete;
  CoverCache& operator=(const CoverCache&) = delete;

  // One drawing call, as the renderer would make it.
  struct Piece {
    enum class Kind { Copy, Quad, Fill } kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    SDL_Rect src{0, 0, 0, 0}, dst{0, 0, 0, 0};
    SDL_FRect fill{0, 0, 0, 0};
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Vertex corners[4]{};
    friend bool operator==(const Piece& a, const Piece& b);
    // Whether drawing it leaves nothing of `r` (output pixels) as it was: a copy over all
    // of it without blending.
    [[nodiscard]] bool hides(const SDL_Rect& r) const;
  };

  // Starts taking pieces, drawn clipped to `view` (output pixels) over a frame picture
  // that is opaque round `window`.
  void begin(const SDL_Rect& view, const SDL_Rect& window);
  [[nodiscard]] bool taking() const { return taking_; }
  void add(const Piece& p) { pieces_.push_back(p); }
  // Draws what was taken: the kept texture when the pieces are those it holds, else the
  // pieces themselves (kept for next time when they match the last frame's). Stops
  // taking; what follows is drawn directly. `outsideShown`: the output still shows the
  // kept texture round its open part, as the frame before laid it; then only the open
  // part is laid again.
  void finish(bool outsideShown = false);
  // The frame finished last laid the kept texture.
  [[nodiscard]] bool presentedKept() const { return presentedKept_; }
  // Ends a frame: a kept texture not laid in it is let go of (a screen without a frame
  // picture holds none: it is a screenful of pixels).
  void endFrame();
  // Draws one piece as the renderer would have.
  static void draw(SDL_Renderer* renderer, const Piece& p);
  // What of a copy from `src` to `dst` lands within the renderer's output and clip: false
  // when nothing; a copy drawn pixel for pixel is cut to it (src and dst), a scaled one
  // is left whole, as cutting it would move its samples.
  static bool shownPart(SDL_Renderer* renderer, SDL_Rect& src, SDL_Rect& dst);

  // Frames that copied the kept texture, and times it was drawn anew (for tests).
  [[nodiscard]] long copies() const { return copies_; }
  [[nodiscard]] long builds() const { return builds_; }
  [[nodiscard]] size_t textureBytes() const;
  // Output pixels a frame laying the kept texture blends inside its open part (for tests).
  [[nodiscard]] long blendedArea() const;

 private:
  bool build();
  void present(bool openOnly = false);

  SDL_Renderer* renderer_;
  OutputTexture texture_;
  SDL_Rect view_{0, 0, 0, 0}, window_{0, 0, 0, 0}, keptWindow_{0, 0, 0, 0};
  std::vector<Piece> pieces_, last_, kept_;
  bool taking_ = false;
  bool valid_ = false;
  bool presentedKept_ = false;
  bool used_ = false;  // laid in the frame that has not ended yet
  SDL_Rect keptAsked_{0, 0, 0, 0}, keptView_{0, 0, 0, 0};  // the view asked for, and its part in the output
  SDL_Rect open_{0, 0, 0, 0};   // where the kept texture is not fully opaque
  std::vector<SDL_Rect> shown_;  // rectangles round what in open_ is not fully clear
  static constexpr int kBandRows = 64;  // rows read back at a time when building
  static constexpr int kShownRows = 8;  // rows whose shown columns are taken together
  static constexpr int kShownGap = 32;  // clear columns blended rather than split round
  std::vector<std::uint32_t> pixels_;
  long copies_ = 0, builds_ = 0;
};

// SPDX-License-Identifier: MIT
// The bottom of a frame kept as one opaque picture while it stays the same: the pieces
// drawn first, up to the first that cannot be kept (particles, an inverting layer, the
// frame picture over the view, a faint curtain), laid as one copy instead of blending
// each again. The title's backdrop, two faded copies of one picture over black, is a
// screenful of blending twice a frame; kept, it is one copy. Only pieces seen the same
// two frames running are kept, and only when they blend at least a screenful.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/CoverCache.h"
#include "platform/sdl/DrawSteps.h"

class GroundCache {
 public:
  explicit GroundCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  GroundCache(const GroundCache&) = delete;
  GroundCache& operator=(const GroundCache&) = delete;

  // Starts taking pieces, drawn over black within `clip` (output pixels).
  void begin(const SDL_Rect& clip);
  [[nodiscard]] bool taking() const { return taking_; }
  void add(const CoverCache::Piece& p) { pieces_.push_back(p); }
  // Whether what finish() lays first leaves nothing of `r` (output pixels) as it was: the
  // kept picture over its clip, or a first piece copied over all of it without blending.
  [[nodiscard]] bool hides(const SDL_Rect& r) const;
  // Draws what was taken: the kept picture when the pieces are those it holds, else the
  // pieces (kept for next time when they match the last frame's and are worth it).
  void finish();
  // Ends a frame: a kept picture not laid in it is let go of (a screen without such a
  // bottom holds none).
  void endFrame();

  // Frames that copied the kept picture, and times it was drawn anew (for tests).
  [[nodiscard]] long copies() const { return copies_; }
  [[nodiscard]] long builds() const { return builds_; }
  [[nodiscard]] size_t textureBytes() const;

 private:
  [[nodiscard]] bool worthKeeping() const;
  bool build();
  void present();

  SDL_Renderer* renderer_;
  OutputTexture texture_;
  SDL_Rect clip_{0, 0, 0, 0}, keptClip_{0, 0, 0, 0};
  std::vector<CoverCache::Piece> pieces_, last_, kept_;
  bool taking_ = false;
  bool valid_ = false;
  bool used_ = false;  // laid or built this frame
  long copies_ = 0, builds_ = 0;
};

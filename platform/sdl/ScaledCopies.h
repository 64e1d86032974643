// SPDX-License-Identifier: MIT
// Large pictures drawn at a size other than their own (the drifting backdrop, 1.2 times
// its picture) kept at the size they are drawn, so a steady frame copies them pixel for
// pixel instead of scaling them again. A copy is made only for a size asked for two
// frames running, and dropped the first frame it is not asked for, so a picture that
// grows or shrinks is scaled as it goes and nothing piles up.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

class ScaledCopies {
 public:
  // Smaller copies (output pixels) cost little to scale each frame.
  static constexpr long kMinPixels = 200000;
  // Nor are swatches (a colour layer's one pixel) kept: they would hold a screenful of
  // one colour.
  static constexpr long kMinSourcePixels = 16384;
  // At most this many bytes of copies at once.
  static constexpr size_t kBudgetBytes = 12u << 20;

  explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // The part `src` of `texture` scaled to w × h, to be drawn with the look the source
  // would have; nullptr when it is to be scaled as it is drawn this time.
  [[nodiscard]] SDL_Texture* find(SDL_Texture* texture, const SDL_Rect& src, int w, int h);
  // Lets go of the copies not asked for in the frame that ends.
  void endFrame();
  [[nodiscard]] size_t textureBytes() const { return bytes_; }
  [[nodiscard]] size_t count() const { return copies_.size(); }

 private:
  struct Copy {
    SDL_Texture* source = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    int w = 0, h = 0;
    SDL_Texture* scaled = nullptr;  // made the second frame it is asked for
    long asked = 0;
  };
  SDL_Texture* make(const Copy& c);

  SDL_Renderer* renderer_;
  std::vector<Copy> copies_;
  long frame_ = 1;
  size_t bytes_ = 0;
};

// SPDX-License-Identifier: MIT
// Large soft particles (smoke, haze) drawn at a sixth of the design resolution into
// a small layer that is then laid over the view, scaled up. Without a GPU every
// particle pixel costs a blend on the CPU, and a screen of smoke is seven screens of
// overdraw; soft puffs a hundred points wide lose nothing to eye at that scale.
// The particles are splatted into the layer on the CPU (the software renderer fills
// triangles a pixel at a time through a general path that costs many times more).
// The layer is composed in premultiplied alpha, so it is unpremultiplied before it is
// laid over with the plain blend the software renderer has. It is scaled up only where
// it shows (the clip): across once per drawing, down a row at a time as it is laid over.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/Types.h"
#include "platform/common/Letterbox.h"

class ParticleLayer {
 public:
  // Layer pixels per design point.
  static constexpr float kScale = 1.0f / 6;
  // Drawings of the layer a second of the effect: smoke drifts a fraction of a layer
  // pixel between two, and the eye sees fog move smoothly at this rate.
  static constexpr double kRate = 15;
  // Effects whose particles are at least this large on average (points) go through the layer.
  static constexpr float kSoftSize = 64;
  // Rows of the view mixed with the layer at a time.
  static constexpr int kComposeRows = 64;

  explicit ParticleLayer(SDL_Renderer* renderer);
  ~ParticleLayer();
  ParticleLayer(const ParticleLayer&) = delete;
  ParticleLayer& operator=(const ParticleLayer&) = delete;

  // Whether the renderer can draw into a texture (else the caller draws directly).
  [[nodiscard]] bool usable() const { return usable_; }

  // Where design points land in the layer: the letterbox of the design at kScale.
  [[nodiscard]] static Letterbox box();

  // The step of the effect shown at `elapsed` seconds: the layer is drawn anew when it
  // changes, at the step's own moment, so the same step is the same picture.
  [[nodiscard]] static long step(double elapsed);
  [[nodiscard]] static double stepTime(long step) { return static_cast<double>(step) / kRate; }
  // Whether the layer drawn last shows `source` at `elapsed` (a step's moment) and
  // `opacity`, so it can be laid over again as it is.
  [[nodiscard]] bool fresh(const void* source, double elapsed, float opacity) const;
  // One particle: the part `uv` of the particle texture drawn as a square centred at
  // (x, y) layer pixels, `half` pixels from centre to edge, turned `angle` radians
  // clockwise, its texels multiplied by `color`.
  struct Splat {
    float x = 0, y = 0, half = 0, angle = 0;
    SDL_Color color{255, 255, 255, 255};
  };
  // Draws the splats, in order, into the layer. Additive particles add light; the
  // others cover with their alpha.
  void render(const void* source, double elapsed, float opacity, SDL_Texture* texture, const SDL_FRect& uv,
              const std::vector<Splat>& splats, bool additive);
  // Lays the layer drawn last over the view `onto`.
  void present(const Letterbox& onto);
  // Ends a frame: a layer not drawn or laid over in it lets go of its textures and
  // buffers (a screen without smoke holds none), and is made again when next drawn.
  void endFrame();
  // Bytes of its textures and buffers.
  [[nodiscard]] size_t bytes() const;

 private:
  bool ensureTextures();
  // The texels of `uv` of `texture`, premultiplied, into sprite_; false when unreadable.
  bool readSprite(SDL_Texture* texture, const SDL_FRect& uv);
  void splat(const Splat& s, bool additive);
  // Readies the layer scaled to `to`, the part of it in `area` (output pixels), for
  // scaledRow.
  bool stretch(const SDL_FRect& to, const SDL_Rect& area);
  // Row y of that part: light in the colour bytes, the share kept in the top one.
  const std::uint32_t* scaledRow(int y);
  // Layer row r scaled across.
  const std::uint32_t* across(int r);
  // Lays the scaled layer over `area` by mixing it with what is there on the CPU.
  bool compose(const SDL_Rect& area);
  // The same straight in the window's pixels, when the renderer draws into them.
  bool composeInPlace(const SDL_Rect& area);

  SDL_Renderer* renderer_;
  SDL_Texture* spriteTarget_ = nullptr;  // the particle texture is read back through it
  SDL_Texture* scaled_ = nullptr;  // the scaled layer, when it cannot be mixed here
  SDL_Texture* composed_ = nullptr;  // the layer mixed with what lies beneath it
  int composedW_ = 0, composedH_ = 0;
  // The layer as light added (colour bytes) and share of the ground kept (top byte).
  std::vector<std::uint32_t> colour_;
  bool scaledUploaded_ = false;
  int scaledW_ = 0, scaledH_ = 0;
  long drawings_ = 0, scaledDrawing_ = -1;
  SDL_Rect scaledArea_{0, 0, 0, 0};
  SDL_FRect scaledTo_{0, 0, 0, 0};
  std::vector<int> colAt_, colFrac_, rowAt_, rowFrac_;  // where each scaled pixel samples the layer
  int width_ = 0, height_ = 0;
  SDL_Rect inked_{0, 0, 0, 0};  // the layer pixels the drawing touched
  std::vector<float> premultiplied_;     // the layer being drawn: r, g, b, a per pixel, 0..1
  std::vector<float> sprite_;            // the particle texture, premultiplied like the layer
  std::vector<std::uint32_t> spriteRead_;
  std::vector<std::uint32_t> rowCache_;  // layer rows scaled across
  std::vector<std::uint32_t> rowOut_;    // one row scaled down, for scaledRow
  std::vector<std::uint32_t> keepRow_;   // one row's share kept, for compose
  std::vector<int> rowCached_;
  const void* source_ = nullptr;
  double elapsed_ = 0;
  float opacity_ = 0;
  bool additive_ = false;
  bool ready_ = false;
  bool usable_ = false;
  bool software_ = false;
  bool used_ = false;  // drawn or laid over this frame
};

// SPDX-License-Identifier: MIT
// Draws what the director holds into the window: the visible scene (the old one in the
// first half of a fade, the new one after) walked in z order with each node's
// transform, cascading opacity, tint and blend, then the fade's colour, the hover
// light and the banner for the player. Design space is letterboxed into the window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "platform/common/Letterbox.h"
#include "platform/standin/art/ParticleEffect.h"
#include "platform/sdl/CoverCache.h"
#include "platform/sdl/GroundCache.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/ParticleLayer.h"
#include "platform/sdl/ScaledCopies.h"
#include "platform/common/TextBoxWords.h"
#include "platform/sdl/TextRenderer.h"

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, TextRenderer& text, ImageLibrary& images);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Fits the design surface into the renderer's output; call when the size changes.
  void resize();
  [[nodiscard]] const Letterbox& letterbox() const { return box_; }

  // One frame: bars, scene, fade, hover light (an item under the pointer) and banner.
  void draw(const engine::Director& director, const engine::MenuItem* hover, const std::string& banner);

  // What the frame draw() and drawFocusMark(focus) would make now comes to, walked
  // without drawing: the same number, the same picture, so a frame that would look as
  // the last one drawn need not be drawn.
  [[nodiscard]] std::uint64_t pictureKey(const engine::Director& director, const engine::MenuItem* hover,
                                         const std::string& banner, const engine::MenuItem* focus);

  // Whether smoke is drawn at the steps of its layer (the window's pace) or at the very
  // moment (a picture taken of the screen).
  void setStepped(bool stepped) { stepped_ = stepped; }

  // A line drawn small at the top left over everything (the frame-time read-out); "" for none.
  void setReadout(std::string line) { readout_ = std::move(line); }

  // The keyboard focus: a gold frame around the item, drawn after the frame's scene.
  void drawFocusMark(const engine::MenuItem* item);

  [[nodiscard]] bool invertsInHardware() const { return invertMode_ != SDL_BLENDMODE_INVALID; }
  // The last frame drew what lay under a frame picture only through the frame's open part.
  [[nodiscard]] bool drewUnderACover() const { return drewUnderCover_; }
  // What is drawn over the frame picture, kept between frames.
  [[nodiscard]] const CoverCache& aboveTheCover() const { return above_; }
  // The bottom of the frame kept as one picture.
  [[nodiscard]] const GroundCache& ground() const { return ground_; }
  // Large pictures kept at the size they are drawn.
  [[nodiscard]] const ScaledCopies& scaledCopies() const { return scaled_; }
  // Bytes the renderer keeps of its own to draw faster: the bottom of the frame, what
  // lies over the frame, scaled pictures, the smoke layer, the curtain's strip.
  [[nodiscard]] size_t textureBytes() const;
  // Paints every picture the screen shows and waits for them (a screenshot must be whole).
  void finishPainting(const engine::Director& director);

 private:
  struct Print;
  void prepareFrame(const engine::Director& director);
  // The frame picture drawn over the whole view, if any (cover_, coverOpen_).
  void chooseCover(engine::Scene* scene);
  // Ends what lies over the frame before something drawn straight into the output.
  void finishAbove();
  // The transition's fade, the hover light, the banner and the read-out.
  void drawOverScene(const engine::Director& director, const engine::MenuItem* hover, const std::string& banner);
  void drawNode(engine::Node* node, const engine::Affine& parent, float parentOpacity);
  void drawSprite(const engine::Sprite* s, const engine::Affine& world, float opacity);
  void drawLabel(const engine::Label* l, const engine::Affine& world, float opacity);
  // A label as the game wrote it.
  void drawOwnWords(const engine::Label* l, const engine::Affine& world, float opacity);
  // A label in a language other than the game's: its words, fitted where the game put it.
  void drawWords(const engine::Label* l, const engine::Affine& world, float opacity);
  // The text box, translated whole, drawn with its first line's label.
  void drawTextBox(const engine::Label* first, const engine::Affine& world, float opacity);
  // A text texture drawn at a label's anchor, `fit` of its size.
  void drawAtAnchor(const engine::Label* l, const TextRenderer::Text* t, const engine::Affine& world, float fit,
                    SDL_Color color);
  void drawColorLayer(const engine::LayerColor* layer, const engine::Affine& world, float opacity);
  void drawParticles(const engine::ParticleSystem* p, const engine::Affine& world, float opacity);
  // A textured quad: local rect (x, y, w, h) of a node (y up) through its world transform.
  void quad(SDL_Texture* texture, const SDL_FRect& uv, bool rotated, const engine::Affine& world, float x, float y,
            float w, float h, SDL_Color color, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
  // The same for an upright quad, as a plain copy.
  void copy(SDL_Texture* texture, const SDL_FRect& uv, const engine::Affine& world, float x, float y, float w, float h,
            SDL_Color color, SDL_BlendMode blend);
  // Where an upright quad lands: the texture's part and the output pixels; false when empty.
  bool place(SDL_Texture* texture, const SDL_FRect& uv, const engine::Affine& world, float x, float y, float w, float h,
             SDL_Rect& src, SDL_Rect& dst) const;
  // The same for a texture tw x th pixels.
  bool place(int tw, int th, const SDL_FRect& uv, const engine::Affine& world, float x, float y, float w, float h,
             SDL_Rect& src, SDL_Rect& dst) const;
  void blit(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color color, SDL_BlendMode blend);
  // A rectangle of one colour (output pixels) laid over at its alpha.
  void veil(const SDL_FRect& r, SDL_Color fill);
  // Draws a piece, or hands it to the cache of what lies over the frame.
  void put(const CoverCache::Piece& piece);
  // Blackens the frame's window (clearing_), still to be done when clearPending_.
  void clearWindow();
  // Lays what the bottom of the frame holds, the window cleared first unless it hides it.
  void finishGround();
  // Whether a sprite's picture with an open part is drawn whole, pixel for pixel, at full
  // strength (src and dst set): then only its open part needs blending.
  bool framed(const ImageLibrary::Image& img, const engine::Affine& world, engine::Size size, SDL_Color color,
              SDL_Rect& src, SDL_Rect& dst) const;
  // Finds the last such picture that spans the whole view (cover_, coverOpen_).
  void findCover(engine::Node* node, const engine::Affine& parent, float parentOpacity);
  // Finds the last opaque colour layer over the whole view (occluder_): nothing drawn
  // before it shows, so nothing before it is drawn, asked for or keyed.
  void findOccluder(const engine::Director& director);
  // The output rectangle holds the whole view.
  [[nodiscard]] bool coversView(const SDL_FRect& r) const;
  // While a walk has not reached the occluder, the node is hidden under it.
  [[nodiscard]] bool hidden(const engine::Node* node);
  [[nodiscard]] SDL_Rect viewRect() const;
  [[nodiscard]] static int snap(float v, int exact);
  void invertRegion(const engine::Affine& world, engine::Size size);
  void drawBanner(const std::string& text);
  void drawReadout();

  SDL_Renderer* renderer_;
  TextRenderer& text_;
  ImageLibrary& images_;
  Letterbox box_;
  SDL_Texture* white_ = nullptr;
  SDL_Texture* scratch_ = nullptr;  // for inverting without a blend mode that can
  int scratchW_ = 0, scratchH_ = 0;
  static constexpr int kSwatchRows = 64;
  SDL_Texture* swatch_ = nullptr;  // a strip of one colour without alpha, for veil
  int swatchW_ = 0;
  SDL_Color swatchColor_{0, 0, 0, 0};
  SDL_BlendMode invertMode_ = SDL_BLENDMODE_INVALID;
  std::string readout_;
  Print* print_ = nullptr;
  bool stepped_ = true;  // set while a frame is only walked for its key
  ParticleLayer layer_;
  bool softParticles_ = false;  // the renderer blends on the CPU: large particles go through layer_
  std::vector<Particle> particles_;
  std::vector<ParticleLayer::Splat> splats_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int outputWidth_ = 0, outputHeight_ = 0;  // what the letterbox was fitted to
  const engine::Node* cover_ = nullptr;     // drawn before it, only its open part shows
  const engine::Node* occluder_ = nullptr;  // drawn before it, nothing shows
  const engine::Node* hiding_ = nullptr;    // the occluder, while a walk has not reached it
  SDL_Rect coverOpen_{0, 0, 0, 0};
  bool drewUnderCover_ = false;
  SDL_Rect clearing_{0, 0, 0, 0};
  bool clearPending_ = false;
  // For drawing only the frame's window again: the cover laid last from the kept
  // texture, where its window was, whether anything was laid over the frame drawn last,
  // and whether the next frame must be drawn whole (the output was resized).
  const engine::Node* lastCover_ = nullptr;
  SDL_Rect lastCoverOpen_{0, 0, 0, 0};
  bool overlaidLast_ = true;
  bool wholeNext_ = true;
  float wantedDensity_ = 1;  // the stand-ins' pixels a point for the output's size
  bool densitySet_ = false;
  bool resizing_ = false;    // the output's size changed since the frame before
  GroundCache ground_;  // what is drawn first, while it stays the same
  CoverCache above_;    // what is drawn from the cover on
  ScaledCopies scaled_;

  std::vector<std::string> boxKey_;  // the text box last laid out, and its layout
  unsigned boxLanguage_ = 0;
  TextBoxWords::Layout boxLayout_;

  std::string bannerText_;                 // the banner last wrapped, its language and its lines
  unsigned bannerLanguage_ = 0;
  std::vector<std::string> bannerLines_;
};

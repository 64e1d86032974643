// SPDX-License-Identifier: MIT
// The pictures the window draws: a real file from the assets when there is one (a
// plain image, a frame cut from its sprite sheet, a particle texture), else the
// stand-in of the same name and nominal size, painted ahead on a worker thread and kept
// while it is in use, within a byte budget. Stand-ins are painted at the window's pixel
// density so they stay sharp.
#pragma once

#include <SDL.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/AssetCatalog.h"
#include "engine/Director.h"
#include "engine/Types.h"
#include "platform/standin/art/Canvas.h"
#include "platform/standin/art/ParticleEffect.h"
#include "platform/standin/art/StandInPainter.h"

class ImageLibrary {
 public:
  struct Image {
    SDL_Texture* texture = nullptr;
    SDL_FRect uv{0, 0, 1, 1};  // the part of the texture, 0..1
    bool rotated = false;      // stored turned a quarter clockwise in its sheet
    bool opaque = false;       // every pixel fully covers: drawn without blending when not faded
    bool solid = false;        // one colour throughout (a curtain): drawn as a filled rectangle
    SDL_Color fill{0, 0, 0, 0};
    // The bounds of the pixels that let what lies behind show through, in texture pixels,
    // when known and smaller than the picture (a frame round a window): the rest is
    // copied without blending and hides all beneath it.
    bool hasOpen = false;
    SDL_Rect open{0, 0, 0, 0};
    // The bounds of the pixels that show at all, when smaller than the picture (a bar
    // drawn on a clear overlay the size of the view); empty when none does.
    bool hasShown = false;
    SDL_Rect shown{0, 0, 0, 0};
    // The texture holds only `shown` of a picture wholeW x wholeH pixels (a bar on a clear
    // overlay the size of the view): the clear rest is not kept.
    bool cropped = false;
    int wholeW = 0, wholeH = 0;
  };

  // Stand-in textures kept while unused, most recently drawn first, up to this many bytes
  // at one pixel a point (a backdrop and a few pieces at 960 x 600: a screen left for
  // long is painted again on the worker when it comes back); the budget grows with the
  // pixels a point takes, as the pictures do.
  static constexpr size_t kBudgetBytes = 4u << 20;
  // Painted pictures made into textures per frame, at least one.
  static constexpr size_t kUploadBytesPerFrame = 4u << 20;

  ImageLibrary(SDL_Renderer* renderer, const engine::AssetCatalog& assets, GlyphSource* glyphs);
  ~ImageLibrary();
  ImageLibrary(const ImageLibrary&) = delete;
  ImageLibrary& operator=(const ImageLibrary&) = delete;

  // A sprite's picture: an image file or a sheet frame, `nominal` points in size. A
  // stand-in not painted yet has no texture for now (it is asked for first).
  [[nodiscard]] const Image& sprite(const std::string& name, bool frame, engine::Size nominal);
  // A sprite's picture if it is here already, asking for nothing.
  [[nodiscard]] const Image* kept(const std::string& name, bool frame) const;
  // The texture of a particle effect (its file's texture, or a stand-in look).
  [[nodiscard]] const Image& particle(const ParticleParams& params);
  // Parameters of a particle file: read from the assets when there, else the stand-in.
  [[nodiscard]] const ParticleParams& particleParams(const std::string& file);

  // Before a frame: takes in what the painter has done and asks it for every stand-in the
  // scenes hold, those shown first, so a screen change finds its pictures painted.
  // `occluder`: what the renderer found drawn over the whole view, opaque; what lies
  // beneath it is not drawn until it goes, so it is painted ahead like a scene beneath.
  void prepare(const engine::Director& director, const engine::Node* occluder = nullptr);
  // Paints every picture shown now and waits for it (a screenshot must be whole).
  void finishPainting(const engine::Director& director, const engine::Node* occluder = nullptr);

  // Pixels per point to paint stand-ins at; a change repaints them as they are next used.
  void setDensity(float pixelsPerPoint);
  [[nodiscard]] float density() const { return density_; }
  // Forgets every stand-in painted so far (they are painted again as they are next used).
  void forgetStandIns();
  // Lets go of pictures not drawn for a while, and of the least recently drawn past the
  // budget. Call once per frame.
  void endFrame();
  // Nothing asked of the painter is still to come.
  [[nodiscard]] bool settled() const { return asked_.empty() && ready_.empty(); }
  [[nodiscard]] long standInsPainted() const { return painted_; }
  [[nodiscard]] size_t textureBytes() const { return bytes_; }

 private:
  enum class Kind { File, Frame, StandIn, StandInFrame, ParticleFile, Look };
  struct Key {
    Kind kind;
    std::string name;
  };
  struct KeyView {
    Kind kind;
    std::string_view name;
  };
  // Looks keys up by a view of the name, so a frame builds no strings.
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.kind != b.kind) return a.kind < b.kind;
      return std::string_view(a.name) < std::string_view(b.name);
    }
  };
  struct Entry {
    Image image;
    bool owned = true;  // frames share their sheet's texture
    size_t bytes = 0;
    long lastUsed = 0;    // drawn (or made) last in this frame
    long lastWanted = 0;  // asked for ahead of being drawn last in this frame
  };
  struct Sheet {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::map<std::string, SDL_Rect> frames;
    std::map<std::string, bool> rotated;
  };

  Entry upload(const StandInPainter::Picture& picture);
  SDL_Texture* loadFile(const std::string& path);
  const Sheet* sheet(const std::string& name);
  Entry& remember(Key key, Entry e);
  const Image* find(KeyView key);
  // Marks a picture here as still wanted ahead; false when it is not here.
  bool markWanted(KeyView key);
  // The file, sheet frame or stand-in of a sprite's picture; see sprite.
  const Image& resolve(const std::string& name, bool frame, engine::Size nominal, bool urgent);
  // A stand-in: the texture when painted, else asked for (urgently when drawn now).
  const Image& standIn(Kind kind, const std::string& name, engine::Size nominal, int look, bool urgent);
  void takePainted(size_t budget);
  // `shown`: the first pass, over what shows now; `ahead`: what is not drawn yet (a scene
  // beneath, a picture about to fade in), asked for only within the budget.
  void want(const engine::Node* node, bool shown, bool ahead);
  // Drops the wishes of the frame before and asks for what the scene shown holds, in its
  // two passes; the scene shown, if any.
  engine::Scene* wantAnew(const engine::Director& director, const engine::Node* occluder);
  // Asks for the particle textures of the effects shown (a screenshot's wait).
  void wantLooks(const engine::Node* node);
  void evict(std::map<Key, Entry, KeyLess>::iterator it);
  // Lets go of the pictures drawn longest ago while past the budget.
  void trim();
  // The bytes kept within, at this density (see kBudgetBytes).
  [[nodiscard]] size_t budget() const;
  // The most a stand-in of `nominal` points takes once painted.
  [[nodiscard]] size_t paintedBytes(engine::Size nominal) const;

  SDL_Renderer* renderer_;
  const engine::AssetCatalog& assets_;
  float density_ = 1;
  unsigned words_ = 0;  // the language the stand-ins' words were painted in
  std::map<Key, Entry, KeyLess> images_;
  std::set<Key, KeyLess> noFile_;   // names the assets do not hold: stand-ins
  std::set<Key, KeyLess> asked_;    // stand-ins asked of the painter, not yet taken in
  std::deque<StandInPainter::Picture> ready_;  // painted, waiting to become textures
  std::map<std::string, std::unique_ptr<Sheet>> sheets_;  // nullptr: the sheet is not in the assets
  std::map<std::string, ParticleParams> particles_;
  long frame_ = 0;
  long painted_ = 0;
  size_t bytes_ = 0;
  size_t coming_ = 0;  // what the pictures asked for this frame, not here yet, will take
  const engine::Node* under_ = nullptr;  // while a walk has not reached it, the node is hidden beneath it
  StandInPainter painter_;  // last: its worker stops before the rest goes
};

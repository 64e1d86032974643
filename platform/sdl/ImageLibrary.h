// The pictures the window draws: a real file from the assets when there is one (a
// plain image, a frame cut from its sprite sheet, a particle texture), else the
// stand-in of the same name and nominal size, painted once and kept while it is in
// use. Stand-ins are painted at the window's pixel density so they stay sharp.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "engine/AssetCatalog.h"
#include "engine/Types.h"
#include "platform/common/Canvas.h"
#include "platform/common/ParticleEffect.h"

class ImageLibrary {
 public:
  struct Image {
    SDL_Texture* texture = nullptr;
    SDL_FRect uv{0, 0, 1, 1};  // the part of the texture, 0..1
    bool rotated = false;      // stored turned a quarter clockwise in its sheet
    bool opaque = false;       // every pixel fully covers: drawn without blending when not faded
    bool solid = false;        // one colour throughout (a curtain): drawn as a filled rectangle
    SDL_Color fill{0, 0, 0, 0};
  };

  ImageLibrary(SDL_Renderer* renderer, const engine::AssetCatalog& assets, GlyphSource* glyphs);
  ~ImageLibrary();
  ImageLibrary(const ImageLibrary&) = delete;
  ImageLibrary& operator=(const ImageLibrary&) = delete;

  // A sprite's picture: an image file or a sheet frame, `nominal` points in size.
  [[nodiscard]] const Image& sprite(const std::string& name, bool frame, engine::Size nominal);
  // The texture of a particle effect (its file's texture, or a stand-in look).
  [[nodiscard]] const Image& particle(const ParticleParams& params);
  // Parameters of a particle file: read from the assets when there, else the stand-in.
  [[nodiscard]] const ParticleParams& particleParams(const std::string& file);

  // Pixels per point to paint stand-ins at; a change repaints them as they are next used.
  void setDensity(float pixelsPerPoint);
  // Lets go of pictures not drawn for a while. Call once per frame.
  void endFrame();
  [[nodiscard]] long standInsPainted() const { return painted_; }

 private:
  struct Entry {
    Image image;
    bool owned = true;  // frames share their sheet's texture
    long lastUsed = 0;
  };
  struct Sheet {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::map<std::string, SDL_Rect> frames;
    std::map<std::string, bool> rotated;
  };

  Image upload(const Canvas& canvas);
  SDL_Texture* loadFile(const std::string& path);
  const Sheet* sheet(const std::string& name);
  Entry& remember(const std::string& key, Entry e);

  SDL_Renderer* renderer_;
  const engine::AssetCatalog& assets_;
  GlyphSource* glyphs_;
  float density_ = 1;
  std::map<std::string, Entry> images_;
  std::map<std::string, std::unique_ptr<Sheet>> sheets_;  // nullptr: the sheet is not in the assets
  std::map<std::string, ParticleParams> particles_;
  long frame_ = 0;
  long painted_ = 0;
};

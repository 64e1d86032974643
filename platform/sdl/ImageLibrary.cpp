#include "platform/sdl/ImageLibrary.h"

#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "platform/common/Plist.h"
#include "platform/common/StandInArt.h"

namespace {

constexpr long kKeepFrames = 600;
constexpr long kSweepEvery = 60;
constexpr float kParticleTexture = 64;  // points
constexpr const char* kStandInPrefix = "standin:";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// "{{x,y},{w,h}}" as four ints.
bool parseRect(const std::string& s, SDL_Rect& r) {
  return std::sscanf(s.c_str(), " { { %d , %d } , { %d , %d } }", &r.x, &r.y, &r.w, &r.h) == 4;
}

std::string withoutExtension(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

ImageLibrary::ImageLibrary(SDL_Renderer* renderer, const engine::AssetCatalog& assets, GlyphSource* glyphs)
    : renderer_(renderer), assets_(assets), glyphs_(glyphs) {}

ImageLibrary::~ImageLibrary() {
  for (auto& [key, e] : images_)
    if (e.owned) SDL_DestroyTexture(e.image.texture);
  for (auto& [key, s] : sheets_)
    if (s) SDL_DestroyTexture(s->texture);
}

ImageLibrary::Image ImageLibrary::upload(const Canvas& canvas) {
  Image img;
  std::vector<std::uint8_t> bytes = canvas.bytes();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), canvas.pixelWidth(), canvas.pixelHeight(), 32,
                                                      canvas.pixelWidth() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return img;
  img.texture = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (img.texture) SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
  ++painted_;
  bool opaque = true, solid = !bytes.empty();
  for (size_t i = 0; i + 3 < bytes.size() && (opaque || solid); i += 4) {
    opaque = opaque && bytes[i + 3] == 255;
    solid = solid && bytes[i] == bytes[0] && bytes[i + 1] == bytes[1] && bytes[i + 2] == bytes[2] && bytes[i + 3] == bytes[3];
  }
  img.opaque = opaque;
  img.solid = solid;
  if (solid) img.fill = {bytes[0], bytes[1], bytes[2], bytes[3]};
  return img;
}

SDL_Texture* ImageLibrary::loadFile(const std::string& path) {
  SDL_Texture* t = IMG_LoadTexture(renderer_, path.c_str());
  if (!t) {
    engine::log("image: cannot read %s (%s); drawing a stand-in", path.c_str(), IMG_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

ImageLibrary::Entry& ImageLibrary::remember(const std::string& key, Entry e) {
  e.lastUsed = frame_;
  auto [it, inserted] = images_.insert_or_assign(key, e);
  return it->second;
}

const ImageLibrary::Sheet* ImageLibrary::sheet(const std::string& name) {
  if (name.empty()) return nullptr;
  if (auto it = sheets_.find(name); it != sheets_.end()) return it->second.get();
  std::unique_ptr<Sheet> sheet;
  if (auto path = assets_.findFile(name)) {
    const Plist doc = Plist::parse(readFile(*path));
    const Plist& meta = doc["metadata"];
    std::string texture = meta["realTextureFileName"].string();
    if (texture.empty()) texture = meta["textureFileName"].string();
    if (texture.empty()) texture = withoutExtension(name) + ".png";
    std::string texturePath = (std::filesystem::path(*path).parent_path() / texture).string();
    if (!std::filesystem::is_regular_file(texturePath))
      if (auto found = assets_.findFile(texture)) texturePath = *found;
    if (SDL_Texture* t = doc.isDict() ? loadFile(texturePath) : nullptr) {
      sheet = std::make_unique<Sheet>();
      sheet->texture = t;
      SDL_QueryTexture(t, nullptr, nullptr, &sheet->width, &sheet->height);
      for (const auto& [frameName, f] : doc["frames"].members()) {
        SDL_Rect r{};
        bool ok = parseRect(f["frame"].string(), r) || parseRect(f["textureRect"].string(), r);
        if (!ok && f["width"].number()) {
          r = {static_cast<int>(f["x"].numberOr(0)), static_cast<int>(f["y"].numberOr(0)),
               static_cast<int>(f["width"].numberOr(0)), static_cast<int>(f["height"].numberOr(0))};
          ok = true;
        }
        if (!ok) continue;
        const bool turned = f["rotated"].boolOr(false) || f["textureRotated"].boolOr(false);
        for (const std::string& n : {frameName, withoutExtension(frameName)}) {
          sheet->frames[n] = r;
          sheet->rotated[n] = turned;
        }
      }
      engine::log("image: sheet %s with %zu frames", name.c_str(), doc["frames"].members().size());
    }
  }
  const Sheet* raw = sheet.get();
  sheets_[name] = std::move(sheet);
  return raw;
}

const ImageLibrary::Image& ImageLibrary::sprite(const std::string& name, bool frame, engine::Size nominal) {
  const std::string key = (frame ? "frame:" : "file:") + name;
  if (auto it = images_.find(key); it != images_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image;
  }
  const std::string standInKey = kStandInPrefix + key;
  if (auto it = images_.find(standInKey); it != images_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image;
  }
  // A loose file of the frame's name wins over its sheet.
  std::optional<std::string> file = assets_.findFile(name);
  if (!file && frame) file = assets_.findFile(name + ".png");
  if (file)
    if (SDL_Texture* t = loadFile(*file)) return remember(key, Entry{{t, {0, 0, 1, 1}, false}, true, 0}).image;
  if (frame)
    if (const Sheet* s = sheet(assets_.sheetOf(name)); s && s->frames.count(name)) {
      const SDL_Rect r = s->frames.at(name);
      const bool turned = s->rotated.at(name);
      const float w = static_cast<float>(turned ? r.h : r.w), h = static_cast<float>(turned ? r.w : r.h);
      const SDL_FRect uv{static_cast<float>(r.x) / static_cast<float>(s->width), static_cast<float>(r.y) / static_cast<float>(s->height),
                         w / static_cast<float>(s->width), h / static_cast<float>(s->height)};
      return remember(key, Entry{{s->texture, uv, turned}, false, 0}).image;
    }
  const Canvas art = StandInArt::paint(name, nominal, density_, glyphs_);
  return remember(standInKey, Entry{upload(art), true, 0}).image;
}

const ParticleParams& ImageLibrary::particleParams(const std::string& file) {
  if (auto it = particles_.find(file); it != particles_.end()) return it->second;
  ParticleParams params = ParticleEffect::standIn(file);
  if (auto path = assets_.findFile(file)) {
    if (auto read = ParticleEffect::fromPlist(readFile(*path))) {
      params = *read;
      engine::log("particles: %s from %s", file.c_str(), path->c_str());
    } else {
      engine::log("particles: %s is not a particle file; drawing the stand-in", path->c_str());
    }
  }
  return particles_.emplace(file, params).first->second;
}

const ImageLibrary::Image& ImageLibrary::particle(const ParticleParams& params) {
  if (!params.texture.empty()) {
    const std::string key = "particle:" + params.texture;
    if (auto it = images_.find(key); it != images_.end()) {
      it->second.lastUsed = frame_;
      return it->second.image;
    }
    if (auto file = assets_.findFile(params.texture))
      if (SDL_Texture* t = loadFile(*file)) return remember(key, Entry{{t, {0, 0, 1, 1}, false}, true, 0}).image;
  }
  const std::string key = std::string(kStandInPrefix) + "look:" + std::to_string(params.look);
  if (auto it = images_.find(key); it != images_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image;
  }
  const Canvas art = StandInArt::particle(params.look, kParticleTexture, density_);
  return remember(key, Entry{upload(art), true, 0}).image;
}

void ImageLibrary::setDensity(float pixelsPerPoint) {
  if (pixelsPerPoint == density_) return;
  density_ = pixelsPerPoint;
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->first.rfind(kStandInPrefix, 0) == 0) {
      SDL_DestroyTexture(it->second.image.texture);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
}

void ImageLibrary::endFrame() {
  ++frame_;
  if (frame_ % kSweepEvery != 0) return;
  for (auto it = images_.begin(); it != images_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.owned) SDL_DestroyTexture(it->second.image.texture);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
}

// SPDX-License-Identifier: MIT
#include "platform/sdl/ImageLibrary.h"

#include "engine/ParticleSystem.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "platform/sdl/DropOldest.h"
#include "platform/common/Plist.h"
#include "platform/common/Translator.h"
#include "platform/standin/art/StandInArt.h"

namespace {

constexpr long kKeepFrames = 600;
constexpr long kSweepEvery = 60;
constexpr float kParticleTexture = 64;  // points
// Particle looks by number, as key names.
constexpr std::string_view kLookNames[] = {"0", "1", "2", "3"};
constexpr int kLookCount = static_cast<int>(std::size(kLookNames));

// Numbers out of range take the nearest look: -1 gives "0" and 7 gives "3".
std::string_view lookName(int look) { return kLookNames[std::clamp(look, 0, kLookCount - 1)]; }

// Counts four bytes a pixel; a null texture or a failed query counts as 0.
size_t bytesOf(SDL_Texture* t) {
  int w = 0, h = 0;
  if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return 0;
  return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

// Returned by reference while a picture is not ready, so it has to outlive the calls.
const ImageLibrary::Image kNoImage{};

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// "{{x,y},{w,h}}" as four ints.
bool parseRect(const std::string& s, SDL_Rect& r) {
  // With fewer than four numbers r may be partly written, so it is not to be used after a false
  // result.
  return std::sscanf(s.c_str(), " { { %d , %d } , { %d , %d } }", &r.x, &r.y, &r.w, &r.h) == 4;
}

// Cuts at the last dot only: "a.b.png" becomes "a.b".
std::string withoutExtension(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

ImageLibrary::ImageLibrary(SDL_Renderer* renderer, const engine::AssetCatalog& assets, GlyphSource* glyphs)
    : renderer_(renderer), assets_(assets), words_(Translator::shared().generation()), painter_(glyphs) {}

ImageLibrary::~ImageLibrary() {
  // Frames cut from a sheet are not owned: they point at the sheet's texture, which the second
  // loop destroys once.
  for (auto& [key, e] : images_)
    if (e.owned) SDL_DestroyTexture(e.image.texture);
  for (auto& [key, s] : sheets_)
    if (s) SDL_DestroyTexture(s->texture);
}

ImageLibrary::Entry ImageLibrary::upload(const StandInPainter::Picture& picture) {
  Entry e;
  // The painter found the picture's shape as it painted it.
  const StandInPainter::Shape& shape = picture.shape;
  const auto rect = [](const StandInPainter::Rect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; };
  e.image.opaque = shape.opaque;
  e.image.hasOpen = shape.hasOpen;
  e.image.open = rect(shape.open);
  e.image.hasShown = shape.hasShown;
  e.image.shown = rect(shape.shown);
  e.image.solid = shape.solid;
  // One colour needs one pixel: a curtain the size of the window costs four bytes.
  if (shape.solid) e.image.fill = {picture.rgba[0], picture.rgba[1], picture.rgba[2], picture.rgba[3]};
  if (shape.cropped) {
    e.image.cropped = true;
    e.image.wholeW = shape.wholeW;
    e.image.wholeH = shape.wholeH;
  }
  const int w = picture.width, h = picture.height;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return e;
  e.image.texture = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (e.image.texture) SDL_SetTextureBlendMode(e.image.texture, SDL_BLENDMODE_BLEND);
  e.bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  ++painted_;
  return e;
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

// Adds an entry to the books: marks it used now and counts its bytes if it owns its texture. The
// returned reference points into the map and holds until that entry is evicted.
ImageLibrary::Entry& ImageLibrary::remember(Key key, Entry e) {
  e.lastUsed = frame_;
  if (e.owned) {
    if (e.bytes == 0) e.bytes = bytesOf(e.image.texture);
    bytes_ += e.bytes;
  }
  // emplace leaves an existing entry in place, so the old one is evicted first; otherwise the new
  // texture would be lost and its bytes still counted.
  if (auto it = images_.find(key); it != images_.end()) evict(it);
  return images_.emplace(std::move(key), e).first->second;
}

// Frees the texture only if the entry owns it, and takes back the bytes remember added. The
// iterator is dead afterwards, so loops fetch the next one before calling.
void ImageLibrary::evict(std::map<Key, Entry, KeyLess>::iterator it) {
  if (it->second.owned) {
    SDL_DestroyTexture(it->second.image.texture);
    bytes_ -= std::min(bytes_, it->second.bytes);
  }
  images_.erase(it);
}

// A hit also renews lastUsed, which is what keeps a picture from being evicted.
const ImageLibrary::Image* ImageLibrary::find(KeyView key) {
  auto it = images_.find(key);
  if (it == images_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second.image;
}

bool ImageLibrary::markWanted(KeyView key) {
  auto it = images_.find(key);
  if (it == images_.end()) return false;
  it->second.lastWanted = frame_;
  return true;
}

const ImageLibrary::Image* ImageLibrary::kept(const std::string& name, bool frame) const {
  for (const Kind kind : {frame ? Kind::Frame : Kind::File, frame ? Kind::StandInFrame : Kind::StandIn})
    if (auto it = images_.find(KeyView{kind, name}); it != images_.end()) return &it->second.image;
  return nullptr;
}

// Loads a sheet once and remembers the outcome, including a null for one that failed, so a bad
// sheet is not read again.
const ImageLibrary::Sheet* ImageLibrary::sheet(const std::string& name) {
  if (name.empty()) return nullptr;
  if (auto it = sheets_.find(name); it != sheets_.end()) return it->second.get();
  std::unique_ptr<Sheet> sheet;
  if (auto path = assets_.findFile(name)) {
    const Plist doc = Plist::parse(readFile(*path));
    const Plist& meta = doc["metadata"];
    // The texture name comes from the metadata if given, else from the sheet's own name:
    // "hero.plist" leads to "hero.png". It is looked for beside the sheet first, then in the
    // catalog.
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
        // Frames come in several notations: a rectangle string under one of two keys, or four
        // separate numbers. An entry with none of them is skipped.
        bool ok = parseRect(f["frame"].string(), r) || parseRect(f["textureRect"].string(), r);
        if (!ok && f["width"].number()) {
          r = {static_cast<int>(f["x"].numberOr(0)), static_cast<int>(f["y"].numberOr(0)),
               static_cast<int>(f["width"].numberOr(0)), static_cast<int>(f["height"].numberOr(0))};
          ok = true;
        }
        if (!ok) continue;
        const bool turned = f["rotated"].boolOr(false) || f["textureRotated"].boolOr(false);
        // Stored with and without extension, so a frame can be asked for either way.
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

const ImageLibrary::Image& ImageLibrary::standIn(Kind kind, const std::string& name, engine::Size nominal, int look,
                                                bool urgent) {
  const KeyView key{kind, kind == Kind::Look ? lookName(look) : std::string_view(name)};
  if (const Image* img = find(key)) return *img;
  const bool asked = asked_.count(key) > 0;
  if (asked && !urgent) return kNoImage;
  StandInPainter::Job job{std::string(key.name), nominal, density_, look, static_cast<int>(kind), words_,
                         kind == Kind::StandIn || kind == Kind::StandInFrame};
  if (kind == Kind::Look) job.name.clear();
  // Painted already, waiting its turn to become a texture.
  if (std::any_of(ready_.begin(), ready_.end(), [&](const StandInPainter::Picture& p) { return p.job == job; }))
    return kNoImage;
  painter_.want(job, urgent);
  if (!asked) asked_.insert(Key{kind, std::string(key.name)});
  return kNoImage;
}

const ImageLibrary::Image& ImageLibrary::sprite(const std::string& name, bool frame, engine::Size nominal) {
  return resolve(name, frame, nominal, true);
}

const ImageLibrary::Image& ImageLibrary::resolve(const std::string& name, bool frame, engine::Size nominal, bool urgent) {
  const Kind kind = frame ? Kind::Frame : Kind::File;
  const Kind standInKind = frame ? Kind::StandInFrame : Kind::StandIn;
  if (const Image* img = find({kind, name})) return *img;
  if (noFile_.count(KeyView{kind, name})) return standIn(standInKind, name, nominal, -1, urgent);
  // A loose file of the frame's name wins over its sheet.
  std::optional<std::string> file = assets_.findFile(name);
  if (!file && frame) file = assets_.findFile(name + ".png");
  if (file)
    if (SDL_Texture* t = loadFile(*file)) return remember({kind, name}, Entry{{t, {0, 0, 1, 1}, false}, true, 0, 0}).image;
  if (frame)
    if (const Sheet* s = sheet(assets_.sheetOf(name)); s && s->frames.count(name)) {
      const SDL_Rect r = s->frames.at(name);
      const bool turned = s->rotated.at(name);
      // A turned frame lies on its side in the sheet, so its sizes swap there. For {10,20,30,50}
      // turned in a 200 by 100 sheet, uv is {0.05, 0.2, 0.25, 0.3}.
      const float w = static_cast<float>(turned ? r.h : r.w), h = static_cast<float>(turned ? r.w : r.h);
      const SDL_FRect uv{static_cast<float>(r.x) / static_cast<float>(s->width), static_cast<float>(r.y) / static_cast<float>(s->height),
                         w / static_cast<float>(s->width), h / static_cast<float>(s->height)};
      return remember({kind, name}, Entry{{s->texture, uv, turned}, false, 0, 0}).image;
    }
  // Also reached when a file was found but would not load, so it is not tried again each frame.
  noFile_.insert(Key{kind, name});
  return standIn(standInKind, name, nominal, -1, urgent);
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

// Prefers the effect's own texture file and falls back to a painted look when none is named or it
// cannot be loaded.
const ImageLibrary::Image& ImageLibrary::particle(const ParticleParams& params) {
  if (!params.texture.empty()) {
    const KeyView key{Kind::ParticleFile, params.texture};
    if (const Image* img = find(key)) return *img;
    if (!noFile_.count(key)) {
      if (auto file = assets_.findFile(params.texture))
        if (SDL_Texture* t = loadFile(*file))
          return remember({Kind::ParticleFile, params.texture}, Entry{{t, {0, 0, 1, 1}, false}, true, 0, 0}).image;
      noFile_.insert(Key{Kind::ParticleFile, params.texture});
    }
  }
  return standIn(Kind::Look, {}, {kParticleTexture, kParticleTexture}, params.look, true);
}

void ImageLibrary::takePainted(size_t budget) {
  for (StandInPainter::Picture& p : painter_.collect()) ready_.push_back(std::move(p));
  size_t spent = 0;
  while (!ready_.empty() && (spent == 0 || spent < budget)) {
    StandInPainter::Picture picture = std::move(ready_.front());
    ready_.pop_front();
    const Kind kind = static_cast<Kind>(picture.job.tag);
    Key key{kind, kind == Kind::Look ? std::string(lookName(picture.job.look)) : picture.job.name};
    // Painted for a window size or a language gone by.
    if (picture.job.density != density_ || picture.job.words != words_) continue;
    asked_.erase(key);
    Entry e = upload(picture);
    spent += std::max<size_t>(e.bytes, 1);
    remember(std::move(key), e);
    // Room is made as each comes, not at the frame's end: the screen left behind is let
    // go of while the next one's pictures arrive, not held beside them all.
    trim();
  }
}

void ImageLibrary::want(const engine::Node* node, bool shown, bool ahead) {
  // What is drawn now first (it would be asked for as it is drawn anyway), then what is
  // still transparent (a picture about to fade in, the next scene behind a fade): the
  // next moments of the screen. Hidden pages (help, dialogs) wait until they are shown.
  if (!node->isVisible() || (shown && node->opacity() == 0)) return;
  if (node == under_) under_ = nullptr;  // from here on, what is drawn shows
  ahead = ahead || node->opacity() == 0;
  if (const auto* s = dynamic_cast<const engine::Sprite*>(node); s && !s->imageName().empty()) {
    const Kind kind = s->isFrame() ? Kind::Frame : Kind::File;
    const KeyView standInKey{s->isFrame() ? Kind::StandInFrame : Kind::StandIn, s->imageName()};
    // One to be drawn counts as drawn; one painted ahead is only marked wanted: it stays
    // while it is (not let go of for lack of use), but within the budget as the rest.
    const bool here = (ahead || under_) ? markWanted(standInKey) : find(standInKey) != nullptr;
    if (!here && !images_.count(KeyView{kind, s->imageName()}) && !asked_.count(standInKey)) {
      // Ahead of being drawn (about to fade in, or in a scene beneath), a picture is asked
      // for only while the budget has room for it beside those on their way: past the
      // budget it would be let go as soon as it came, asked for again and painted again.
      const size_t bytes = paintedBytes(s->contentSize());
      if (!(ahead || under_) || bytes_ + coming_ + bytes <= budget()) {
        if (noFile_.count(KeyView{kind, s->imageName()})) {
          (void)standIn(standInKey.kind, s->imageName(), s->contentSize(), -1, false);
        } else if (!shown) {
          // Finds the file or sheet, or marks the name as a stand-in and asks for it.
          (void)resolve(s->imageName(), s->isFrame(), s->contentSize(), false);
        }
        if (asked_.count(standInKey)) coming_ += bytes;
      }
    }
  }
  for (const auto& child : node->children()) want(child.get(), shown, ahead);
}

void ImageLibrary::prepare(const engine::Director& director, const engine::Node* occluder) {
  // The stand-ins carry words (captions, help pages): a new language paints them anew.
  if (const unsigned words = Translator::shared().generation(); words != words_) {
    words_ = words;
    forgetStandIns();
  }
  takePainted(kUploadBytesPerFrame);
  engine::Scene* shown = wantAnew(director, occluder);
  engine::Scene* running = director.runningScene();
  if (running && running != shown) want(running, false, true);
}

engine::Scene* ImageLibrary::wantAnew(const engine::Director& director, const engine::Node* occluder) {
  // The wishes are made anew from what the scenes hold now: a picture asked for by a
  // screen already gone is never started (the one being painted still comes).
  painter_.forgetWanted();
  asked_.clear();
  coming_ = 0;
  engine::Scene* shown = director.visibleScene();
  if (!shown) return nullptr;
  under_ = occluder;
  want(shown, true, false);
  under_ = occluder;
  want(shown, false, false);
  under_ = nullptr;
  return shown;
}

void ImageLibrary::finishPainting(const engine::Director& director, const engine::Node* occluder) {
  // Only the scene shown is waited for, with its particle textures: the pictures of a
  // scene further on are asked for again by the frames that follow, rather than all
  // made into textures at once.
  takePainted(SIZE_MAX);
  if (engine::Scene* shown = wantAnew(director, occluder)) wantLooks(shown);
  // Each picture becomes a texture as it comes rather than all at the end, so the
  // painted pixels of a whole screen are never held beside their textures at once.
  do {
    painter_.waitForPainted();
    takePainted(SIZE_MAX);
  } while (!painter_.idle());
  takePainted(SIZE_MAX);
}

// want looks only at sprites, so particle textures need this walk of their own; particle itself
// places the order.
void ImageLibrary::wantLooks(const engine::Node* node) {
  if (!node->isVisible()) return;
  if (const auto* p = dynamic_cast<const engine::ParticleSystem*>(node)) (void)particle(particleParams(p->file()));
  for (const auto& child : node->children()) wantLooks(child.get());
}

void ImageLibrary::setDensity(float pixelsPerPoint) {
  if (pixelsPerPoint == density_) return;
  density_ = pixelsPerPoint;
  forgetStandIns();
}

void ImageLibrary::forgetStandIns() {
  painter_.forgetWanted();
  asked_.clear();
  ready_.clear();
  for (auto it = images_.begin(); it != images_.end();) {
    const Kind k = it->first.kind;
    auto next = std::next(it);
    if (k == Kind::StandIn || k == Kind::StandInFrame || k == Kind::Look) evict(it);
    it = next;
  }
}

void ImageLibrary::trim() {
  // Past the budget, the pictures drawn longest ago go first (never one drawn in the last
  // frame, nor one just made).
  const size_t budget = this->budget();
  dropOldestWhile(
      images_, [&] { return bytes_ > budget; }, [](const Entry& e) { return e.lastUsed; },
      [this](const Entry& e) { return !e.owned || e.lastUsed >= frame_ - 1; }, [this](auto it) { evict(it); });
}

size_t ImageLibrary::budget() const {
  return static_cast<size_t>(static_cast<double>(kBudgetBytes) * std::max(1.0f, density_ * density_));
}

size_t ImageLibrary::paintedBytes(engine::Size nominal) const {
  const auto side = [this](float points) { return static_cast<size_t>(std::max(0.0f, std::ceil(points * density_))); };
  return side(nominal.width) * side(nominal.height) * 4;
}

void ImageLibrary::endFrame() {
  ++frame_;
  trim();
  if (frame_ % kSweepEvery != 0) return;
  for (auto it = images_.begin(); it != images_.end();) {
    auto next = std::next(it);
    if (frame_ - std::max(it->second.lastUsed, it->second.lastWanted) > kKeepFrames) evict(it);
    it = next;
  }
}

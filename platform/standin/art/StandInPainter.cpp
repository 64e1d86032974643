// SPDX-License-Identifier: MIT
#include "platform/standin/art/StandInPainter.h"

#include <malloc.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "platform/standin/art/StandInArt.h"

namespace {

constexpr float kParticlePoints = 64;
// A picture is painted in bands of at most this many pixels: the painting works in
// 16 bytes a pixel, so a whole backdrop at 960 x 600 would take 9 MB at once.
constexpr size_t kBandPixels = 64 * 1024;

// The text of one picture, rendered once while it is painted: every band draws every
// line (it needs the line's size to place it), and a halo draws it 25 times over.
class KeptGlyphs : public GlyphSource {
 public:
  explicit KeptGlyphs(GlyphSource* source) : source_(source) {}
  bool render(const std::string& text, float pixelSize, GlyphMask& out) override {
    auto it = kept_.find({text, pixelSize});
    if (it == kept_.end()) {
      GlyphMask mask;
      const bool ok = source_->render(text, pixelSize, mask);
      it = kept_.emplace(std::pair{text, pixelSize}, std::pair{ok, std::move(mask)}).first;
    }
    if (it->second.first) out = it->second.second;
    return it->second.first;
  }

 private:
  GlyphSource* source_;
  std::map<std::pair<std::string, float>, std::pair<bool, GlyphMask>> kept_;
};

}  // namespace

StandInPainter::StandInPainter(GlyphSource* glyphs) : glyphs_(glyphs), worker_([this] { work(); }) {}

StandInPainter::~StandInPainter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

StandInPainter::Picture StandInPainter::paintNow(const Job& job, GlyphSource* glyphs) {
  if (job.look >= 0) {
    const Canvas c = StandInArt::particle(job.look, kParticlePoints, job.density);
    return Picture{job, c.pixelWidth(), c.pixelHeight(), c.bytes()};
  }
  // The same picture band by band: every band is painted by the whole painter, which
  // paints only the band's rows, so the bytes are those of the picture painted at once.
  KeptGlyphs kept(glyphs);
  if (glyphs) glyphs = &kept;
  const Canvas size(job.size.width, job.size.height, job.density, nullptr, 0, 0);
  const int rows = std::max(1, static_cast<int>(kBandPixels / static_cast<size_t>(size.pixelWidth())));
  Picture picture{job, size.pixelWidth(), size.pixelHeight(), {}};
  picture.rgba.reserve(static_cast<size_t>(size.pixelWidth()) * static_cast<size_t>(size.pixelHeight()) * 4);
  for (int row = 0; row < size.pixelHeight(); row += rows) {
    const std::vector<std::uint8_t> band = StandInArt::paint(job.name, job.size, job.density, glyphs, row, rows).bytes();
    picture.rgba.insert(picture.rgba.end(), band.begin(), band.end());
  }
  return picture;
}

void StandInPainter::want(const Job& job, bool urgent) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto same = [&job](const auto& other) { return other == job; };
    if (std::any_of(busy_.begin(), busy_.end(), same)) return;
    if (std::any_of(painted_.begin(), painted_.end(), [&job](const Picture& p) { return p.job == job; })) return;
    if (auto it = std::find(queue_.begin(), queue_.end(), job); it != queue_.end()) {
      if (!urgent) return;
      queue_.erase(it);
    }
    if (urgent) {
      queue_.push_front(job);
    } else {
      queue_.push_back(job);
    }
  }
  wake_.notify_one();
}

void StandInPainter::forgetWanted() {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.clear();
}

std::vector<StandInPainter::Picture> StandInPainter::collect() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Picture> out;
  out.swap(painted_);
  return out;
}

void StandInPainter::finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return queue_.empty() && busy_.empty(); });
}

void StandInPainter::waitForPainted() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return !painted_.empty() || (queue_.empty() && busy_.empty()); });
}

bool StandInPainter::idle() {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.empty() && busy_.empty();
}

void StandInPainter::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    busy_.push_back(queue_.front());
    queue_.pop_front();
    const Job job = busy_.back();
    lock.unlock();
    Picture picture = paintNow(job, glyphs_);
    lock.lock();
    busy_.clear();
    painted_.push_back(std::move(picture));
    done_.notify_all();
    if (queue_.empty()) {
      // The painting buffers are freed; give their pages back while there is nothing to do.
      lock.unlock();
      malloc_trim(0);
      lock.lock();
    }
  }
}

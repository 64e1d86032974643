// SPDX-License-Identifier: MIT
#include "platform/standin/art/StandInPainter.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>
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

// Takes a picture's rows as they are painted, finds its shape, and holds only the rows
// it must: none while the picture is one colour so far, and none that is all zero bytes
// (clear, as a canvas starts), which come back as they were. The rows held sit in one
// buffer sized for the whole picture up front; its pages are only made resident as rows
// are written.
class RowKeeper {
 public:
  RowKeeper(int width, int height)
      : w_(width), h_(height), rowBytes_(static_cast<size_t>(width) * 4), at_(static_cast<size_t>(height), kNone) {
    rows_.reserve(rowBytes_ * static_cast<size_t>(height));
    minX_ = w_, minY_ = h_, sx0_ = w_, sy0_ = h_;
  }

  void add(const std::uint8_t* band, int count) {
    for (int r = 0; r < count && y_ < h_; ++r, ++y_) row(band + static_cast<size_t>(r) * rowBytes_);
  }

  StandInPainter::Picture finish(const StandInPainter::Job& job) {
    using Shape = StandInPainter::Shape;
    StandInPainter::Picture out{job, w_, h_, {}, {}};
    Shape& s = out.shape;
    const long whole = static_cast<long>(w_) * h_;
    s.opaque = maxX_ < 0;
    if (!s.opaque && static_cast<long>(maxX_ - minX_ + 1) * (maxY_ - minY_ + 1) < whole) {
      s.hasOpen = true;
      s.open = {minX_, minY_, maxX_ - minX_ + 1, maxY_ - minY_ + 1};
    }
    // A picture with nothing showing has no bounds at all: it shows nowhere.
    if (sx1_ < 0 || static_cast<long>(sx1_ - sx0_ + 1) * (sy1_ - sy0_ + 1) < whole) {
      s.hasShown = true;
      if (sx1_ >= 0) s.shown = {sx0_, sy0_, sx1_ - sx0_ + 1, sy1_ - sy0_ + 1};
    }
    s.solid = solid_ && whole > 0;
    s.wholeW = w_, s.wholeH = h_;
    if (s.solid) {
      out.width = out.height = 1;
      out.rgba.assign(colour_, colour_ + 4);
      return out;
    }
    const StandInPainter::Rect& part = s.shown;
    if (job.crop && s.hasShown && part.w > 0 && part.h > 0 && whole >= StandInPainter::kCropPixels &&
        static_cast<long>(part.w) * part.h * StandInPainter::kCropShare <= whole) {
      s.cropped = true;
      s.hasOpen = false;  // in the whole picture's pixels: of no use to a part
      out.width = part.w, out.height = part.h;
      out.rgba.assign(static_cast<size_t>(part.w) * static_cast<size_t>(part.h) * 4, 0);
      for (int y = 0; y < part.h; ++y)
        if (const size_t from = at_[static_cast<size_t>(part.y + y)]; from != kNone)
          std::copy_n(rows_.data() + from + static_cast<size_t>(part.x) * 4, static_cast<size_t>(part.w) * 4,
                      out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(part.w) * 4);
      return out;
    }
    // The whole picture: the rows held move down to their places, last first, and the
    // zero rows are written back, all within the one buffer.
    const size_t held = rows_.size();
    rows_.resize(rowBytes_ * static_cast<size_t>(h_));
    if (held != rows_.size())
      for (int y = h_ - 1; y >= 0; --y) {
        std::uint8_t* to = rows_.data() + static_cast<size_t>(y) * rowBytes_;
        if (const size_t from = at_[static_cast<size_t>(y)]; from != kNone) {
          if (from != static_cast<size_t>(to - rows_.data())) std::memmove(to, rows_.data() + from, rowBytes_);
        } else {
          std::memset(to, 0, rowBytes_);
        }
      }
    out.rgba = std::move(rows_);
    return out;
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  void row(const std::uint8_t* p) {
    if (y_ == 0 && w_ > 0) std::copy_n(p, 4, colour_);
    bool same = solid_, zero = true;
    for (int x = 0; x < w_; ++x) {
      const std::uint8_t* q = p + static_cast<size_t>(x) * 4;
      if (q[3] != 255) {
        minX_ = std::min(minX_, x), maxX_ = std::max(maxX_, x);
        minY_ = std::min(minY_, y_), maxY_ = std::max(maxY_, y_);
      }
      if (q[3] != 0) {
        sx0_ = std::min(sx0_, x), sx1_ = std::max(sx1_, x);
        sy0_ = std::min(sy0_, y_), sy1_ = std::max(sy1_, y_);
      }
      same = same && std::equal(q, q + 4, colour_);
      zero = zero && (q[0] | q[1] | q[2] | q[3]) == 0;
    }
    if (solid_ && !same) {
      // One colour until now: the rows passed over are that colour, held as painted.
      solid_ = false;
      const bool zeroColour = (colour_[0] | colour_[1] | colour_[2] | colour_[3]) == 0;
      for (int y = 0; y < y_ && !zeroColour; ++y) {
        at_[static_cast<size_t>(y)] = rows_.size();
        for (int x = 0; x < w_; ++x) rows_.insert(rows_.end(), colour_, colour_ + 4);
      }
    }
    if (solid_ || zero) return;
    at_[static_cast<size_t>(y_)] = rows_.size();
    rows_.insert(rows_.end(), p, p + rowBytes_);
  }

  int w_, h_;
  size_t rowBytes_;
  std::vector<size_t> at_;  // where each row is in rows_, kNone when not held
  std::vector<std::uint8_t> rows_;
  int y_ = 0;
  bool solid_ = true;
  std::uint8_t colour_[4]{};
  int minX_, minY_, maxX_ = -1, maxY_ = -1;  // not fully opaque
  int sx0_, sy0_, sx1_ = -1, sy1_ = -1;      // not fully clear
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
    RowKeeper keeper(c.pixelWidth(), c.pixelHeight());
    keeper.add(c.bytes().data(), c.pixelHeight());
    return keeper.finish(job);
  }
  // The same picture band by band: every band is painted by the whole painter, which
  // paints only the band's rows, so the bytes are those of the picture painted at once.
  KeptGlyphs kept(glyphs);
  if (glyphs) glyphs = &kept;
  const Canvas size(job.size.width, job.size.height, job.density, nullptr, 0, 0);
  const int rows = std::max(1, static_cast<int>(kBandPixels / static_cast<size_t>(size.pixelWidth())));
  RowKeeper keeper(size.pixelWidth(), size.pixelHeight());
  for (int row = 0; row < size.pixelHeight(); row += rows) {
    const std::vector<std::uint8_t> band = StandInArt::paint(job.name, job.size, job.density, glyphs, row, rows).bytes();
    keeper.add(band.data(), static_cast<int>(band.size() / (static_cast<size_t>(size.pixelWidth()) * 4)));
  }
  return keeper.finish(job);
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

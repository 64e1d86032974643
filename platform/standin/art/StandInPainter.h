// SPDX-License-Identifier: MIT
// Paints stand-in pictures on a worker thread, ahead of the frame that shows them. The
// window says which pictures it wants, most needed first (what is on screen, then what
// the scene holds but does not show yet); the worker paints them in that order into
// plain pixel buffers and the window collects them and makes textures of them on its
// own thread. A picture painted here is the very picture painted directly: the same
// painter with the same name, size and density.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Types.h"
#include "platform/standin/art/Canvas.h"

class StandInPainter {
 public:
  // What to paint: a named picture, or (look >= 0) a particle texture.
  struct Job {
    std::string name;
    engine::Size size;
    float density = 1;
    int look = -1;
    int tag = 0;  // the caller's own mark, handed back with the picture
    unsigned words = 0;  // the language its words are painted in (the translator's generation)
    // The picture may keep only the part that shows (see kCropShare).
    bool crop = false;
    [[nodiscard]] bool operator==(const Job&) const = default;
  };
  // A picture of at least kCropPixels whose shown part is at most 1 / kCropShare of it
  // keeps only that part (small ones are not worth drawing differently when scaled).
  static constexpr long kCropShare = 2;
  static constexpr long kCropPixels = 256 << 10;

  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // What a painted picture is like, found while it is painted (off the window's thread).
  struct Shape {
    bool opaque = false;  // every pixel fully covers
    bool solid = false;   // one colour throughout (a curtain): kept as that one pixel
    // Where pixels let what lies behind show through, when that is smaller than the picture.
    bool hasOpen = false;
    Rect open;
    // Where pixels show at all, when that is smaller than the picture; empty when none does.
    bool hasShown = false;
    Rect shown;
    // The pixels are only `shown` of a picture wholeW x wholeH.
    bool cropped = false;
    int wholeW = 0, wholeH = 0;
  };
  // A painted picture: straight-alpha RGBA bytes, row by row from the top; `width` x
  // `height` are the bytes' own (one pixel for a solid picture, the part kept when cropped),
  // the very bytes painted. Clear rows are not held while it is painted, so a bar on a
  // clear overlay the size of the window costs about the bar.
  struct Picture {
    Job job;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Shape shape;
  };

  // `glyphs` is called from the worker; it must be safe to call from another thread.
  explicit StandInPainter(GlyphSource* glyphs);
  ~StandInPainter();
  StandInPainter(const StandInPainter&) = delete;
  StandInPainter& operator=(const StandInPainter&) = delete;

  // Paints as the worker does, on the calling thread.
  [[nodiscard]] static Picture paintNow(const Job& job, GlyphSource* glyphs);

  // Asks for a picture unless it is painted, being painted or already asked for. A job
  // asked for `urgent` goes before the others.
  void want(const Job& job, bool urgent = false);
  // Drops the jobs not yet started (the screen moved on, or the density changed).
  void forgetWanted();
  // Moves out the pictures painted since the last call.
  [[nodiscard]] std::vector<Picture> collect();
  // Waits until nothing is left to paint.
  void finish();
  // Waits until a picture is painted and not yet collected, or nothing is left to paint.
  void waitForPainted();
  [[nodiscard]] bool idle();

 private:
  void work();

  GlyphSource* glyphs_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Job> queue_;
  std::vector<Job> busy_;  // at most one: the job being painted
  std::vector<Picture> painted_;
  bool stopping_ = false;
  std::thread worker_;
};

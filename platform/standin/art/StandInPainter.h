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
    [[nodiscard]] bool operator==(const Job&) const = default;
  };
  // A painted picture: straight-alpha RGBA bytes, row by row from the top.
  struct Picture {
    Job job;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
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

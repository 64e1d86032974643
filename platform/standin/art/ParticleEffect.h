// SPDX-License-Identifier: MIT
// A particle effect as a pure function of time: the parameters of an emitter (read
// from a real particle file when there is one, else the stand-in chosen by name) and
// the particles alive t seconds after it started. Every particle's randomness is a
// hash of its slot and life cycle, so the same moment always looks the same and the
// game's random source is never touched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ParticleColor {
  float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleParams {
  int maxParticles = 50;
  float life = 2, lifeVar = 0;
  float duration = -1;  // seconds of emission; negative: forever
  float angle = 90, angleVar = 0;  // degrees, counter-clockwise from +x
  float speed = 50, speedVar = 0;
  float gravityX = 0, gravityY = 0;
  float sourceVarX = 0, sourceVarY = 0;
  float startSize = 32, startSizeVar = 0, endSize = 32, endSizeVar = 0;
  float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
  ParticleColor startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
  bool radial = false;  // radius and turning instead of speed and gravity
  float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
  float rotatePerSecond = 0, rotatePerSecondVar = 0;
  bool additive = false;
  std::string texture{};  // file named by the particle file, if any
  // How the stand-in texture is drawn when there is no file: 0 soft puff, 1 spark, 2 flame.
  int look = 0;
};

struct Particle {
  float x = 0, y = 0;  // relative to the emitter, design points, y up
  float size = 0;
  float spin = 0;  // degrees clockwise
  ParticleColor color;
};

class ParticleEffect {
 public:
  static constexpr int kLookPuff = 0;
  static constexpr int kLookSpark = 1;
  static constexpr int kLookFlame = 2;
  static constexpr int kMaxParticles = 2000;

  // The stand-in for a particle file name ("smoker.plist" smoke, "part_storm2.plist"
  // a storm of motes, "fire.plist" flame; anything else a faint haze).
  [[nodiscard]] static ParticleParams standIn(std::string_view file);
  // Parameters read from a particle file's text; nullopt when it is not one.
  [[nodiscard]] static std::optional<ParticleParams> fromPlist(std::string_view xml);

  // The particles alive `t` seconds after the start, oldest first.
  static void evaluate(const ParticleParams& p, double t, std::vector<Particle>& out);

  // A well-mixed hash of three values, for anything that must look random but be
  // the same every run.
  [[nodiscard]] static std::uint64_t mix(std::uint64_t a, std::uint64_t b, std::uint64_t c);
};

// SPDX-License-Identifier: MIT
#include "platform/standin/art/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/common/Plist.h"

namespace {

// The shortest life allowed; it keeps evaluate from dividing by zero when it works out the birth
// rate and a particle's age.
constexpr float kMinLife = 0.05f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr int kGlAdditive = 1;  // GL_ONE as a destination factor
// The particle file marks "end size same as start size" with −1.
constexpr float kSameAsStart = -1;

// Uniform in −1..1 from a hash.
float signedUnit(std::uint64_t h) {
  // The top 53 bits fill a double exactly. Divided by 2^53 they give 0 to 1, which is stretched to
  // -1 to 1: a hash with only its top bit set gives 0.5, then 0.
  return static_cast<float>(static_cast<double>(h >> 11) / static_cast<double>(1ull << 53)) * 2.0f - 1.0f;
}

float varied(float base, float var, std::uint64_t h) { return base + var * signedUnit(h); }

// Each channel gets its own hash, so the four vary independently; clamping holds a wide variance
// within 0 to 1.
ParticleColor variedColor(const ParticleColor& c, const ParticleColor& v, std::uint64_t h) {
  auto clamp01 = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
  return {clamp01(varied(c.r, v.r, ParticleEffect::mix(h, 1, 0))), clamp01(varied(c.g, v.g, ParticleEffect::mix(h, 2, 0))),
          clamp01(varied(c.b, v.b, ParticleEffect::mix(h, 3, 0))), clamp01(varied(c.a, v.a, ParticleEffect::mix(h, 4, 0)))};
}

ParticleColor readColor(const Plist& d, const std::string& prefix, ParticleColor fallback) {
  return {static_cast<float>(d[prefix + "Red"].numberOr(fallback.r)),
          static_cast<float>(d[prefix + "Green"].numberOr(fallback.g)),
          static_cast<float>(d[prefix + "Blue"].numberOr(fallback.b)),
          static_cast<float>(d[prefix + "Alpha"].numberOr(fallback.a))};
}

}  // namespace

// A hash with no state: the same three numbers give the same result, which lets evaluate recompute
// a particle at any time and keeps a figure's place fixed for its seed. Unsigned overflow simply
// wraps and is part of the mixing.
std::uint64_t ParticleEffect::mix(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  std::uint64_t z = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull ^
                    (c + 0x8CB92BA72F3D8DD7ull) * 0x94D049BB133111EBull;
  z ^= z >> 30;
  z *= 0xBF58476D1CE4E5B9ull;
  z ^= z >> 27;
  z *= 0x94D049BB133111EBull;
  z ^= z >> 31;
  return z;
}

namespace {
// The stand-ins, one row a particle file; a name not listed gets the faint haze.
struct StandIn {
  std::string_view file;
  ParticleParams params;
};
const StandIn kStandIns[] = {
    // Slow dark smoke rising through the whole width; alpha rises then falls by the
    // particle's own envelope (see evaluate).
    {"smoker.plist",
     {.maxParticles = 70, .life = 7, .lifeVar = 1.5f, .angle = 90, .angleVar = 14, .speed = 26, .speedVar = 10,
      .gravityX = 3, .sourceVarX = 520, .sourceVarY = 260, .startSize = 150, .startSizeVar = 50, .endSize = 320,
      .endSizeVar = 60, .startSpinVar = 180, .endSpinVar = 180, .startColor = {0.34f, 0.34f, 0.44f, 0.0f},
      .startColorVar = {0.04f, 0.04f, 0.06f, 0.0f}, .endColor = {0.16f, 0.15f, 0.22f, 0.0f},
      .look = ParticleEffect::kLookPuff}},
    // Pale motes driven sideways by a storm.
    {"part_storm2.plist",
     {.maxParticles = 180, .life = 2.6f, .lifeVar = 0.8f, .angle = 195, .angleVar = 12, .speed = 260, .speedVar = 90,
      .gravityY = -30, .sourceVarX = 560, .sourceVarY = 320, .startSize = 10, .startSizeVar = 4, .endSize = 4,
      .endSizeVar = 1, .startColor = {0.78f, 0.82f, 1.0f, 0.9f}, .startColorVar = {0.1f, 0.1f, 0.0f, 0.1f},
      .endColor = {0.55f, 0.6f, 0.9f, 0.0f}, .additive = true, .look = ParticleEffect::kLookSpark}},
    // A tall flame licking upwards.
    {"fire.plist",
     {.maxParticles = 110, .life = 1.1f, .lifeVar = 0.35f, .angle = 90, .angleVar = 16, .speed = 120, .speedVar = 40,
      .gravityY = 60, .sourceVarX = 46, .sourceVarY = 8, .startSize = 78, .startSizeVar = 20, .endSize = 14,
      .endSizeVar = 6, .startSpinVar = 90, .endSpinVar = 90, .startColor = {1.0f, 0.55f, 0.16f, 0.9f},
      .startColorVar = {0.0f, 0.12f, 0.05f, 0.1f}, .endColor = {0.75f, 0.08f, 0.04f, 0.0f}, .additive = true,
      .look = ParticleEffect::kLookFlame}},
};
const ParticleParams kHaze{.maxParticles = 30, .life = 5, .angleVar = 180, .speed = 10, .sourceVarX = 480,
                           .sourceVarY = 300, .startSize = 120, .endSize = 200, .startColor = {0.3f, 0.3f, 0.4f, 0.0f},
                           .endColor = {0.2f, 0.2f, 0.3f, 0.0f}};
}  // namespace

ParticleParams ParticleEffect::standIn(std::string_view file) {
  for (const StandIn& row : kStandIns)
    if (row.file == file) return row.params;
  return kHaze;
}

std::optional<ParticleParams> ParticleEffect::fromPlist(std::string_view xml) {
  const Plist d = Plist::parse(xml);
  // Without a numeric maxParticles the text isn't taken as a particle file and the caller gets
  // nothing; the other keys may be missing and fall back to defaults.
  if (!d.isDict() || !d["maxParticles"].number()) return std::nullopt;
  ParticleParams p;
  auto f = [&](const char* key, float fallback) { return static_cast<float>(d[key].numberOr(fallback)); };
  p.maxParticles = std::clamp(static_cast<int>(f("maxParticles", 50)), 0, kMaxParticles);
  p.life = f("particleLifespan", p.life);
  p.lifeVar = f("particleLifespanVariance", 0);
  p.duration = f("duration", -1);
  p.angle = f("angle", p.angle);
  p.angleVar = f("angleVariance", 0);
  p.speed = f("speed", p.speed);
  p.speedVar = f("speedVariance", 0);
  p.gravityX = f("gravityx", 0);
  p.gravityY = f("gravityy", 0);
  p.sourceVarX = f("sourcePositionVariancex", 0);
  p.sourceVarY = f("sourcePositionVariancey", 0);
  p.startSize = f("startParticleSize", p.startSize);
  p.startSizeVar = f("startParticleSizeVariance", 0);
  // Falls back to the start size just read, so startParticleSize has to be read first.
  p.endSize = f("finishParticleSize", p.startSize);
  p.endSizeVar = f("finishParticleSizeVariance", 0);
  if (p.endSize == kSameAsStart) p.endSize = p.startSize;
  p.startSpin = f("rotationStart", 0);
  p.startSpinVar = f("rotationStartVariance", 0);
  p.endSpin = f("rotationEnd", 0);
  p.endSpinVar = f("rotationEndVariance", 0);
  p.startColor = readColor(d, "startColor", {1, 1, 1, 1});
  p.startColorVar = readColor(d, "startColorVariance", {0, 0, 0, 0});
  p.endColor = readColor(d, "finishColor", {1, 1, 1, 0});
  p.endColorVar = readColor(d, "finishColorVariance", {0, 0, 0, 0});
  p.radial = d["emitterType"].numberOr(0) == 1;
  // A radial particle begins at maxRadius and travels to minRadius, so max is the start here.
  p.startRadius = f("maxRadius", 0);
  p.startRadiusVar = f("maxRadiusVariance", 0);
  p.endRadius = f("minRadius", 0);
  p.endRadiusVar = f("minRadiusVariance", 0);
  p.rotatePerSecond = f("rotatePerSecond", 0);
  p.rotatePerSecondVar = f("rotatePerSecondVariance", 0);
  p.additive = static_cast<int>(d["blendFuncDestination"].numberOr(0)) == kGlAdditive;
  p.texture = d["textureFileName"].string();
  p.look = p.additive ? kLookSpark : kLookPuff;
  p.life = std::max(p.life, kMinLife);
  return p;
}

// Works out the picture at time t from p and t alone, so times may be asked for in any order. Each
// of the maxParticles slots carries one particle after another, a new one every life seconds.
void ParticleEffect::evaluate(const ParticleParams& p, double t, std::vector<Particle>& out) {
  out.clear();
  if (p.maxParticles <= 0 || t < 0) return;
  const double life = std::max(p.life, kMinLife);
  // Spreads the slots' first births evenly over one life: 70 particles living 7 seconds make 10 a
  // second, so slot 35 is first born at 3.5.
  const double rate = p.maxParticles / life;
  // A stand-in with zero alpha at both ends gets a soft rise and fall instead.
  const bool envelope = p.startColor.a == 0 && p.endColor.a == 0;
  for (int k = 0; k < p.maxParticles; ++k) {
    const double first = k / rate;
    // Later slots are born later still, so none after this one has started.
    if (t < first) break;
    // For slot 35 at t = 12: 8.5 / 7 floors to cycle 1, born at 10.5, age 1.5.
    const auto cycle = static_cast<std::uint64_t>(std::floor((t - first) / life));
    const double born = first + static_cast<double>(cycle) * life;
    // Skips the slot but goes on, because a later slot may still be on an earlier cycle, born
    // before the end. Particles born in time live out their life. A negative duration never ends.
    if (p.duration >= 0 && born > p.duration) continue;
    // With the cycle in the hash, a slot's next particle differs from the last, yet each keeps its
    // values from birth to death.
    const std::uint64_t h = mix(static_cast<std::uint64_t>(k), cycle, 0x5eed);
    // Capped at the slot's period, when the next particle takes over. Life 7 with variance 1.5
    // gives 5.5 to 7, not 8.5; a shorter life leaves the slot empty until its next birth.
    const float own = std::max(std::min(varied(p.life, p.lifeVar, mix(h, 10, 0)), static_cast<float>(life)), kMinLife);
    const float age = static_cast<float>(t - born);
    if (age >= own) continue;
    const float u = age / own;
    Particle q;
    // Each property draws on its own number, 10 to 23; sharing one would make two properties vary
    // in step.
    const float sx = p.sourceVarX * signedUnit(mix(h, 11, 0));
    const float sy = p.sourceVarY * signedUnit(mix(h, 12, 0));
    const float dir = varied(p.angle, p.angleVar, mix(h, 13, 0)) * kDegrees;
    if (p.radial) {
      const float r0 = varied(p.startRadius, p.startRadiusVar, mix(h, 14, 0));
      const float r1 = varied(p.endRadius, p.endRadiusVar, mix(h, 15, 0));
      const float r = r0 + (r1 - r0) * u;
      const float a = dir + varied(p.rotatePerSecond, p.rotatePerSecondVar, mix(h, 16, 0)) * kDegrees * age;
      q.x = sx + std::cos(a) * r;
      q.y = sy + std::sin(a) * r;
    } else {
      const float v = varied(p.speed, p.speedVar, mix(h, 17, 0));
      q.x = sx + std::cos(dir) * v * age + 0.5f * p.gravityX * age * age;
      // Start speed plus half gravity times age squared: straight up at 120 with gravity 60 gives
      // 150 after one second. Gravity has no part in the radial branch.
      q.y = sy + std::sin(dir) * v * age + 0.5f * p.gravityY * age * age;
    }
    // A variance larger than the base could go below zero, so both ends are held at 0.
    const float s0 = std::max(0.0f, varied(p.startSize, p.startSizeVar, mix(h, 18, 0)));
    const float s1 = std::max(0.0f, varied(p.endSize, p.endSizeVar, mix(h, 19, 0)));
    q.size = s0 + (s1 - s0) * u;
    const float w0 = varied(p.startSpin, p.startSpinVar, mix(h, 20, 0));
    const float w1 = varied(p.endSpin, p.endSpinVar, mix(h, 21, 0));
    q.spin = w0 + (w1 - w0) * u;
    const ParticleColor c0 = variedColor(p.startColor, p.startColorVar, mix(h, 22, 0));
    const ParticleColor c1 = variedColor(p.endColor, p.endColorVar, mix(h, 23, 0));
    q.color = {c0.r + (c1.r - c0.r) * u, c0.g + (c1.g - c0.g) * u, c0.b + (c1.b - c0.b) * u,
               c0.a + (c1.a - c0.a) * u};
    // Replaces the alpha worked out above, variance included: 0 at birth, 0.42 at half life, back
    // towards 0 at the end. The test looks at the base alphas only.
    if (envelope) q.color.a = 0.42f * std::sin(std::numbers::pi_v<float> * u);
    out.push_back(q);
  }
}

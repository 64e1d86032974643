// SPDX-License-Identifier: MIT
// Frame times of the window as a machine without a GPU draws it: SDL's software
// renderer on the offscreen video driver, the game's real renderer, text and pictures.
// BM_Screen looks at one screen (the title, the hub, the church, a battle) as the
// window's loop does: each 1/60 s it ticks the game and walks the frame for its picture
// key, and draws only when the picture changed and the frame pacer says it is time.
// Frames that draw new content are reported apart from the passes that draw nothing,
// with the work of both a second of play (the share of a core the drawing takes); paced,
// the passes come 1/60 s apart in real time, so each new frame finds its caches cold as
// in the window. Then the frame after the text box changes, and every frame from a
// press on the hub through the fade into a screen with pictures not drawn before. Each
// reports the median, the 90th percentile, the slowest frame and the median's share of
// a 60 Hz frame (16.7 ms).
// BM_Presses plays a long walk drawing each screen and reports the memory it holds.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PlayWalk.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "game/scene/GameScene.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/host/GameHost.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60;
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr const char* kToChurch = "5";  // the fifth place of the first day is the church, with smoke
constexpr int kWarmFrames = 120;
constexpr int kSettleFrames = 300;  // five seconds: every screen's own intro is over
constexpr int kScreenPasses = 60;  // four seconds of play with endless motion, fifteen on a still screen
// From the hub: the fourth place, looking back: a wolf.
const std::vector<std::string> kToBattle = {"4", "1"};
// A player looks at a screen a while before pressing: frames drawn at 60 a second.
constexpr auto kLookBeforePress = std::chrono::milliseconds(600);
constexpr double kAfterFade = 1.5;  // seconds drawn after the fade, while pictures fade in

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Window(int w, int h) {
    window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_ALLOW_HIGHDPI);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
};

// One game drawn into a window, started on the title screen.
struct Game {
  engine::BasicAudio silent;
  GameHost host;
  TextRenderer text;
  ImageLibrary images;
  Renderer view;
  SDL_Renderer* renderer;
  bench::PlayWalk walk;

  explicit Game(SDL_Renderer* r, std::unique_ptr<engine::StoreBackend> store = std::make_unique<engine::MemoryStore>())
      : host((srand48(bench::kWalkSeed), std::move(store)), silent, {}),
        text(r, host.assets()),
        images(r, host.assets(), &text),
        view(r, text, images),
        renderer(r),
        walk(host.director()) {
    text.open(kFont);
    engine::Label::setMeasurer(
        [this](const std::string& font, float size, const std::string& s) { return text.measure(font, size, s); });
    host.start();
    InputClock::advanceToInput(host.director());
  }
  ~Game() { engine::Label::setMeasurer({}); }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool playTo(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      if (!walk.play(line)) return false;
    return true;
  }

  // One pass of the window's loop `dt` seconds after the last: the game ticked, the frame
  // walked for its key and drawn when the pacer says so; milliseconds spent, whether it
  // drew, and (`next`) the seconds the window would sleep before its next pass.
  double pass(FramePacer& pacer, double now, double dt, bool& drew, double& next) {
    const auto start = Clock::now();
    engine::Director& d = host.director();
    d.tick(dt);
    const FramePacer::Motion motion = FramePacer::motion(d, !images.settled());
    const std::uint64_t key = view.pictureKey(d, nullptr, "", nullptr);
    drew = pacer.shouldDraw(key != shownKey, false, false, motion, now);
    if (drew) {
      shownKey = key;
      view.draw(d, nullptr, "");
      SDL_RenderPresent(renderer);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (drew) pacer.drew(now, ms);
    next = std::max(kFrame, pacer.waitMs(d, motion, now) / 1000.0);
    return ms;
  }
  std::uint64_t shownKey = 0;

  // One frame as the window draws it; milliseconds spent.
  double frame(double dt = kFrame) {
    const auto start = Clock::now();
    host.director().tick(dt);
    view.draw(host.director(), nullptr, "");
    SDL_RenderPresent(renderer);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

  GameScene* scene() {
    engine::Scene* s = host.director().runningScene();
    if (!s) return nullptr;
    for (const auto& child : s->children())
      if (auto* g = dynamic_cast<GameScene*>(child.get())) return g;
    return nullptr;
  }
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

void report(benchmark::State& state, const std::vector<double>& ms) {
  const double p50 = percentile(ms, 0.5);
  state.counters["p50_ms"] = p50;
  state.counters["p90_ms"] = percentile(ms, 0.9);
  state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
  state.counters["share_of_16.7ms"] = p50 / kFrameBudgetMs;
  state.counters["frames"] = static_cast<double>(ms.size());
}

std::vector<std::string> toChurch() {
  std::vector<std::string> lines = bench::kToFirstHub;
  lines.push_back(kToChurch);
  return lines;
}

// The screens BM_Screen looks at, by its third argument; the still hub is the hub with
// every endless action stopped and its smoke taken away: a screen where nothing moves.
enum ScreenArg : long { kTitleScreen, kHubScreen, kChurchScreen, kBattleScreen, kStillHub };

void stillAll(engine::Node* node) {
  if (!node) return;
  node->stopAllActions();
  std::vector<engine::Node*> effects;
  for (const auto& child : node->children()) {
    if (dynamic_cast<engine::ParticleSystem*>(child.get())) effects.push_back(child.get());
    else stillAll(child.get());
  }
  for (engine::Node* effect : effects) effect->removeFromParent();
}

std::vector<std::string> linesTo(long screen) {
  switch (screen) {
    case kTitleScreen: return {};
    case kHubScreen:
    case kStillHub: return bench::kToFirstHub;
    case kChurchScreen: return toChurch();
    default: {
      std::vector<std::string> lines = bench::kToFirstHub;
      lines.insert(lines.end(), kToBattle.begin(), kToBattle.end());
      return lines;
    }
  }
}

// Arguments: width, height, screen, paced (1: passes 1/60 s apart in real time).
void BM_Screen(benchmark::State& state) {
  static const char* const kNames[] = {"title", "hub", "church", "battle", "still"};
  state.SetLabel(kNames[state.range(2)]);
  Window w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!w.renderer) return state.SkipWithError(SDL_GetError());
  Game game(w.renderer);
  if (!game.playTo(linesTo(state.range(2)))) return state.SkipWithError("the screen cannot be reached");
  // As the window gets them by the time the player looks: every picture painted.
  game.images.finishPainting(game.host.director());
  const bool paced = state.range(3) != 0;
  if (state.range(2) == kStillHub) stillAll(game.host.director().runningScene());
  FramePacer pacer;
  double now = 0, next = kFrame;
  bool drew = false;
  // The screen's own fades and moves that end are over: what is left is what the player
  // looks at.
  for (int i = 0; i < kSettleFrames; ++i) game.pass(pacer, now += next, next, drew, next);
  std::vector<double> fresh, repeats;
  double total = 0;
  const double from = now;
  for (auto _ : state) {
    const auto start = Clock::now();
    const double dt = next;
    const double ms = game.pass(pacer, now += dt, dt, drew, next);
    (drew ? fresh : repeats).push_back(ms);
    total += ms;
    state.SetIterationTime(ms / 1000);
    if (paced) std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long>(next * 1e6)));
  }
  const double seconds = now - from;
  report(state, fresh);
  state.counters["new_per_s"] = static_cast<double>(fresh.size()) / seconds;
  state.counters["repeat_p50_ms"] = percentile(repeats, 0.5);
  // The drawing's share of a core over the seconds played.
  state.counters["cpu_share"] = total / 1000 / seconds;
  state.counters["renderer_kept_MB"] = static_cast<double>(game.view.textureBytes()) / (1 << 20);
}

void BM_TextChangeFrame(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!w.renderer) return state.SkipWithError(SDL_GetError());
  Game game(w.renderer);
  if (!game.playTo(toChurch())) return state.SkipWithError("the church cannot be reached");
  GameScene* scene = game.scene();
  if (!scene) return state.SkipWithError("no game scene");
  for (int i = 0; i < kWarmFrames; ++i) game.frame();
  std::vector<double> ms;
  long n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++n;
    // Four lines never shown before, as a new turn of a battle writes them.
    scene->setTextBox2("霧の奥で何かが動いた。" + std::to_string(n) + "^【スケルトン】に" + std::to_string(n % 97) +
                       "のダメージ。^反撃された！^" + std::to_string(n * 7) + "のダメージを受けた。");
    state.ResumeTiming();
    ms.push_back(game.frame());
    state.SetIterationTime(ms.back() / 1000);
  }
  report(state, ms);
}

void BM_ScreenChangeFrames(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!w.renderer) return state.SkipWithError(SDL_GetError());
  std::vector<double> ms;
  for (auto _ : state) {
    // A new game each time, so the church's pictures have never been drawn.
    Game game(w.renderer);
    if (!game.playTo(bench::kToFirstHub)) return state.SkipWithError("the hub cannot be reached");
    for (const auto until = Clock::now() + kLookBeforePress; Clock::now() < until;) {
      const double spent = game.frame();
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(std::max(0.0, kFrameBudgetMs - spent)));
    }
    engine::Director& d = game.host.director();
    engine::MenuItem* item = ScreenReader::read(d).find(kToChurch);
    if (!item || !d.pressItem(item)) return state.SkipWithError("the church cannot be reached");
    double total = 0;
    double settledAt = -1;
    while (settledAt < 0 || d.now() - settledAt < kAfterFade) {
      ms.push_back(game.frame());
      total += ms.back();
      if (settledAt < 0 && InputClock::ready(d)) settledAt = d.now();
    }
    state.SetIterationTime(total / 1000);
  }
  report(state, ms);
}

long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string want = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(want, 0) == 0) return std::stol(line.substr(want.size()));
  return -1;
}

void BM_Presses(benchmark::State& state) {
  Window w(960, 600);
  if (!w.renderer) return state.SkipWithError(SDL_GetError());
  const long presses = state.range(0);
  for (auto _ : state) {
    Game game(w.renderer);
    if (!game.playTo(bench::kToFirstHub)) return state.SkipWithError("the hub cannot be reached");
    long rssAfter300 = 0;
    for (long i = 0; i < presses; ++i) {
      if (!game.walk.step()) return state.SkipWithError("a screen offered nothing to press");
      game.frame();
      if (i + 1 == 300) rssAfter300 = statusKb("VmRSS");
    }
    state.counters["rss_after_300_MB"] = static_cast<double>(rssAfter300) / 1024;
    state.counters["rss_end_MB"] = static_cast<double>(statusKb("VmRSS")) / 1024;
  }
  state.counters["peak_rss_MB"] = static_cast<double>(statusKb("VmHWM")) / 1024;
}

}  // namespace

BENCHMARK(BM_Screen)
    ->ArgsProduct({{960}, {600}, {kTitleScreen, kHubScreen, kChurchScreen, kBattleScreen}, {0, 1}})
    ->ArgsProduct({{1440}, {900}, {kTitleScreen, kHubScreen, kChurchScreen, kBattleScreen}, {0, 1}})
    ->Args({960, 600, kStillHub, 0})
    ->Args({1440, 900, kStillHub, 0})
    ->ArgNames({"w", "h", "screen", "paced"})
    ->UseManualTime()
    ->Iterations(kScreenPasses)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextChangeFrame)->Args({960, 600})->Args({1440, 900})->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenChangeFrames)->Args({960, 600})->Args({1440, 900})->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Presses)->Arg(300)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  // The software renderer presenting into an offscreen window: what a machine without
  // a GPU (or a GL driver) gets.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}

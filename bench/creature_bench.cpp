// SPDX-License-Identifier: MIT
// How long the stand-in monsters, people and backdrops take to paint, per picture, at
// one and at two pixels per point (a large window). They are painted ahead of the frame that
// shows them, but each paint should stay well inside a frame's budget.
#include <benchmark/benchmark.h>

#include <string>

#include "game/state/ContentTables.h"
#include "platform/standin/art/ContactSheet.h"
#include "platform/standin/art/StandInArt.h"
#include "platform/standin/art/StandInPainter.h"

namespace {

void paintEvery(benchmark::State& state, bool monsters) {
  const float scale = static_cast<float>(state.range(0));
  std::vector<std::string> names;
  for (const auto& e : ContactSheet::entries())
    if ((e.picture.rfind("mob_", 0) == 0) == monsters) names.push_back(e.picture);
  const engine::Size size = monsters ? engine::Size{280, 280} : engine::Size{300, 330};
  for (auto _ : state)
    for (const auto& name : names) benchmark::DoNotOptimize(StandInArt::paint(name, size, scale, nullptr).pixelWidth());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}

void BM_PaintMonster(benchmark::State& state) { paintEvery(state, true); }
void BM_PaintPerson(benchmark::State& state) { paintEvery(state, false); }

// A backdrop painted whole, and as the window's painter paints it: band by band, each
// band by the whole painter (the cost of the smaller memory).
void BM_PaintBackdrop(benchmark::State& state) {
  const float scale = static_cast<float>(state.range(0));
  const bool banded = state.range(1) != 0;
  const engine::Size size{640, 400};
  for (auto _ : state)
    for (int i = 0; i < 8; ++i) {
      const std::string name = "b_" + std::to_string(i) + ".jpg";
      if (banded) {
        benchmark::DoNotOptimize(StandInPainter::paintNow({name, size, scale}, nullptr).rgba.data());
      } else {
        benchmark::DoNotOptimize(StandInArt::paint(name, size, scale, nullptr).bytes().data());
      }
    }
  state.SetItemsProcessed(state.iterations() * 8);
}

}  // namespace

BENCHMARK(BM_PaintMonster)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPerson)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBackdrop)->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({2, 1})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

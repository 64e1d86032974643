// SPDX-License-Identifier: MIT
// Writes the long walk the benchmarks play as a script the window can play with
// `--input`: `kurogiri-walk-script PRESSES > walk.txt`, then
// `kurogiri --seed 5 --input walk.txt`. The walk is played here headless, so every line
// is the key of an item the screen offered; the window plays the same run from the
// same seed, drawing every screen, which is how its memory over many presses is measured.
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "bench/PlayWalk.h"
#include "engine/Audio.h"
#include "engine/Preferences.h"
#include "platform/host/GameHost.h"

int main(int argc, char** argv) {
  char* end = nullptr;
  const long presses = argc == 2 ? std::strtol(argv[1], &end, 10) : -1;
  if (argc != 2 || *end != '\0' || presses < 0) {
    std::fprintf(stderr, "usage: kurogiri-walk-script PRESSES\n");
    return 2;
  }
  srand48(bench::kWalkSeed);
  // A comment both front ends skip: the seed the script must be played from.
  std::printf("# seed %ld\n", bench::kWalkSeed);
  engine::BasicAudio silent;
  GameHost host(std::make_unique<engine::MemoryStore>(), silent, {});
  host.start();
  InputClock::advanceToInput(host.director());
  bench::PlayWalk play(host.director());
  for (const std::string& line : bench::kToFirstHub) {
    if (!play.play(line)) {
      std::fprintf(stderr, "kurogiri-walk-script: the way to the first hub is blocked at %s\n", line.c_str());
      return 1;
    }
    std::printf("%s\n", line.c_str());
  }
  for (long i = 0; i < presses; ++i) {
    const std::string key = play.nextKey();
    if (key.empty() || !play.step()) {
      std::fprintf(stderr, "kurogiri-walk-script: a screen offered nothing to press after %ld presses\n", i);
      return 1;
    }
    std::printf("%s\n", key.c_str());
  }
  return 0;
}

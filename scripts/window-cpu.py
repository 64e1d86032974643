#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What the window costs the processor while a player looks at a screen.

Runs the real program in SDL's offscreen window with the software renderer (what a
machine without a GPU draws with) and a silent audio device, plays the benchmarks' walk
to a screen (the title, the hub, the church, a battle), lets it settle, then counts the
processor time the whole process spends over the next seconds of real play (user and
system time, all threads, from the kernel's own accounting) and prints it as a share
of one core:

  scripts/window-cpu.py [--build build/release] [--size 1440x900] [--seconds 20] [--runs 3]
                        [--screens title,hub,church,battle]

Each screen is run --runs times; the median is printed with the lowest and highest.
Screens run one after another, so runs do not compete with each other.
"""
import argparse
import importlib.util
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SETTLE = 5.0  # seconds after start: the script is played and the screen's own fades are over


def window_memory():
    spec = importlib.util.spec_from_file_location("window_memory", os.path.join(HERE, "window-memory.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def cpu_seconds(pid):
    """User plus system seconds of the process so far, all its threads."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def share(program, seed, lines, size, seconds, workdir, name):
    """The share of one core the window took over `seconds` of play on the screen."""
    script = os.path.join(workdir, name + ".txt")
    with open(script, "w") as f:
        f.write("".join(line + "\n" for line in lines))
    data = tempfile.mkdtemp(dir=workdir)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_RENDER_DRIVER="software", SDL_AUDIODRIVER="dummy")
    args = [program, "--seed", seed, "--data-dir", data, "--size", size, "--input", script]
    p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(SETTLE)
    if p.poll() is not None:
        sys.exit(f"{name}: the game ended early with {p.returncode}")
    start, started = cpu_seconds(p.pid), time.monotonic()
    time.sleep(seconds)
    # The process's whole time, taken as it is reaped, less what it had spent by the start.
    p.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(p.pid, 0)
    spent = usage.ru_utime + usage.ru_stime - start
    return spent / (time.monotonic() - started)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(HERE, "..", "build", "release"))
    ap.add_argument("--size", default="1440x900")
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--screens", default="title,hub,church,battle")
    opts = ap.parse_args()
    program = os.path.join(opts.build, "platform", "kurogiri")
    walker = os.path.join(opts.build, "bench", "kurogiri-walk-script")
    seed, screens = window_memory().screens_of(walker, [])
    print(f"{os.cpu_count()} cores; offscreen window {opts.size}, software renderer, dummy audio device; "
          f"{opts.seconds:g} s of play after {SETTLE:g} s to settle")
    print(f"{'screen':<10}{'CPU %':>8}{'min %':>8}{'max %':>8}")
    with tempfile.TemporaryDirectory() as workdir:
        for name in opts.screens.split(","):
            shares = [share(program, seed, screens[name], opts.size, opts.seconds, workdir, name) * 100
                      for _ in range(opts.runs)]
            print(f"{name:<10}{statistics.median(shares):8.2f}{min(shares):8.2f}{max(shares):8.2f}", flush=True)


if __name__ == "__main__":
    main()

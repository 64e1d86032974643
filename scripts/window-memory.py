#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The window's peak memory, measured the same way every time.

Runs the real program in SDL's offscreen window with the software renderer (what a
machine without a GPU draws with) and a silent audio device (so music and sounds are
made and played as on a machine with speakers), on the title, the hub, the church, a
battle and after a long walk of presses, and prints for each:

  peak      the kernel's own high-water mark of the process's resident memory
  anon      of the largest sample: memory the program allocated (heap, textures of the
            software renderer, painters' buffers, audio, thread stacks)
  ours      of it, file pages of the program itself
  libs      file pages of shared libraries (their code, read-only data), by library
            with --libs

  scripts/window-memory.py [--build build/release] [--size 960x600] [--presses 300,10000] [--runs 3] [--libs]

The walk is the benchmarks' own (kurogiri-walk-script), played by the window from the
same seed. Options after "--" go to the game, e.g. "-- --size 1440x900".
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

SAMPLE_EVERY = 0.02


def rollup(pid):
    """Resident kilobytes of the process by kind, read at one moment."""
    out = {}
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2 and parts[0].endswith(":") and parts[1].isdigit():
                    out[parts[0][:-1]] = int(parts[1])
    except OSError:
        return None
    return out


def file_pages(pid):
    """Resident kilobytes of each mapped file."""
    by_file = {}
    name = None
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                first = line.split(maxsplit=6)
                if "-" in first[0] and len(first) >= 5 and ":" in first[3]:
                    name = first[5].strip() if len(first) > 5 and first[5].startswith("/") else None
                elif first[0] == "Rss:" and name:
                    by_file[name] = by_file.get(name, 0) + int(first[1])
    except OSError:
        pass
    return by_file


def walk(walker, presses):
    """The seed and the lines of the benchmarks' walk: the way to the first hub, then `presses` presses."""
    out = subprocess.run([walker, str(presses)], capture_output=True, text=True, check=True).stdout.split("\n")
    seed = next(line.split()[2] for line in out if line.startswith("# seed "))
    return seed, [line for line in out if line and not line.startswith("#")]


def screens_of(walker, presses):
    seed, to_hub = walk(walker, 0)
    screens = {
        "title": [],
        "hub": to_hub,
        "church": to_hub + ["5"],  # the fifth place of the first day, with its smoke
        "battle": to_hub + ["4", "1"],  # the fourth place, looking back: a wolf
    }
    for n in presses:
        screens[f"{n} presses"] = walk(walker, n)[1]
    return seed, screens


def run(program, seed, lines, extra, workdir, name, size="960x600"):
    script = os.path.join(workdir, name + ".txt")
    with open(script, "w") as f:
        f.write("".join(line + "\n" for line in lines))
    data = tempfile.mkdtemp(dir=workdir)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_RENDER_DRIVER="software", SDL_AUDIODRIVER="dummy")
    args = [program, "--seed", seed, "--data-dir", data, "--size", size, "--input", script,
            "--screenshot", os.path.join(workdir, name + ".png"), "--frames", "120"] + extra
    # Standard error into a file, not a pipe: a pipe nobody reads until the end would
    # stall a game that writes much (--verbose among the extra options).
    err_path = os.path.join(workdir, name + ".err")
    with open(err_path, "wb") as err_file:
        p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=err_file)
    best, files = None, {}
    while True:
        # Reaped here, not by Popen, so the kernel's peak of this one child comes back.
        pid, status, usage = os.wait4(p.pid, os.WNOHANG)
        if pid:
            break
        r = rollup(p.pid)
        if r and (best is None or r.get("Rss", 0) > best.get("Rss", 0)):
            best, files = r, file_pages(p.pid)
        time.sleep(SAMPLE_EVERY)
    p.returncode = os.waitstatus_to_exitcode(status)
    with open(err_path, "rb") as f:
        err = f.read().decode(errors="replace")
    if p.returncode != 0:
        sys.exit(f"{name}: the game exited with {p.returncode}: {err.strip()}")
    return usage, best or {}, files


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build", "release"))
    ap.add_argument("--size", default="960x600", help="the window's size, e.g. 1440x900 (a 1920x1080 screen's)")
    ap.add_argument("--presses", default="300,10000")
    ap.add_argument("--libs", action="store_true", help="list the shared libraries' pages one by one")
    ap.add_argument("--runs", type=int, default=3, help="runs of each screen; the peak is their median")
    ap.add_argument("extra", nargs="*")
    opts = ap.parse_args()
    program = os.path.join(opts.build, "platform", "kurogiri")
    walker = os.path.join(opts.build, "bench", "kurogiri-walk-script")
    seed, screens = screens_of(walker, [int(x) for x in opts.presses.split(",") if x])
    print(f"{os.cpu_count()} cores; offscreen window {opts.size}, software renderer, dummy audio device")
    print(f"median of {opts.runs} runs; max: the highest of them; anon, ours, libs: in the run of the median")
    print(f"{'screen':<16}{'peak MB':>9}{'max MB':>9}{'anon MB':>9}{'ours MB':>9}{'libs MB':>9}")
    with tempfile.TemporaryDirectory() as workdir:
        for name, lines in screens.items():
            runs = sorted((run(program, seed, lines, opts.extra, workdir, name.replace(" ", "-"), opts.size)
                           for _ in range(opts.runs)),
                          key=lambda r: r[0].ru_maxrss)
            usage, best, files = runs[len(runs) // 2]
            peak, highest = usage.ru_maxrss, runs[-1][0].ru_maxrss
            ours = sum(kb for path, kb in files.items() if os.path.realpath(path) == os.path.realpath(program))
            libs = sum(kb for path, kb in files.items() if ".so" in os.path.basename(path))
            print(f"{name:<16}{peak / 1024:9.1f}{highest / 1024:9.1f}{best.get('Anonymous', 0) / 1024:9.1f}{ours / 1024:9.1f}"
                  f"{libs / 1024:9.1f}")
            if opts.libs:
                for path, kb in sorted(files.items(), key=lambda kv: -kv[1])[:12]:
                    print(f"{'':<16}{kb / 1024:9.1f}  {os.path.basename(path)}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The frame, CPU, memory and press budgets in one table, each figure against its target.

Runs the release build's benchmarks (frame_bench, press_bench, store_bench) with
repetitions, window-cpu.py (the real window's share of a core on each screen) and
window-memory.py (its peak memory at 960x600 and 1440x900), and prints one row per
budget: the median of the runs (the slowest frame: the slowest of all runs; the window's
CPU and memory: the median of its runs), the target and whether it is met. Ratios are
taken within one run of one benchmark program, so both sides saw the same machine at the
same moment. The real window's figures take a while: --no-cpu and --no-memory leave them out.

  scripts/budget-table.py [--build build/release] [--runs 5] [--no-cpu] [--no-memory]

Exits 0 when every target is met, 1 when one is not, 2 when a benchmark could not run.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def cannot_run(message):
    print(f"budget-table: {message}", file=sys.stderr)
    sys.exit(2)


def bench(program, runs, extra=()):
    """Every run of every benchmark of `program`, by name: a list of result dicts."""
    if not os.access(program, os.X_OK):
        cannot_run(f"{program} is not built (cmake --preset release && cmake --build --preset release)")
    cmd = [program, "--benchmark_format=json", f"--benchmark_repetitions={runs}", *extra]
    out = subprocess.run(cmd, capture_output=True, text=True)
    if out.returncode != 0:
        cannot_run(f"{os.path.basename(program)} failed ({out.returncode}): {out.stderr.strip()[-400:]}")
    by_name = {}
    for b in json.loads(out.stdout)["benchmarks"]:
        if b.get("run_type") == "iteration":
            if b.get("error_occurred"):
                cannot_run(f"{b['name']}: {b.get('error_message', 'skipped')}")
            by_name.setdefault(b["run_name"], []).append(b)
    return by_name


def median(runs, key):
    return statistics.median(r[key] for r in runs)


def window_memory(build, runs, size):
    """Peak MB by screen name, the median of `runs` runs, from window-memory.py."""
    out = subprocess.run([sys.executable, os.path.join(HERE, "window-memory.py"), "--build", build, "--size", size,
                          "--runs", str(runs), "--presses", "300,10000"], capture_output=True, text=True)
    if out.returncode != 0:
        cannot_run(f"window-memory.py failed: {out.stderr.strip()[-400:]}")
    peaks = {}
    for line in out.stdout.splitlines():
        parts = line.rsplit(None, 5)
        if len(parts) == 6:
            try:
                peaks[parts[0].strip()] = float(parts[1])
            except ValueError:
                pass
    return peaks


def window_cpu(build, runs, size):
    """The window's share of a core (%) by screen name, the median of `runs` runs, from window-cpu.py."""
    out = subprocess.run([sys.executable, os.path.join(HERE, "window-cpu.py"), "--build", build, "--size", size,
                          "--runs", str(runs)], capture_output=True, text=True)
    if out.returncode != 0:
        cannot_run(f"window-cpu.py failed: {out.stderr.strip()[-400:]}")
    shares = {}
    for line in out.stdout.splitlines():
        parts = line.split()
        if len(parts) == 4:
            try:
                shares[parts[0]] = float(parts[1])
            except ValueError:
                pass
    return shares


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(HERE, "..", "build", "release"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--no-memory", action="store_true", help="leave out the window's memory (minutes a run)")
    ap.add_argument("--no-cpu", action="store_true", help="leave out the real window's CPU (25 s a screen and run)")
    opts = ap.parse_args()
    benches = os.path.join(opts.build, "bench")

    # The walk of BM_Presses is what window-memory.py measures in the real window.
    frames = bench(os.path.join(benches, "frame_bench"), opts.runs, ["--benchmark_filter=-BM_Presses"])
    presses = bench(os.path.join(benches, "press_bench"), opts.runs)
    store = bench(os.path.join(benches, "store_bench"), opts.runs)

    rows = []  # figure, measured, target, met

    def at_most(figure, value, limit, unit):
        rows.append((figure, f"{value:.2f} {unit}", f"<= {limit:g} {unit}", value <= limit))

    def screen(w, h, name, paced):
        number = ("title", "hub", "church", "battle", "still").index(name)
        return frames[f"BM_Screen/w:{w}/h:{h}/screen:{number}/paced:{paced}/iterations:60/manual_time"]

    if not opts.no_cpu:
        shares = window_cpu(opts.build, max(1, min(opts.runs, 3)), "1440x900")
        for name, limit in (("title", 8), ("hub", 5), ("church", 5), ("battle", 5)):
            if name in shares:
                at_most(f"window CPU, {name}, 1440x900 (real window, % of a core)", shares[name], limit, "%")
    for w, h in ((960, 600), (1440, 900)):
        still = screen(w, h, "still", 0)
        at_most(f"drawing's CPU, a screen where nothing moves, {w}x{h} (% of a core)",
                100 * median(still, "cpu_share"), 1, "%")
    for name, limit in (("title", 4), ("hub", 3), ("church", 3), ("battle", 3)):
        paced = screen(1440, 900, name, 1)
        at_most(f"frame drawing new content, {name} 1440x900, paced (p50)", median(paced, "p50_ms"), limit, "ms")
    for w, h in ((960, 600), (1440, 900)):
        change = frames[f"BM_ScreenChangeFrames/{w}/{h}/iterations:6/manual_time"]
        at_most(f"screen change {w}x{h} (p90)", median(change, "p90_ms"), 16, "ms")
        at_most(f"screen change {w}x{h} (slowest of all runs)", max(r["max_ms"] for r in change), 33, "ms")

    if not opts.no_memory:
        for size, limits in (("1440x900", {"hub": 60, "10000 presses": 60}), ("960x600", {"10000 presses": 50})):
            peaks = window_memory(opts.build, max(1, min(opts.runs, 3)), size)
            for name in ("title", "hub", "church", "battle", "300 presses", "10000 presses"):
                if name in peaks:
                    at_most(f"window peak memory {size}, {name}", peaks[name], limits.get(name, 60), "MB")
            if "300 presses" in peaks and "10000 presses" in peaks:
                # Flat: what the walk holds after 10,000 presses is within a few per cent of 300.
                growth = peaks["10000 presses"] - peaks["300 presses"]
                limit = 0.05 * peaks["300 presses"]
                rows.append((f"window memory growth {size}, 300 -> 10000 presses", f"{growth:+.1f} MB",
                             f"<= {limit:.1f} MB", growth <= limit))

    sqlite = presses["BM_PressSqliteRamDisk/min_time:1.000/real_time"]
    rate = median(sqlite, "presses_per_s")
    rows.append(("headless presses/s, SQLite save on tmpfs", f"{rate:,.0f}", ">= 50,000", rate >= 50000))

    # The durable press and its floor are timed side by side in one process; each figure
    # is the median of the runs of a median over blocks of presses.
    for played, save in ((0, "fresh"), (1200, "used")):
        runs = store[f"BM_DurablePress/{played}/iterations:6144/real_time"]
        rows.append((f"durable press, {save} save ({median(runs, 'press_us'):.0f} us) / 4 KiB write + fdatasync "
                     f"({median(runs, 'floor_us'):.0f} us), side by side", f"{median(runs, 'ratio'):.2f}x", "<= 1.3x",
                     median(runs, "ratio") <= 1.3))
    disk = presses["BM_PressSqliteDisk/iterations:10240/real_time"]
    rows.append((f"durable presses/s on this disk, a 10,240-press walk (the floor allows "
                 f"{median(disk, 'floor_allows_per_s'):,.0f}; ratio {median(disk, 'ratio'):.2f}x)",
                 f"{median(disk, 'presses_per_s'):,.0f}", "(report)", True))

    print(f"{os.cpu_count()} cores; median of {opts.runs} runs of each benchmark")
    width = max(len(r[0]) for r in rows)
    print(f"{'figure':<{width}}  {'measured':>14}  {'target':>12}  met")
    for figure, measured, target, met in rows:
        print(f"{figure:<{width}}  {measured:>14}  {target:>12}  {'yes' if met else 'NO'}")
    return 0 if all(r[3] for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())

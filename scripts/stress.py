#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Stress harness for the save: a kill storm, a monkey and a table of bad saves.

Drives the real executable in scripted terminal mode. Every random choice comes from
--seed, printed at the start; a failure prints what is needed to replay it and keeps
its data folder under the work folder. Run through scripts/stress.sh.
"""

import argparse
import concurrent.futures
import hashlib
import os
import random
import re
import selectors
import shutil
import sqlite3
import stat
import struct
import subprocess
import sys
import tempfile
import threading
import time

SAVE = "kurogiri.sqlite3"
RULE = "=" * 40
THIN = "-" * 40
NO_SUCH = "その選択肢はない: "
NOTHING = "（変化なし）"
TITLE = "黒霧"
LOAD = "ロード"
START = "スタート"
QUIT = "終了"
DELETE = "キャラクター削除"
HELP_NEXT = "次へ"
# The settings' language row: the harness reads the Japanese edition, so it never switches.
LANGUAGE = "言語"
# What the terminal adds to a shop's caption: its price, beside what the game stores.
PRICE = re.compile(r"（金貨 \d+ 枚）$")
SCREEN_TIMEOUT = 10.0
MAX_FAILURES = 20
PROGRESS = {"kill storm": 1000, "monkey": 200_000}
ITEM = re.compile(r"^\[([a-z0-9]+)\] (.*)$")
# The store's words when it cannot save, in English or in Japanese.
NOT_SAVED = "not being saved|保存できません"
SANITIZER = re.compile(r"ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")

ELIXIR_CAP = 5
KEY_CAP = 9
INT_MIN, INT_MAX = -(2**31), 2**31 - 1

SAN_ENV = {
    "ASAN_OPTIONS": "detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=99",
    "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
}


class Failure(Exception):
    pass


def log(msg):
    print(msg, flush=True)


# ------------------------------------------------------------------ the save


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def effective_max_life(base, level):
    """The level-scaled statistic: single-precision factor and product, truncated."""
    factor = f32(1.0 + 0.2 * (level - 1))
    return int(f32(f32(float(base)) * factor))


def read_save(folder):
    """(integrity verdict, prefs dict) of the save in folder; ({} when there is none)."""
    path = os.path.join(folder, SAVE)
    if not os.path.exists(path):
        return "ok", {}
    con = sqlite3.connect(path, timeout=5)
    try:
        verdict = "\n".join(row[0] for row in con.execute("PRAGMA integrity_check"))
        # A copy killed while it made a new file may leave it without the table yet.
        made = con.execute("SELECT 1 FROM sqlite_master WHERE name = 'prefs'").fetchall()
        rows = con.execute("SELECT key, kind, value FROM prefs").fetchall() if made else []
    finally:
        con.close()
    return verdict, {k: v for k, _, v in rows}


def num(prefs, key):
    v = prefs.get(key, 0)
    return v if isinstance(v, (int, float)) else 0


def invariant_errors(prefs, best_before):
    errors = []
    elx, keys = num(prefs, "ELX"), num(prefs, "KEY")
    if not 0 <= elx <= ELIXIR_CAP:
        errors.append(f"ELX={elx} outside 0..{ELIXIR_CAP}")
    if not 0 <= keys <= KEY_CAP:
        errors.append(f"KEY={keys} outside 0..{KEY_CAP}")
    if "NHP" in prefs:
        top = effective_max_life(num(prefs, "MHP"), num(prefs, "LV"))
        if not 0 <= num(prefs, "NHP") <= top:
            errors.append(f"NHP={prefs['NHP']} outside 0..{top} (MHP={prefs.get('MHP')}, LV={prefs.get('LV')})")
    if "DAY" in prefs and num(prefs, "DAY") < 1:
        errors.append(f"DAY={prefs['DAY']} below 1")
    if num(prefs, "MONEY") < 0:
        errors.append(f"MONEY={prefs['MONEY']} negative")
    if num(prefs, "rec2") < best_before:
        errors.append(f"rec2={prefs.get('rec2')} fell below {best_before}")
    return errors


def check_folder(folder, best_before):
    """Integrity, no moved-aside file, the invariants. Returns the record now."""
    moved = [n for n in os.listdir(folder) if ".corrupt-" in n]
    if moved:
        raise Failure(f"moved-aside file appeared: {moved}")
    verdict, prefs = read_save(folder)
    if verdict != "ok":
        raise Failure(f"integrity_check: {verdict}")
    errors = invariant_errors(prefs, best_before)
    if errors:
        raise Failure("invariant broken: " + "; ".join(errors))
    return max(best_before, num(prefs, "rec2")), prefs


def caption(text):
    return text.strip(" \t\n\r").replace("\n", " ") if isinstance(text, str) else ""


def described_screen(prefs):
    """The text lines and numbered captions the save says the resumed screen shows."""
    if prefs.get("isBattle"):
        bt = prefs.get("BT", "")
        text = (bt if isinstance(bt, str) else "").split("^")
        labels = [prefs.get(f"BBtxt_{i}", "") for i in range(8)]
    else:
        text = [prefs.get(f"TextKey_{i}", "") for i in range(4)]
        labels = [prefs.get(f"Btxt_{i}", "") for i in range(8)]
    text = [t if isinstance(t, str) else "" for t in text][:4]
    while text and text[-1] == "":
        text.pop()
    items = {str(i + 1): caption(l) for i, l in enumerate(labels) if caption(l)}
    return text, items


# ------------------------------------------------------------------ the screen


def parse_screen(output):
    """The last screen printed: (sections, items {key: caption})."""
    at = output.rfind(RULE + "\n")
    if at < 0:
        return None
    lines = []
    for line in output[at + len(RULE) + 1 :].split("\n")[:-1]:
        if line.startswith(("> ", NO_SUCH, NOTHING, "！ ")):
            continue
        lines.append(line)
    sections, cur = [], []
    for line in lines:
        if line == THIN:
            sections.append(cur)
            cur = []
        else:
            cur.append(line)
    sections.append(cur)
    items = {}
    if sections and sections[-1] and all(ITEM.match(l) for l in sections[-1]):
        for l in sections[-1]:
            m = ITEM.match(l)
            items[m.group(1)] = m.group(2)
    return sections, items


class Game:
    """One running copy of the game with its terminal on pipes."""

    def __init__(self, binary, folder, seed, env=None, stdin=subprocess.PIPE, wrap=()):
        """wrap: a command the game runs under (the power-cut test's strace)."""
        try:
            self.proc = subprocess.Popen(
                [*wrap, binary, "--tty", "--mute", "--seed", str(seed), "--data-dir", folder],
                stdin=stdin,
                stdout=subprocess.PIPE,
                stderr=subprocess.PIPE,
                env={**os.environ, **(env or {})},
            )
        except OSError as e:
            raise Failure(f"cannot start {binary}: {e}")
        self.out = bytearray()
        self.err = bytearray()
        self.sel = selectors.DefaultSelector()
        for f in (self.proc.stdout, self.proc.stderr):
            os.set_blocking(f.fileno(), False)
            self.sel.register(f, selectors.EVENT_READ)
        self.open_streams = 2
        self.syncs = 0

    def pump(self, timeout):
        """Reads what is there; False once both streams are closed."""
        if self.open_streams == 0:
            return False
        for key, _ in self.sel.select(timeout):
            data = os.read(key.fileobj.fileno(), 1 << 16)
            if not data:
                self.sel.unregister(key.fileobj)
                self.open_streams -= 1
            elif key.fileobj is self.proc.stdout:
                self.out += data
            else:
                self.err += data
        return True

    def send(self, line):
        try:
            self.proc.stdin.write(line.encode() + b"\n")
            self.proc.stdin.flush()
            return True
        except (BrokenPipeError, OSError):
            return False

    def sync(self, timeout=SCREEN_TIMEOUT):
        """Waits until every line sent so far has been played; returns the output text."""
        self.syncs += 1
        token = f"~sync~{self.syncs}"
        marker = (NO_SUCH + token + "\n").encode()
        if not self.send(token):
            raise Failure("the game stopped reading its input")
        deadline = time.monotonic() + timeout
        while marker not in self.out:
            if time.monotonic() > deadline:
                raise Failure(f"no screen within {timeout:.0f} s")
            if not self.pump(0.05) and marker not in self.out:
                raise Failure(f"the game ended early (exit {self.proc.wait()})")
        return self.text()

    def text(self):
        return self.out.decode("utf-8", "replace")

    def kill(self):
        try:
            self.proc.kill()
        except ProcessLookupError:
            pass
        self.finish()

    def finish(self, timeout=SCREEN_TIMEOUT):
        """Closes stdin and collects the rest of the output; the exit code."""
        if self.proc.stdin:
            try:
                self.proc.stdin.close()
            except OSError:
                pass
        deadline = time.monotonic() + timeout
        while self.pump(0.05):
            if time.monotonic() > deadline:
                self.proc.kill()
                raise Failure(f"the game did not end within {timeout:.0f} s of its input")
        self.sel.close()
        return self.proc.wait()


# ------------------------------------------------------------------ kill storm


def shown_buttons(items):
    """The choice buttons of a printed screen, as the game stores their captions."""
    return {k: PRICE.sub("", v) for k, v in items.items() if k.isdigit()}


def check_resume(game, prefs, stats):
    """The title offers what the save says, and a run comes back as its snapshot."""
    sections, items = parse_screen(game.sync())
    running = bool(prefs.get("isContinue"))
    want = LOAD if running else START
    if items.get("1") != want:
        raise Failure(f"title offers {items.get('1')!r}, the save says {want!r}")
    if not running:
        return
    stats.add("resumed battles" if prefs.get("isBattle") else "resumed runs", 1)
    game.send("1")
    sections, items = parse_screen(game.sync())
    if not prefs.get("firstgame"):
        # A run that ended with the first-time help open shows the help again, over it.
        if HELP_NEXT not in items.values():
            raise Failure(f"the first-time help was open, but the resume offers {items}")
        game.send("back")
        sections, items = parse_screen(game.sync())
    text, want_items = described_screen(prefs)
    shown_text = sections[0] if sections else []
    if text and shown_text[: len(text)] != text:
        raise Failure(f"resumed text {shown_text} is not the saved {text}")
    shown = shown_buttons(items)
    if shown != want_items:
        raise Failure(f"resumed buttons {shown} are not the saved {want_items}")


def pick(items, rng):
    keys = [k for k in items if not items[k].startswith(LANGUAGE)]
    # Quitting and deleting end a stretch of play; keep them rare.
    rare = [k for k in keys if QUIT in items[k] or items[k] == DELETE]
    common = [k for k in keys if k not in rare]
    if rare and (not common or rng.random() < 0.02):
        return rng.choice(rare)
    return rng.choice(common) if common else None


def kill_worker(args, worker, kills, stats):
    rng = random.Random(f"{args.seed}-kill-{worker}")
    folder = os.path.join(args.work, f"kill-{worker}")
    os.makedirs(folder, exist_ok=True)
    best = 0
    done = 0
    history = []
    while done < kills and not stats.too_many("kill storm"):
        mode = rng.choice(("startup", "idle", "press", "burst"))
        game_seed = rng.randrange(1 << 31)
        history = history[-40:] + [f"start seed={game_seed} mode={mode}"]
        game = None
        try:
            # Read before the game starts: a running copy holds the file to itself.
            _, prefs = read_save_quiet(folder)
            game = Game(args.kill_bin, folder, game_seed)
            if mode == "startup":
                time.sleep(rng.uniform(0, 0.04))
                game.kill()
            else:
                check_resume(game, prefs, stats)
                presses = rng.randint(1, 25)
                for _ in range(presses):
                    _, items = parse_screen(game.text())
                    key = pick(items, rng)
                    if key is None:
                        break
                    history.append(f"press {key} {items[key]}")
                    stats.add("kill presses", 1)
                    game.send(key)
                    if QUIT in items[key]:
                        break
                    game.sync()
                if mode == "idle":
                    time.sleep(rng.uniform(0, 0.005))
                elif mode == "press":
                    _, items = parse_screen(game.text())
                    key = pick(items, rng)
                    if key:
                        history.append(f"press {key} then kill")
                        game.send(key)
                    time.sleep(rng.uniform(0, 0.004))
                else:
                    for _ in range(rng.randint(2, 12)):
                        game.send(str(rng.randint(1, 8)))
                    history.append("burst of presses then kill")
                    time.sleep(rng.uniform(0, 0.02))
                game.kill()
            if SANITIZER.search(game.err.decode("utf-8", "replace")):
                raise Failure("sanitizer report:\n" + game.err.decode("utf-8", "replace"))
            best, _ = check_folder(folder, best)
        except Failure as e:
            output = ""
            if game is not None:
                output = game.text()[-1500:]
                try:
                    game.kill()
                except Failure:
                    pass
            keep = os.path.join(args.work, "failures", f"kill-{worker}-{done}")
            shutil.copytree(folder, keep, dirs_exist_ok=True)
            stats.fail(
                "kill storm",
                f"worker {worker} kill {done} (harness seed {args.seed}): {e}\n  folder kept: {keep}\n  "
                + "\n  ".join(history[-12:])
                + "\n  last output:\n"
                + output,
            )
            shutil.rmtree(folder)
            os.makedirs(folder)
            best = 0
        done += 1
        stats.add("kill storm", 1)


def read_save_quiet(folder):
    try:
        return read_save(folder)
    except sqlite3.Error as e:
        raise Failure(f"the save cannot be read: {e}")


# ------------------------------------------------------------------ monkey

SEED_CAPTIONS = [START, LOAD, "ランキング", "ダイス", "闇へ", "職業", "戻る", "次へ", "設定", "たたかう", "にげる", "はい", "いいえ"]


def odd_line(rng, captions):
    kind = rng.randrange(9)
    if kind == 0:  # random bytes, no line break
        return bytes(rng.choice([b for b in range(256) if b != 10]) for _ in range(rng.randint(1, 64)))
    if kind == 1:  # invalid UTF-8
        return rng.choice([b"\xff\xfe", b"\xc3", b"\xe3\x81", b"\xed\xa0\x80", b"\xf8\x88\x80\x80\x80", b"\xc0\xaf"]) * rng.randint(1, 8)
    if kind == 2:  # a very long line
        longest = 1_000_000 if rng.random() < 0.02 else 40_000
        return rng.choice([b"1", b"a", "闇".encode(), b"x"]) * rng.randint(1_000, longest)
    if kind == 3:  # control characters
        return bytes(rng.choice([0, 1, 3, 4, 7, 8, 9, 11, 12, 13, 26, 27, 127]) for _ in range(rng.randint(1, 12)))
    if kind == 4:  # a caption, most likely not on screen
        return rng.choice(captions).encode()
    if kind == 5:  # a caption cut short or padded
        c = rng.choice(captions)
        return (c[: rng.randint(0, len(c))] + rng.choice(["", " ", "!", "\t", "　"])).encode()
    if kind == 6:  # keys that name nothing
        return rng.choice([b"0", b"9", b"-1", b"10", b"99999999999999999999", b"z", b"aa", "１".encode(), b"[1]", b"1 1"])
    if kind == 7:  # escape sequences a terminal might send
        return rng.choice([b"\x1b[A", b"\x1b[B", b"\x1bOP", b"\x1b[200~1\x1b[201~", b"\x03", b"\x04"])
    return rng.choice([b"BACK", b"Back", b"back back", b"bac"])


def monkey_script(rng, captions, length):
    lines = []
    for _ in range(length):
        r = rng.random()
        # Button 7 and the back key quit from the title, "d" from the settings; they are
        # kept rare so that a run plays long stretches rather than starting over and over.
        if r < 0.003:
            line = rng.choice([b"7", b"d", b"back"])
        elif r < 0.66:
            line = str(rng.choice([1, 1, 2, 3, 4, 5, 6, 8])).encode()
        elif r < 0.72:
            line = rng.choice([b"a", b"b", b"b", b"c", b"e"])
        elif r < 0.80:
            line = rng.choice(captions).encode()
        else:
            line = odd_line(rng, captions)
        lines.append(line)
    return b"\n".join(lines) + b"\n"


def monkey_worker(args, worker, presses, stats, captions, lock):
    rng = random.Random(f"{args.seed}-monkey-{worker}")
    folder = os.path.join(args.work, f"monkey-{worker}")
    played = 0
    run = 0
    best = 0
    while played < presses and not stats.too_many("monkey"):
        if run % 8 == 0:
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            best = 0
        run += 1
        game_seed = rng.randrange(1 << 31)
        with lock:
            pool = list(captions)
        length = min(rng.randint(200, 4000), presses - played + 50)
        script = monkey_script(rng, pool, length)
        script_path = os.path.join(args.work, f"monkey-{worker}.in")
        with open(script_path, "wb") as f:
            f.write(script)
        replay = f"worker {worker} run {run} game seed {game_seed} (harness seed {args.seed})"
        try:
            with open(script_path, "rb") as stdin:
                game = Game(args.asan_bin, folder, game_seed, env=SAN_ENV, stdin=stdin)
                last = time.monotonic()
                size = 0
                while game.pump(0.2):
                    if len(game.out) != size:
                        size, last = len(game.out), time.monotonic()
                    elif time.monotonic() - last > SCREEN_TIMEOUT:
                        game.proc.kill()
                        raise Failure(f"hang: no screen within {SCREEN_TIMEOUT:.0f} s")
                code = game.proc.wait()
            err = game.err.decode("utf-8", "replace")
            if SANITIZER.search(err):
                raise Failure("sanitizer report:\n" + err[-4000:])
            if code != 0:
                raise Failure(f"exit code {code}\n{err[-2000:]}")
            out = game.text()
            n = sum(1 for l in out.split("\n") if l.startswith("> "))
            if n == 0:
                raise Failure("no input was played")
            played += n
            stats.add("monkey", n)
            stats.add("monkey runs", 1)
            with lock:
                for l in re.findall(r"^\[[a-z0-9]+\] (.*)$", out, re.M):
                    if len(captions) < 2000:
                        captions.add(l)
            best, _ = check_folder(folder, best)
        except Failure as e:
            keep = os.path.join(args.work, "failures", f"monkey-{worker}-{run}")
            shutil.copytree(folder, keep, dirs_exist_ok=True)
            shutil.copy(script_path, os.path.join(keep, "input.txt"))
            stats.fail("monkey", f"{replay}: {e}\n  folder and input kept: {keep}")
            shutil.rmtree(folder)
            os.makedirs(folder)
            best = 0
            played += 1


# ------------------------------------------------------------------ bad saves

NUMERIC_KEYS = (
    ["JOB", "LV", "EXP", "MHP", "NHP", "ATK", "DEF", "LUK", "WEAPON", "ARMOR", "ELX", "KEY", "MONEY", "DAY", "RND"]
    + ["tama2", "rec2", "f_black", "f_white", "BGM", "宝箱", "ルレ残", "NMID", "NMHP", "NMATK", "JumpCode"]
    + [f"Bcode_{i}" for i in range(8)]
    + [f"BBcode_{i}" for i in range(8)]
    + [f"bato{i}" for i in range(4)]
    + [f"SKL{i}" for i in range(10)]
    + [f"yCode_{i}" for i in range(8)]
    + ["izukai", "mukuro", "boxkey", "kake", "card", "アイテム"]
)
BATTLE_KEYS = {"NMID", "NMHP", "NMATK", "JumpCode"} | {f"BBcode_{i}" for i in range(8)} | {f"bato{i}" for i in range(4)}
ODD_NUMBERS = [INT_MAX, INT_MIN, 2**63 - 1, -(2**63), -1, 1e300]


def sha(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def make_base(args, folder):
    """A save of a run a few presses in, closed cleanly."""
    os.makedirs(folder)
    script = "1\n2\nb\nb\nb\nb\nb\nb\nb\n1\n2\n3\n"
    r = subprocess.run(
        [args.kill_bin, "--tty", "--mute", "--seed", "7", "--data-dir", folder],
        input=script.encode(),
        capture_output=True,
        timeout=60,
    )
    _, prefs = read_save(folder)
    if r.returncode != 0 or not prefs.get("isContinue"):
        raise SystemExit(f"stress: could not make a base save (exit {r.returncode}):\n{r.stdout.decode()[-2000:]}")


def run_game(args, folder, script="1\n1\n2\n3\n4\n5\n6\n7\n8\nback\n1\n", user=None, timeout=60):
    cmd = [args.asan_bin, "--tty", "--mute", "--seed", "11", "--data-dir", folder]
    if user is not None:
        cmd = ["setpriv", f"--reuid={user}", f"--regid={user}", "--clear-groups"] + cmd
    try:
        r = subprocess.run(cmd, input=script.encode(), capture_output=True, timeout=timeout, env={**os.environ, **SAN_ENV})
    except subprocess.TimeoutExpired:
        raise Failure(f"no end within {timeout} s")
    out = r.stdout.decode("utf-8", "replace")
    err = r.stderr.decode("utf-8", "replace")
    if SANITIZER.search(err):
        raise Failure("sanitizer report:\n" + err[-4000:])
    if r.returncode < 0:
        raise Failure(f"killed by signal {-r.returncode}")
    return r.returncode, out, err


def edit(folder, *sql):
    con = sqlite3.connect(os.path.join(folder, SAVE))
    try:
        for s in sql:
            if isinstance(s, tuple):
                con.execute(*s)
            else:
                con.execute(s)
        con.commit()
    finally:
        con.close()


def moved_aside(folder):
    return sorted(n for n in os.listdir(folder) if ".corrupt-" in n and not n.endswith(("-wal", "-shm", "-journal")))


def expect_plays(code, out, err, folder):
    """The game started, played the script and ended normally, the save still in its place."""
    if code != 0:
        raise Failure(f"exit code {code}: {err.strip()[-500:]}")
    if RULE not in out:
        raise Failure("no screen was shown")
    if not os.path.isfile(os.path.join(folder, SAVE)):
        raise Failure("the save is gone")
    verdict, _ = read_save(folder)
    if verdict != "ok":
        raise Failure(f"integrity_check after play: {verdict}")


def expect_moved(code, out, err, folder, original_sha):
    """A damaged file is moved aside whole, the player is told, a fresh save starts."""
    expect_plays(code, out, err, folder)
    moved = moved_aside(folder)
    if len(moved) != 1:
        raise Failure(f"expected one moved-aside file, found {moved}")
    if sha(os.path.join(folder, moved[0])) != original_sha:
        raise Failure("the moved-aside file is not the old file")
    if moved[0] not in out + err:
        raise Failure("the player is not told where the old file went")


def table_cases(args, base):
    """(name, function(folder)) for every row of the table."""
    cases = []

    def copy_base(folder):
        shutil.copytree(base, folder)

    def damaged(make, readable=False):
        # readable: SQLite may still read the file whole; then it is simply played on.
        def case(folder):
            copy_base(folder)
            path = os.path.join(folder, SAVE)
            with open(path, "rb") as f:
                data = f.read()
            with open(path, "wb") as f:
                f.write(make(data))
            before = sha(path)
            code, out, err = run_game(args, folder)
            if readable and not moved_aside(folder):
                expect_plays(code, out, err, folder)
            else:
                expect_moved(code, out, err, folder, before)

        return case

    rnd = random.Random(f"{args.seed}-table")
    garbage = bytes(rnd.randrange(256) for _ in range(8192))
    cases.append(("garbage file", damaged(lambda d: garbage)))
    cases.append(("text file", damaged(lambda d: b"DAY=3\nMONEY=100\n" * 50)))
    cases.append(("header only", damaged(lambda d: d[:100])))
    cases.append(("cut inside first page", damaged(lambda d: d[:1000])))
    cases.append(("cut to one page", damaged(lambda d: d[:4096])))
    cases.append(("cut short by one byte", damaged(lambda d: d[:-1], readable=True)))
    cases.append(("header scribbled", damaged(lambda d: d[:16] + bytes(rnd.randrange(256) for _ in range(84)) + d[100:])))
    cases.append(("pages scribbled", damaged(lambda d: d[:4096] + garbage[: len(d) - 4096])))

    def empty_file(folder):
        os.makedirs(folder)
        open(os.path.join(folder, SAVE), "wb").close()
        code, out, err = run_game(args, folder, "1\n2\n")
        expect_plays(code, out, err, folder)

    cases.append(("empty file", empty_file))

    def layout(*sql, expect="plays"):
        def case(folder):
            os.makedirs(folder)
            con = sqlite3.connect(os.path.join(folder, SAVE))
            for s in sql:
                con.execute(s)
            con.commit()
            con.close()
            before = sha(os.path.join(folder, SAVE))
            code, out, err = run_game(args, folder)
            if expect == "moved":
                expect_moved(code, out, err, folder, before)
            else:
                expect_plays(code, out, err, folder)

        return case

    cases.append(("no prefs table", layout("CREATE TABLE other (a, b)", "INSERT INTO other VALUES (1, 2)")))
    cases.append(("prefs of two columns", layout("CREATE TABLE prefs (key TEXT, value)", "INSERT INTO prefs VALUES ('DAY', 4)")))
    cases.append(("prefs with extra column", layout("CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT, value, extra)",
                                                     "INSERT INTO prefs VALUES ('DAY', 'int', 4, 'x')")))
    cases.append(("prefs as a view", layout("CREATE VIEW prefs AS SELECT 'DAY' AS key, 'int' AS kind, 3 AS value")))
    cases.append(("prefs with rowid and repeated keys", layout(
        "CREATE TABLE prefs (key TEXT, kind TEXT, value)",
        "INSERT INTO prefs VALUES ('isContinue', 'bool', 1), ('DAY', 'int', 2), ('DAY', 'int', -9), ('DAY', 'string', 'x')")))
    cases.append(("prefs with NULL keys and kinds", layout(
        "CREATE TABLE prefs (key TEXT, kind TEXT, value)",
        "INSERT INTO prefs VALUES (NULL, 'int', 1), ('DAY', NULL, 3), ('LV', 'int', NULL), (X'ff00', 'int', 1)")))

    def values(*pairs, battle=False):
        def case(folder):
            copy_base(folder)
            sql = [("UPDATE prefs SET kind = ?, value = ? WHERE key = ?", (kind, value, key)) for key, kind, value in pairs]
            sql += [("INSERT OR IGNORE INTO prefs (key, kind, value) VALUES (?, ?, ?)", (key, kind, value)) for key, kind, value in pairs]
            if battle:
                sql.append("UPDATE prefs SET value = 1 WHERE key = 'isBattle'")
            edit(folder, *sql)
            # Load the run, then wander so that the odd value is met wherever it is read.
            walk = random.Random(f"{args.seed}-{pairs}")
            script = "1\n1\n" + "".join(walk.choice("12345668abc") + "\n" for _ in range(400))
            code, out, err = run_game(args, folder, script)
            expect_plays(code, out, err, folder)
            if moved_aside(folder):
                raise Failure("a readable save was moved aside")

        return case

    cases.append(("wrong kinds", values(("DAY", "string", "three"), ("MONEY", "float", 12.75), ("isContinue", "int", 7),
                                        ("TextKey_0", "int", 5), ("VOLUME", "string", "loud"), ("LV", "bogus", 3))))
    cases.append(("text in numbers", values(("DAY", "int", "abc"), ("MONEY", "int", "12abc"), ("NHP", "int", "1e9"),
                                            ("VOLUME", "float", "nan"), ("isBattle", "bool", "yes"))))
    cases.append(("NULL values", values(*[(k, "int", None) for k in ("DAY", "LV", "MHP", "NHP", "MONEY", "ELX", "KEY")],
                                        ("TextKey_0", "string", None), ("Btxt_0", "string", None), ("VOLUME", "float", None))))
    cases.append(("blobs", values(("DAY", "int", b"\x00\xff"), ("TextKey_0", "string", b"\xff\xfe\x00bad"),
                                  ("Btxt_1", "string", bytes(range(256))), ("MONEY", "int", b""), ("M_BACK", "string", b"\xc3"))))
    cases.append(("huge strings", values(("TextKey_1", "string", "闇" * 200_000), ("Btxt_2", "string", "x" * 100_000),
                                         ("M_BACK", "string", "../" * 1000 + "etc/passwd"), ("S_BACK", "string", "%s%n%s"))))
    for value in (float("inf"), float("-inf"), 1e308, -1e308, -0.5, 7.0):
        cases.append((f"VOLUME = {value}", values(("VOLUME", "float", value))))
    for key in NUMERIC_KEYS:
        for value in ODD_NUMBERS:
            kind = "float" if isinstance(value, float) else "int"
            cases.append((f"{key} = {value}", values((key, kind, value), battle=key in BATTLE_KEYS)))

    def companion(suffix, make):
        def case(folder):
            copy_base(folder)
            _, before = read_save(folder)
            with open(os.path.join(folder, SAVE + suffix), "wb") as f:
                f.write(make())
            code, out, err = run_game(args, folder, "1\n")
            expect_plays(code, out, err, folder)
            _, after = read_save(folder)
            if after.get("DAY") != before.get("DAY") or after.get("MHP") != before.get("MHP"):
                if not moved_aside(folder):
                    raise Failure("the run changed and nothing was moved aside")

        return case

    cases.append(("garbage -wal", companion("-wal", lambda: garbage)))
    cases.append(("garbage -journal", companion("-journal", lambda: garbage)))
    cases.append(("journal header then garbage", companion("-journal", lambda: bytes.fromhex("d9d505f920a163d7") + garbage)))
    cases.append(("garbage -shm", companion("-shm", lambda: garbage[:4096])))

    def expect_refused(code, out, err, words):
        said = out + err
        if code == 0 and not re.search(words, said):
            raise Failure(f"no line says what is wrong: {said.strip()[-400:]}")
        if code not in (0, 2, 3):
            raise Failure(f"exit code {code}: {err.strip()[-400:]}")
        if code != 0 and not err.strip():
            raise Failure("refused without a word")

    def directory(folder):
        os.makedirs(os.path.join(folder, SAVE))
        open(os.path.join(folder, SAVE, "keep"), "w").close()
        code, out, err = run_game(args, folder)
        expect_refused(code, out, err, NOT_SAVED + "|cannot")
        if not os.path.isfile(os.path.join(folder, SAVE, "keep")):
            raise Failure("the directory was not kept")

    cases.append(("a directory in place of the file", directory))

    def dev_null(folder):
        os.makedirs(folder)
        os.symlink("/dev/null", os.path.join(folder, SAVE))
        code, out, err = run_game(args, folder)
        expect_refused(code, out, err, NOT_SAVED + "|cannot|moved")
        if not os.path.exists("/dev/null") or not stat_is_char("/dev/null"):
            raise Failure("/dev/null was replaced")

    cases.append(("a link to /dev/null in place of the file", dev_null))

    root = os.geteuid() == 0

    def read_only_file(folder):
        copy_base(folder)
        path = os.path.join(folder, SAVE)
        before = sha(path)
        os.chmod(path, 0o444)
        if root:
            os.chown(folder, 65534, 65534)
            os.chmod(folder, 0o755)
        code, out, err = run_game(args, folder, user=65534 if root else None)
        os.chmod(path, 0o644)
        expect_refused(code, out, err, NOT_SAVED)
        if code == 0 and RULE not in out:
            raise Failure("no screen was shown")
        if sha(path) != before:
            raise Failure("the read-only file was changed")

    def read_only_folder(folder):
        copy_base(folder)
        path = os.path.join(folder, SAVE)
        _, before = read_save(folder)
        if root:
            os.chown(path, 65534, 65534)
        os.chmod(folder, 0o555)
        code, out, err = run_game(args, folder, user=65534 if root else None)
        os.chmod(folder, 0o755)
        expect_refused(code, out, err, NOT_SAVED)
        _, after = read_save(folder)
        if after.get("DAY") != before.get("DAY") or not after.get("isContinue"):
            raise Failure("the run in a read-only folder was lost")

    cases.append(("read-only file", read_only_file))
    cases.append(("read-only folder", read_only_folder))

    def full_disk(at_start):
        def case(folder):
            os.makedirs(folder)
            mnt = os.path.join(folder, "disk")
            os.makedirs(mnt)
            r = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=512k", "tmpfs", mnt], capture_output=True)
            if r.returncode != 0:
                raise Skip("cannot mount a tmpfs: " + r.stderr.decode().strip())
            try:
                data = os.path.join(mnt, "data")
                shutil.copytree(base, data)
                _, before = read_save(data)
                filler = os.path.join(mnt, "filler")
                if at_start:
                    fill(filler)
                    script = "1\n1\n2\n3\n4\n5\n6\n7\n8\n"
                else:
                    # Leave a little room so the disk fills during play.
                    fill(filler, leave=8192)
                    script = "1\n1\n" + "1\n2\n3\n4\n5\n6\n7\n8\n" * 40
                code, out, err = run_game(args, data, script)
                if code != 0:
                    raise Failure(f"exit code {code}: {err.strip()[-400:]}")
                if at_start and not re.search(NOT_SAVED, out + err):
                    raise Failure("no line says progress is not being saved")
                os.remove(filler)
                verdict, after = read_save(data)
                if verdict != "ok":
                    raise Failure(f"integrity_check after a full disk: {verdict}")
                if moved_aside(data):
                    raise Failure("the save was moved aside after a full disk")
                if after.get("JOB") != before.get("JOB") or not after.get("DAY"):
                    raise Failure("the run was lost on a full disk")
                # Room again: the game saves again.
                code, out, err = run_game(args, data, "1\n1\n2\n")
                expect_plays(code, out, err, data)
            finally:
                subprocess.run(["umount", "-l", mnt], capture_output=True)

        return case

    if root:
        cases.append(("full disk at start", full_disk(True)))
        cases.append(("disk fills during play", full_disk(False)))

    def two_copies(folder):
        copy_base(folder)
        first = Game(args.asan_bin, folder, 5, env=SAN_ENV)
        try:
            first.sync()
            code, out, err = run_game(args, folder, "1\n")
            if code != 3 or not err.strip():
                raise Failure(f"second copy: exit {code}, {err.strip()[-300:]}")
            first.send("1")
            first.sync()
            first.send("2")
        finally:
            code = first.finish()
        if code != 0 or SANITIZER.search(first.err.decode("utf-8", "replace")):
            raise Failure(f"the first copy ended with {code}: {first.err.decode()[-400:]}")
        expect_plays(0, RULE, "", folder)

    cases.append(("two copies at once", two_copies))
    return cases


class Skip(Exception):
    pass


def stat_is_char(path):
    return stat.S_ISCHR(os.stat(path).st_mode)


def fill(path, leave=0):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
    try:
        while True:
            os.write(fd, b"\0" * 4096)
    except OSError:
        pass
    if leave:
        os.ftruncate(fd, max(0, os.fstat(fd).st_size - leave))
    os.close(fd)


def run_table(args, stats):
    base = os.path.join(args.work, "table-base")
    shutil.rmtree(base, ignore_errors=True)
    make_base(args, base)
    cases = table_cases(args, base)

    def one(i, name, case):
        folder = os.path.join(args.work, "table", f"{i:03d}")
        shutil.rmtree(folder, ignore_errors=True)
        try:
            case(folder)
            stats.add("bad saves", 1)
        except Skip as e:
            stats.add("bad saves skipped", 1)
            log(f"  skipped: {name}: {e}")
        except (Failure, sqlite3.Error, OSError) as e:
            stats.add("bad saves", 1)
            stats.fail("bad saves", f"case {name!r}: {e}\n  folder kept: {folder}")
            return
        shutil.rmtree(folder, ignore_errors=True)

    with concurrent.futures.ThreadPoolExecutor(args.workers) as pool:
        list(pool.map(lambda c: one(*c), [(i, n, f) for i, (n, f) in enumerate(cases)]))


# ------------------------------------------------------------------ power cut


def run_powercut(args, stats):
    """The power-cut test (scripts/powercut.py), then its check of itself: recorded with
    every sync dropped it must find lost presses, with the syncs of new folders dropped
    it must find the first start's loss."""
    import types

    import powercut

    def opts(**kw):
        base = dict(bin=args.kill_bin, long=args.powercut_long, seed=args.seed, workers=args.workers, work=None,
                    scratch=None, only=None, preload=None)
        base.update(kw)
        return types.SimpleNamespace(**base)

    def quiet(_line):
        pass

    summary, failures, _, totals = powercut.run(opts(), log)
    stats.add("power cut states", totals["states"])
    for f in failures[: MAX_FAILURES - 1]:
        stats.fail("power cut", f)
    if len(failures) >= MAX_FAILURES:
        stats.fail("power cut", f"{len(failures)} failing crash states in all: {summary}")
    checks = []
    if not args.nosync_shim or not os.path.exists(args.nosync_shim):
        stats.fail("power cut", f"no sync-dropping shim at {args.nosync_shim!r}: the test cannot check itself")
        stats.powercut = summary
        return
    for what, only, label in (("all", "first start", "no syncs"), ("folders", "first start", "no folder syncs")):
        _, found, _, t = powercut.run(opts(long=False, only=only, preload=(args.nosync_shim, what)), quiet)
        lost = t["failing lost presses"]
        checks.append(str(lost))
        log(f"stress: power-cut self-check, {label}: {len(found)} failing states, {lost} with lost presses")
        if lost == 0:
            stats.fail("power cut", f"self-check: recorded with {label}, the test found no lost press")
    # The table's line: the states, then what the checker found without syncs and
    # without folder syncs.
    stats.powercut = summary.split(" of ")[0] + ", self-check: " + " / ".join(checks) + " lost"


# ------------------------------------------------------------------ main


class Stats:
    def __init__(self):
        self.lock = threading.Lock()
        self.counts = {}
        self.failures = {}
        self.times = {}

    def add(self, part, n):
        with self.lock:
            before = self.counts.get(part, 0)
            self.counts[part] = before + n
            # A long run says how far it has come.
            if part in PROGRESS and before // PROGRESS[part] != self.counts[part] // PROGRESS[part]:
                log(f"stress: {part} {self.counts[part]}")

    def too_many(self, part):
        # Past this a part is broken, not unlucky: stop it rather than repeat the failure.
        with self.lock:
            return len(self.failures.get(part, [])) >= MAX_FAILURES

    def fail(self, part, what):
        with self.lock:
            self.failures.setdefault(part, []).append(what)
            log(f"FAIL [{part}] {what}")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--kills", type=int, default=200, help="kills in the kill storm (0: skip it)")
    p.add_argument("--presses", type=int, default=50_000, help="presses of the monkey (0: skip it)")
    p.add_argument("--no-table", action="store_true", help="skip the bad-save table")
    p.add_argument("--workers", type=int, default=4, help="parallel workers (default 4)")
    p.add_argument("--seed", type=int, default=None, help="harness seed (default: from the clock)")
    p.add_argument("--kill-bin", required=True, help="the game built for the kill storm and base saves")
    p.add_argument("--asan-bin", required=True, help="the game built with ASan+UBSan")
    p.add_argument("--work", default=None, help="work folder (default: a new temporary one; kept on failure)")
    p.add_argument("--no-powercut", action="store_true", help="skip the power-cut test")
    p.add_argument("--powercut-long", action="store_true", help="the power-cut test's long run (50,000 states and more)")
    p.add_argument("--nosync-shim", default=None, help="the preload shim that drops syncs, for the power-cut self-check")
    args = p.parse_args()
    if args.seed is None:
        args.seed = int(time.time()) % 1_000_000
    args.work = args.work or tempfile.mkdtemp(prefix="kurogiri-stress-")
    os.makedirs(args.work, exist_ok=True)
    os.chmod(args.work, 0o755)
    log(f"stress: seed {args.seed}, {args.workers} workers, work folder {args.work}")
    log(f"stress: replay with --seed {args.seed}")
    stats = Stats()

    def timed(part, fn):
        t = time.monotonic()
        fn()
        stats.times[part] = time.monotonic() - t

    def spread(total, fn):
        with concurrent.futures.ThreadPoolExecutor(args.workers) as pool:
            shares = [total // args.workers + (1 if w < total % args.workers else 0) for w in range(args.workers)]
            list(pool.map(lambda w: fn(w, shares[w]), range(args.workers)))

    if args.kills > 0:
        log(f"stress: kill storm, {args.kills} kills")
        timed("kill storm", lambda: spread(args.kills, lambda w, n: kill_worker(args, w, n, stats)))
    if args.presses > 0:
        log(f"stress: monkey, {args.presses} presses")
        captions, lock = set(SEED_CAPTIONS), threading.Lock()
        timed("monkey", lambda: spread(args.presses, lambda w, n: monkey_worker(args, w, n, stats, captions, lock)))
    if not args.no_table:
        log("stress: bad-save table")
        timed("bad saves", lambda: run_table(args, stats))
    if not args.no_powercut:
        log("stress: power cut")
        timed("power cut", lambda: run_powercut(args, stats))

    rows = [
        ("kill storm", f"{stats.counts.get('kill storm', 0)} kills, {stats.counts.get('kill presses', 0)} presses, "
         f"{stats.counts.get('resumed runs', 0)} runs and {stats.counts.get('resumed battles', 0)} battles resumed"),
        ("monkey", f"{stats.counts.get('monkey', 0)} presses in {stats.counts.get('monkey runs', 0)} runs"),
        ("bad saves", f"{stats.counts.get('bad saves', 0)} cases"
         + (f", {stats.counts['bad saves skipped']} skipped" if stats.counts.get("bad saves skipped") else "")),
        ("power cut", getattr(stats, "powercut", "")),
    ]
    log("")
    log(f"{'part':<12} {'done':<72} {'failures':>8} {'seconds':>8}")
    total = 0
    for part, done in rows:
        if part not in stats.times:
            continue
        n = len(stats.failures.get(part, []))
        total += n
        log(f"{part:<12} {done:<72} {n:>8} {stats.times[part]:>8.1f}")
    log(f"seed {args.seed}; {total} failures")
    if total == 0 and not os.environ.get("STRESS_KEEP"):
        shutil.rmtree(args.work, ignore_errors=True)
    else:
        log(f"work folder kept: {args.work}")
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Power-cut test of the save: crash states rebuilt from recorded file operations.

A kill shows only that a process crash is safe: the kernel still holds every write. A
power cut loses what was not yet durable, and keeps the rest in any order. This test
records real terminal runs with strace (every open, write, truncate, sync, rename,
unlink and mkdir under the run's folder, and what was printed when), then rebuilds
crash states under strict POSIX rules: a write is durable only after a sync of its file,
a new name (create, unlink, rename, mkdir) only after a sync of its folder. For every
sync point it builds everything up to it, only what was synced, random subsets of what
was not (seeded), torn last writes and lost folder operations; between two sync points,
every prefix. Each state must pass integrity_check, hold the store of a moment at or
after the last press the player saw answered (never an older one), start the game
without a crash or a moved-aside save, and resume on the screen its save describes.

Run through scripts/stress.sh, or by itself (--help).
"""

import argparse
import collections
import concurrent.futures
import hashlib
import os
import random
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stress  # noqa: E402  (the screen and save readers the kill storm uses)

SAVE = stress.SAVE
DATA_TABLES = ("prefs", "hall_of_fame", "text_history")
SYNC_CALLS = ("fsync", "fdatasync")
RANDOM_SUBSETS = 6
TORN_SIZES = ("512 B", "one 4 KiB part", "zero-filled append")
SECTOR = 512
FIRST_HELP_SEEN = "firstgame"          # the store's key: the first-time help was closed
HELP_PAGE = re.compile(r"^1 / \d+$", re.M)  # the first help page's count
PAGE = 4096

# ------------------------------------------------------------------ recording

STRING = re.compile(r'"((?:\\x[0-9a-f]{2})*)"(\.\.\.)?')
TRACED = "open,openat,creat,write,pwrite64,writev,pwritev,ftruncate,fsync,fdatasync,rename,renameat,renameat2," \
         "unlink,unlinkat,rmdir,mkdir,mkdirat,close,dup,dup2,dup3,fcntl,lseek"


def unhex(s):
    return bytes.fromhex(s.replace("\\x", ""))


def split_args(text):
    """Top-level comma-separated arguments, strings decoded to bytes."""
    args, cur, depth, i = [], "", 0, 0
    while i < len(text):
        c = text[i]
        if c == '"':
            m = STRING.match(text, i)
            args_bytes = unhex(m.group(1))
            if m.group(2):
                raise ValueError("a string was cut short; raise strace -s")
            cur = args_bytes
            i = m.end()
            continue
        if c in "[{":
            depth += 1
        elif c in "]}":
            depth -= 1
        if c == "," and depth == 0:
            args.append(cur if isinstance(cur, bytes) else cur.strip())
            cur = ""
            i += 1
            continue
        if not isinstance(cur, bytes):
            cur += c
        i += 1
    args.append(cur if isinstance(cur, bytes) else cur.strip())
    return args


def read_trace(path):
    """[(call, args, result)] in order, unfinished calls joined with their ends."""
    pending = {}
    calls = []
    with open(path, "r", encoding="ascii", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.endswith("<unfinished ...>"):
                pid, rest = line.split(" ", 1)
                pending[pid] = rest.strip()[: -len("<unfinished ...>")].rstrip()
                continue
            m = re.match(r"^(\d+) +<\.\.\. (\w+) resumed>(.*)$", line)
            if m and m.group(1) in pending:
                line = m.group(1) + " " + pending.pop(m.group(1)) + m.group(3)
            m = re.match(r"^(\d+) +(\w+)\((.*)\) += (-?\d+|0x[0-9a-f]+)", line)
            if not m:
                continue
            name, argtext, result = m.group(2), m.group(3), int(m.group(4), 0)
            if result < 0:
                continue
            calls.append((name, split_args(argtext), result))
    return calls


def record(binary, data_dir, seed, steps, rng, trace, preload=None):
    """Plays one copy of the game under strace, choosing among what each screen offers."""
    wrap = ["strace", "-f", "-qq", "-xx", "-s", str(1 << 20), "-e", "trace=" + TRACED, "-o", trace]
    if preload:
        wrap += ["-E", "LD_PRELOAD=" + os.path.abspath(preload[0]), "-E", "KUROGIRI_NOSYNC=" + preload[1]]
    game = stress.Game(binary, data_dir, seed, wrap=wrap)
    text = game.sync(timeout=60)
    for _ in range(steps):
        _, items = stress.parse_screen(text)
        key = pick(items, rng)
        if key is None:
            break
        game.send(key)
        text = game.sync(timeout=60)
    code = game.finish(timeout=60)
    if code != 0:
        raise SystemExit(f"powercut: the recorded run ended with {code}:\n{game.err.decode(errors='replace')[-2000:]}")


# Captions that lead on into the game rather than round its menus.
ONWARD = ("闇へ", "次へ", "はじめる", "はい", "閉じる", "ロード", "スタート")


def pick(items, rng):
    """A choice that plays on: the choice buttons and the ways onward first, never the
    way out of the game, rarely deleting the character."""
    keys = [k for k in items if stress.QUIT not in items[k] and items[k] != stress.DELETE
            and not items[k].startswith(stress.LANGUAGE)]
    if not keys:
        return None
    weights = [12 if k.isdigit() else 6 if items[k] in ONWARD else 1 for k in keys]
    return rng.choices(keys, weights)[0]


# ------------------------------------------------------------------ the file system model


class Inode:
    __slots__ = ("dir", "live", "durable", "pending")

    def __init__(self, is_dir, content):
        self.dir = is_dir
        self.live = content          # bytearray, or {name: inode number}
        self.durable = (dict(content) if is_dir else bytes(content))
        self.pending = []            # op numbers not yet durable, in order


class Op:
    __slots__ = ("n", "ino", "kind", "a", "b")

    def __init__(self, n, ino, kind, a, b):
        self.n, self.ino, self.kind, self.a, self.b = n, ino, kind, a, b


def apply_op(content, op, torn=None):
    """Applies op to a file's bytes (bytearray) or a folder's entries (dict)."""
    if op.kind == "write":
        data = op.b
        if torn == "512 B":
            data = data[:SECTOR]
        elif torn == "one 4 KiB part":
            data = data[:PAGE - (op.a % PAGE)]
        elif torn == "zero-filled append":
            # The file grew, but its new bytes never came: what it held before stays.
            old = bytes(content[op.a:op.a + len(data)])
            data = old + bytes(len(data) - len(old))
        end = op.a + len(data)
        if len(content) < op.a:
            content.extend(bytes(op.a - len(content)))
        content[op.a:end] = data
    elif op.kind == "trunc":
        del content[op.a:]
        if len(content) < op.a:
            content.extend(bytes(op.a - len(content)))
    elif op.kind == "link":
        content[op.a] = op.b
    elif op.kind == "unlink":
        content.pop(op.a, None)
    elif op.kind == "rename":  # within one folder: atomic
        old, new = op.a
        if old in content:
            content[new] = content.pop(old)


class Model:
    """Replays recorded calls over inodes; builds crash states."""

    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.inodes = {}
        self.ops = []
        self.next_ino = 1
        self.root_ino = self.scan(self.root)
        self.fds = {}     # fd -> inode number (files and folders under the root)
        self.offsets = {}
        self.out = bytearray()
        self.out_marks = []  # (op count when written, bytes of output so far)

    def scan(self, path):
        """The folder as it stands before the runs: durable."""
        if os.path.isdir(path):
            entries = {}
            for name in sorted(os.listdir(path)):
                entries[name] = self.scan(os.path.join(path, name))
            return self.new_inode(True, entries)
        with open(path, "rb") as f:
            return self.new_inode(False, bytearray(f.read()))

    def new_inode(self, is_dir, content):
        n = self.next_ino
        self.next_ino += 1
        self.inodes[n] = Inode(is_dir, content)
        return n

    def lookup(self, path):
        """(parent inode, name, inode or None) of a path under the root, or None."""
        path = os.path.normpath(path if isinstance(path, str) else path.decode("utf-8", "surrogateescape"))
        if path != self.root and not path.startswith(self.root + "/"):
            return None
        parts = [p for p in path[len(self.root):].split("/") if p]
        if not parts:
            return (None, None, self.root_ino)
        ino = self.root_ino
        for p in parts[:-1]:
            node = self.inodes[ino]
            if not node.dir or p not in node.live:
                return None
            ino = node.live[p]
        parent = self.inodes[ino]
        return (ino, parts[-1], parent.live.get(parts[-1]) if parent.dir else None)

    def add(self, ino, kind, a, b=None):
        op = Op(len(self.ops), ino, kind, a, b)
        self.ops.append(op)
        node = self.inodes[ino]
        apply_op(node.live, op)
        node.pending.append(op.n)
        return op

    def sync(self, ino):
        node = self.inodes[ino]
        content = dict(node.durable) if node.dir else bytearray(node.durable)
        for n in node.pending:
            apply_op(content, self.ops[n])
        node.durable = content if node.dir else bytes(content)
        node.pending = []
        op = Op(len(self.ops), ino, "sync", None, None)
        self.ops.append(op)
        return op

    def feed(self, calls):
        """Replays one run's calls; yields each op as it is added."""
        for name, args, result in calls:
            if name in ("open", "openat", "creat"):
                if name == "openat":
                    if args[0] != "AT_FDCWD" and not isinstance(args[1], bytes):
                        continue
                    path, flags = args[1], args[2]
                elif name == "open":
                    path, flags = args[0], args[1]
                else:
                    path, flags = args[0], "O_CREAT|O_WRONLY|O_TRUNC"
                if not isinstance(path, bytes):
                    continue
                found = self.lookup(path)
                if found is None:
                    self.fds.pop(result, None)
                    continue
                parent, leaf, ino = found
                if ino is None:
                    if "O_CREAT" not in flags:
                        continue
                    ino = self.new_inode(False, bytearray())
                    yield self.add(parent, "link", leaf, ino)
                elif "O_TRUNC" in flags and not self.inodes[ino].dir and len(self.inodes[ino].live):
                    yield self.add(ino, "trunc", 0)
                self.fds[result] = ino
                self.offsets[result] = 0
            elif name in ("mkdir", "mkdirat"):
                path = args[0] if name == "mkdir" else args[1]
                found = self.lookup(path)
                if found and found[2] is None:
                    yield self.add(found[0], "link", found[1], self.new_inode(True, {}))
            elif name in ("unlink", "unlinkat", "rmdir"):
                path = args[0] if name in ("unlink", "rmdir") else args[1]
                found = self.lookup(path)
                if found and found[2] is not None:
                    yield self.add(found[0], "unlink", found[1])
            elif name in ("rename", "renameat", "renameat2"):
                old, new = (args[0], args[1]) if name == "rename" else (args[1], args[3])
                a, b = self.lookup(old), self.lookup(new)
                if not a or not b or a[2] is None:
                    continue
                if a[0] == b[0]:
                    yield self.add(a[0], "rename", (a[1], b[1]))
                else:  # across folders: two separate changes, each durable on its own
                    yield self.add(b[0], "link", b[1], a[2])
                    yield self.add(a[0], "unlink", a[1])
            elif name in ("write", "pwrite64", "writev", "pwritev"):
                fd = int(args[0])
                if fd in (1, 2) and name == "write":
                    if fd == 1:
                        self.out += args[1][:result]
                        self.out_marks.append((len(self.ops), len(self.out)))
                        # The player sees an answer: the moment a cut costs the most.
                        yield Op(len(self.ops) - 1, None, "answer point", None, None)
                    continue
                if fd not in self.fds:
                    continue
                if name in ("writev", "pwritev"):
                    data = b"".join(x for x in args if isinstance(x, bytes))[:result]
                else:
                    data = args[1][:result]
                if name in ("pwrite64", "pwritev"):
                    off = int(args[-1])
                else:
                    off = self.offsets.get(fd, 0)
                    self.offsets[fd] = off + result
                yield self.add(self.fds[fd], "write", off, data)
            elif name == "ftruncate":
                fd = int(args[0])
                if fd in self.fds:
                    yield self.add(self.fds[fd], "trunc", int(args[1]))
            elif name in SYNC_CALLS:
                fd = int(args[0])
                if fd in self.fds:
                    # A cut during the sync: what it makes durable may not be yet.
                    yield Op(len(self.ops) - 1, self.fds[fd], "sync point", None, None)
                    yield self.sync(self.fds[fd])
            elif name == "lseek":
                fd = int(args[0])
                if fd in self.fds:
                    self.offsets[fd] = result
            elif name == "close":
                self.fds.pop(int(args[0]), None)
            elif name in ("dup", "dup2", "dup3") or (name == "fcntl" and "F_DUPFD" in args[1]):
                fd = int(args[0])
                if fd in self.fds:
                    self.fds[result] = self.fds[fd]
                    self.offsets[result] = self.offsets.get(fd, 0)

    def pending_ops(self):
        return sorted(n for node in self.inodes.values() for n in node.pending)

    def state(self, keep, torn=None):
        """The files under the root when only the pending ops in keep (a set) survive;
        torn = (op number, how) tears that write. {relative path: bytes}, folders as None."""
        contents = {}
        for ino, node in self.inodes.items():
            if not node.pending:
                contents[ino] = node.durable
                continue
            c = dict(node.durable) if node.dir else bytearray(node.durable)
            for n in node.pending:
                if n in keep:
                    apply_op(c, self.ops[n], torn[1] if torn and torn[0] == n else None)
            contents[ino] = c
        files = {}

        def walk(ino, rel, seen):
            if ino in seen:
                return
            c = contents[ino]
            if isinstance(c, dict):
                files[rel] = None
                for name, child in c.items():
                    walk(child, rel + "/" + name if rel else name, seen | {ino})
            else:
                files[rel] = bytes(c)

        walk(self.root_ino, "", frozenset())
        return files


# ------------------------------------------------------------------ checking one state


def fingerprint(files):
    h = hashlib.sha256()
    for rel in sorted(files):
        h.update(rel.encode() + b"\0")
        h.update(b"D" if files[rel] is None else hashlib.sha256(files[rel]).digest())
    return h.hexdigest()


def materialize(files, where):
    os.makedirs(where, exist_ok=True)
    for rel in sorted(files):
        path = os.path.join(where, rel) if rel else where
        if files[rel] is None:
            os.makedirs(path, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(files[rel])


def dump_store(folder):
    """(integrity verdict, the store's rows as one value); no save reads as an empty one."""
    path = os.path.join(folder, SAVE)
    if not os.path.isfile(path):
        return "ok", ((), (), ())
    con = sqlite3.connect(path, timeout=5)
    try:
        verdict = "\n".join(r[0] for r in con.execute("PRAGMA integrity_check"))
        names = {r[0] for r in con.execute("SELECT name FROM sqlite_master WHERE type = 'table'")}
        rows = []
        for table in DATA_TABLES:
            if table not in names:
                rows.append(())
                continue
            order = "key" if table == "prefs" else "seq"
            rows.append(tuple(con.execute(f"SELECT * FROM {table} ORDER BY {order}").fetchall()))
    finally:
        con.close()
    return verdict, tuple(rows)


def check_state(job):
    """Runs in a worker: integrity and store of the state, then the game restarted on it."""
    files, data_rel, binary, scratch, damaged = job
    where = tempfile.mkdtemp(dir=scratch)
    try:
        probe = os.path.join(where, "probe")
        materialize(files, probe)
        data = os.path.join(probe, data_rel)
        save = files.get(os.path.join(data_rel, SAVE))
        if damaged is not None and save == damaged:
            # The damaged save not moved aside yet: the game will, and start afresh.
            os.remove(os.path.join(data, SAVE))
        try:
            verdict, rows = dump_store(data)
        except sqlite3.Error as e:
            verdict, rows = f"unreadable: {e}", None
        problems = []
        if damaged is not None:
            if not any(b == damaged for b in files.values()):
                problems.append("the damaged save is gone (neither in place nor moved aside)")
        game = os.path.join(where, "game")
        materialize(files, game)
        gdata = os.path.join(game, data_rel)
        before = set(os.listdir(gdata)) if os.path.isdir(gdata) else set()
        r = subprocess.run([binary, "--tty", "--mute", "--seed", "1", "--data-dir", gdata], input=b"1\n",
                           capture_output=True, timeout=60)
        out = r.stdout.decode("utf-8", "replace")
        err = r.stderr.decode("utf-8", "replace")
        if r.returncode != 0:
            problems.append(f"the game exited {r.returncode}: {err.strip()[-300:]}")
        elif stress.RULE not in out:
            problems.append("the game showed no screen")
        moved = sorted(n for n in set(os.listdir(gdata)) - before if ".corrupt-" in n) if os.path.isdir(gdata) else []
        if moved and verdict == "ok" and save is not None and save != damaged:
            problems.append(f"a sound save was moved aside: {moved}; {err.strip()[-200:]}")
        return verdict, rows, out, problems
    finally:
        shutil.rmtree(where, ignore_errors=True)


def resume_problem(out, rows):
    """The title offers what the store says, and a run resumes on the screen it describes."""
    prefs = {k: v for k, _, v in rows[0]}
    first = out.find(stress.RULE + "\n")
    second = out.find(stress.RULE + "\n", first + 1)
    title = stress.parse_screen(out[: second] if second > 0 else out)
    if title is None:
        return "no title screen"
    running = bool(prefs.get("isContinue"))
    want = stress.LOAD if running else stress.START
    if title[1].get("1") != want:
        return f"the title offers {title[1].get('1')!r}, the store says {want!r}"
    if not running:
        return None
    resumed = stress.parse_screen(out)
    if resumed is None or second < 0:
        return "no screen after loading"
    if not prefs.get(FIRST_HELP_SEEN):
        # A run left with the first-time help open shows the help again, over its screen.
        return None if HELP_PAGE.search(out[second:]) else "the first-time help is not shown again"
    text, items = stress.described_screen(prefs)
    shown_text = resumed[0][0] if resumed[0] else []
    if text and shown_text[: len(text)] != text:
        return f"resumed text {shown_text} is not the stored {text}"
    shown = stress.shown_buttons(resumed[1])
    if shown != items:
        return f"resumed buttons {shown} are not the stored {items}"
    return None


# ------------------------------------------------------------------ scenarios


def screens_answered(out):
    """For each answer the run printed: the screen then on show (a line that named
    nothing leaves the one before), and whether it answered a press (not the harness's
    line that only waits for the screen)."""
    text = bytes(out).decode("utf-8", "replace")
    starts = [0] + [m.start() for m in re.finditer(r"(?m)^> ", text)] + [len(text)]
    shown, last = [], None
    for a, b in zip(starts, starts[1:]):
        last = stress.parse_screen(text[a:b]) or last
        shown.append((last, a > 0 and not text.startswith("> ~sync~", a)))
    return shown


def answers_printed(out_marks, out):
    """For each answer the run printed (its first screen, then one per line typed), the
    op count at which the last of it had been written."""
    text = bytes(out)
    ends = [m.start() for m in re.finditer(rb"(?m)^> ", text)] + [len(text)]
    done = []
    for end in ends:
        done.append(next((ops for ops, printed in out_marks if printed >= end), out_marks[-1][0]))
    return done


class Scenario:
    def __init__(self, name, data_rel, runs, make=None):
        self.name, self.data_rel, self.runs, self.make = name, data_rel, runs, make


def scenarios(long_run):
    presses = 500 if long_run else 90
    sets = [
        # The data folder and two of its parents are made by the first start.
        Scenario("first start, no data folder", "home/.local/share/kurogiri", [(11, presses), (12, presses // 2)],
                 make="home"),
        Scenario("data folder there", "data", [(21, presses), (22, presses // 2)], make="data"),
        Scenario("damaged save moved aside", "data", [(31, presses // 2), (32, presses // 4)], make="damaged"),
    ]
    if long_run:
        sets.append(Scenario("data folder there, many runs", "data", [(40 + i, presses) for i in range(6)], make="data"))
    return sets


def variants_at_sync(model, pending, rng, subsets):
    """The crash states a sync point adds beside everything up to it."""
    everything = set(pending)
    out = [("only what was synced", set(), None)]
    for _ in range(subsets):
        out.append(("a random subset", {n for n in pending if rng.random() < 0.5}, None))
    writes = [n for n in pending if model.ops[n].kind == "write"]
    if writes:
        for how in TORN_SIZES:
            out.append((f"a torn last write ({how})", everything, (writes[-1], how)))
    folder_ops = {n for n in pending if model.ops[n].kind in ("link", "unlink", "rename")}
    if folder_ops:
        out.append(("folder operations lost", everything - folder_ops, None))
    return out


def check_scenario(args, sc, work, scratch, rng, pool, log):
    root = os.path.join(work, "root")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    damaged = None
    if sc.make == "home":
        os.makedirs(os.path.join(root, "home"))
    else:
        os.makedirs(os.path.join(root, sc.data_rel))
    if sc.make == "damaged":
        damaged = bytes(rng.randrange(256) for _ in range(8192))
        with open(os.path.join(root, sc.data_rel, SAVE), "wb") as f:
            f.write(damaged)
    model = Model(root)
    data_dir = os.path.join(root, sc.data_rel)
    counts = collections.Counter(scenarios=1)
    sub_rng = random.Random(f"{args.seed}-{sc.name}-subsets")
    subsets = RANDOM_SUBSETS * (2 if args.long else 1)
    jobs = {}      # fingerprint -> future
    states = []    # (op count, kind, fingerprint)
    live = []      # per op count: fingerprint of everything up to it
    answered = []  # per op count: the answers printed by then, over all runs
    screens = []   # per answer printed: the screen then on show

    def submit(files):
        fp = fingerprint(files)
        if fp not in jobs:
            jobs[fp] = pool.submit(check_state, (files, sc.data_rel, args.bin, scratch, damaged))
        return fp

    initial = submit(model.state(set()))
    before = 0
    t = time.monotonic()
    for i, (seed, presses) in enumerate(sc.runs):
        trace = os.path.join(work, f"trace-{i}")
        record(args.bin, data_dir, seed, presses, random.Random(f"{args.seed}-{sc.name}-{i}"), trace, args.preload)
        model.out = bytearray()
        model.out_marks = []
        first = len(model.ops)
        for op in model.feed(read_trace(trace)):
            pending = model.pending_ops()
            everything = set(pending)
            if op.kind in ("sync point", "answer point"):
                # Everything up to it is the state of the op before; the rest are new.
                seen = {frozenset(everything)}
                for kind, keep, torn in variants_at_sync(model, pending, sub_rng, subsets):
                    if torn is None and frozenset(keep) in seen:
                        continue
                    seen.add(frozenset(keep))
                    states.append((op.n, kind, submit(model.state(keep, torn))))
                continue
            fp = submit(model.state(everything))
            live.append(fp)
            states.append((op.n, "everything up to a sync" if op.kind == "sync" else "a prefix", fp))
        done = answers_printed(model.out_marks, model.out) if model.out_marks else []
        # A crash just after op c comes after every answer written before op c + 1.
        for c in range(first, len(model.ops)):
            answered.append(before + sum(1 for d in done if d <= c + 1))
        before += len(done)
        screens += screens_answered(model.out)[: len(done)]
        counts["lines"] += len(re.findall(rb"(?m)^> (?!~sync~)", bytes(model.out)))
        if not args.work:
            os.remove(trace)
    counts["ops"] += len(model.ops)
    counts["record seconds"] += time.monotonic() - t
    counts["states"] += len(states)
    return judge(sc, states, live, answered, screens, jobs, initial, counts, log)


def same_screen(out, shown):
    """A restart on the store of an answered line resumes on that line's adventure screen
    with its numbered buttons. (Its text box is the store's: a few answers show a line
    they do not keep, which a restart after a kill shows the same way.)"""
    if not shown or not any(k.isdigit() for k in shown[1]):
        return None  # a title, a dialog or a page of its own: the store does not keep those
    second = out.find(stress.RULE + "\n", out.find(stress.RULE + "\n") + 1)
    resumed = stress.parse_screen(out[second:]) if second > 0 else None
    if resumed is None:
        return "no screen after loading"
    digits = lambda items: {k: v for k, v in items.items() if k.isdigit()}
    if digits(resumed[1]) != digits(shown[1]):
        return f"the restart offers {digits(resumed[1])}, the line showed {digits(shown[1])}"
    return None


def judge(sc, states, live, answered, screens, jobs, initial, counts, log):
    results = {fp: f.result() for fp, f in jobs.items()}
    counts["distinct"] += len(results)
    failures = []
    live_rows = [results[fp][1] for fp in live]
    ack_at = {}  # answers printed -> the first op count after which that many were
    for c, n in enumerate(answered):
        ack_at.setdefault(n, c)
    resumed = {}
    for c, kind, fp in states:
        verdict, rows, out, problems = results[fp]
        presses = sum(1 for _, press in screens[: answered[c]] if press)
        where = f"[{sc.name}] after op {c} ({presses} presses answered), {kind}"
        if verdict != "ok":
            counts["failing integrity"] += 1
            failures.append(f"{where}: integrity_check: {verdict[:200]}")
            continue
        if problems:
            counts["failing game"] += 1
            failures.append(f"{where}: " + "; ".join(problems))
            continue
        start = ack_at.get(answered[c], 0)
        window = {live_rows[m] for m in range(start, c + 1)}
        if answered[c] <= 1:
            window.add(results[initial][1])
        if rows not in window:
            older = [m for m in range(0, start) if live_rows[m] == rows]
            if older or rows == results[initial][1]:
                counts["failing lost presses"] += 1
                lost = sum(1 for _, press in screens[answered[older[-1]] if older else 0 : answered[c]] if press)
                failures.append(f"{where}: the store went back {lost} answered presses")
            else:
                counts["failing unknown"] += 1
                failures.append(f"{where}: the store holds a state the game was never in")
            continue
        if fp not in resumed:
            resumed[fp] = resume_problem(out, rows)
            prefs = {k: v for k, _, v in rows[0]}
            at_answer = answered[c] > 0 and rows == live_rows[start]
            # (A battle resumes on the text it keeps for that, not on the turn's last line.)
            if (not resumed[fp] and at_answer and prefs.get("isContinue") and prefs.get(FIRST_HELP_SEEN)
                    and not prefs.get("isBattle")):
                resumed[fp] = same_screen(out, screens[answered[c] - 1][0])
        if resumed[fp]:
            counts["failing game"] += 1
            failures.append(f"{where}: {resumed[fp]}")
    # What the recorded play went through, read from the store as it changed.
    before = {}
    for rows in [results[initial][1]] + live_rows:
        if rows is None:
            continue
        prefs = {k: v for k, _, v in rows[0]}
        now = {"battle": bool(prefs.get("isBattle")), "run": bool(prefs.get("isContinue")), "ended": len(rows[1])}
        if before:
            counts["battles"] += now["battle"] and not before["battle"]
            counts["new runs"] += now["run"] and not before["run"]
            counts["runs ended"] += max(0, now["ended"] - before["ended"])
        before = now
    log(f"powercut: {sc.name}: {counts['lines']} lines, {len(live)} file operations, {len(states)} crash states "
        f"({len(results)} distinct), {len(failures)} failing")
    return failures, counts


def run(args, log=print):
    """Every scenario; returns (summary, [failures], seconds, counts)."""
    t = time.monotonic()
    work = args.work or tempfile.mkdtemp(prefix="kurogiri-powercut-")
    os.makedirs(work, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="kurogiri-powercut-", dir=args.scratch or ("/dev/shm" if os.path.isdir("/dev/shm") else None))
    rng = random.Random(args.seed)
    failures = []
    totals = collections.Counter()
    try:
        with concurrent.futures.ProcessPoolExecutor(args.workers) as pool:
            for sc in scenarios(args.long):
                if args.only and args.only not in sc.name:
                    continue
                fails, counts = check_scenario(args, sc, work, scratch, rng, pool, log)
                failures += fails
                totals.update(counts)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
        if not args.work:
            shutil.rmtree(work, ignore_errors=True)
    summary = (f"{totals['states']} crash states ({totals['distinct']} distinct) of {totals['lines']} lines, "
               f"{totals['new runs']} new runs, {totals['battles']} battles, {totals['runs ended']} runs ended")
    kinds = {k[len("failing "):]: v for k, v in totals.items() if k.startswith("failing ")}
    if kinds:
        summary += " — failing: " + ", ".join(f"{v} {k}" for k, v in sorted(kinds.items()))
    return summary, failures, time.monotonic() - t, totals


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", default="build/debug/platform/kurogiri", help="the game to record and restart")
    p.add_argument("--long", action="store_true", help="the long run (at least 50,000 states)")
    p.add_argument("--seed", type=int, default=1, help="seed of every random choice")
    p.add_argument("--workers", type=int, default=4)
    p.add_argument("--work", default=None, help="keep traces and the failing folders here")
    p.add_argument("--scratch", default=None, help="where states are written to be checked (default /dev/shm)")
    p.add_argument("--only", default=None, help="only the scenarios whose name holds this")
    p.add_argument("--nosync", default=None, metavar="SHIM:WHAT",
                   help="record with the sync-dropping shim (WHAT: all or folders), to check the checker")
    args = p.parse_args()
    args.preload = tuple(args.nosync.split(":", 1)) if args.nosync else None
    summary, failures, seconds, _ = run(args)
    for f in failures[:40]:
        print("FAIL", f)
    print(f"powercut: {summary}; {len(failures)} failing; {seconds:.1f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

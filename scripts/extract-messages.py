#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Extracts every Japanese string literal of the game into po/kurogiri.pot.

The front ends translate at the presentation layer by the Japanese text itself, so the
catalogue's msgids are the literals exactly as the code holds them: adjacent literals
joined, escapes decoded, "^" line breaks kept. A literal with printf directives is a
pattern and is flagged c-format. A text passed with a constant named k...Context (defined
anywhere in the tree as a string) is entered under that msgctxt. The folders are walked,
so a moved or new source file is picked up without an edit here.

  scripts/extract-messages.py            write po/kurogiri.pot and merge it into every po/*.po
  scripts/extract-messages.py --check    fail if the pot on disk misses a text of the code or
                                         holds one the code no longer has, or if a catalogue
                                         in po/ does not cover it
"""

import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_FOLDERS = ("game", "platform")
SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc", ".inc")
POT = os.path.join("po", "kurogiri.pot")

# Kana, CJK ideographs and punctuation, full-width forms: a literal holding any of them
# is a text a player may see in the Japanese edition.
JAPANESE = re.compile("[\u3000-\u303f\u3040-\u30ff\u31f0-\u31ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef]")
# printf conversions as the game's formatText and the C library take them.
PRINTF = re.compile(r"%(?:\d+\$)?[-+ #0']*(?:\*|\d+)?(?:\.(?:\*|\d+))?(?:hh|h|ll|l|z|j|t|L)?[diouxXeEfFgGaAcspn%]")

HEADER = """\
# Kurogiri's texts, extracted from the game's code by scripts/extract-messages.py.
# Do not edit by hand: run the script after changing a text in the code.
msgid ""
msgstr ""
"Project-Id-Version: kurogiri\\n"
"Report-Msgid-Bugs-To: \\n"
"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n"
"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n"
"Language-Team: LANGUAGE <LL@li.org>\\n"
"Language: \\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"""


class Literal:
    def __init__(self, text, path, line, before=""):
        self.text = text
        self.path = path
        self.line = line
        self.before = before  # the code on its line up to the literal, for the translators' notes
        self.after = ""  # the code right after it, where a context may be named


_SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
                   "\\": "\\", "'": "'", '"': '"', "?": "?"}


def decode_escapes(body):
    """The run-time text of an ordinary literal's body (UTF-8 source, C++ escapes)."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        e = body[i + 1]
        if e in _SIMPLE_ESCAPES:
            out += _SIMPLE_ESCAPES[e].encode("utf-8")
            i += 2
        elif e == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif e in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        elif e in "uU":
            n = 4 if e == "u" else 8
            out += chr(int(body[i + 2:i + 2 + n], 16)).encode("utf-8")
            i += 2 + n
        else:
            raise ValueError("unknown escape \\" + e)
    return out.decode("utf-8", errors="replace")


_PREFIX = re.compile(r'(?:u8|u|U|L)?R?"')


def _identifier_char(c):
    return c.isalnum() or c == "_"


def literals_of(source, path):
    """Every string literal of a C++ source, adjacent literals joined into one."""
    found = []
    i, n, line = 0, len(source), 1
    pending = None  # the literal being joined with the ones right after it

    def flush():
        nonlocal pending
        if pending is not None:
            found.append(pending)
            pending = None

    while i < n:
        c = source[i]
        if c == "\n":
            line += 1
            i += 1
        elif c.isspace():
            i += 1
        elif source.startswith("//", i):
            j = source.find("\n", i)
            i = n if j < 0 else j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += source.count("\n", i, j)
            i = j
        elif (m := _PREFIX.match(source, i)) and (m.group(0) == '"' or i == 0 or not _identifier_char(source[i - 1])):
            # Whitespace and comments between two literals keep the first one open.
            start, start_line = i, line
            j = m.end()
            if m.group(0).endswith('R"'):
                open_paren = source.index("(", j)
                delimiter = ")" + source[j:open_paren] + '"'
                close = source.index(delimiter, open_paren + 1)
                text = source[open_paren + 1:close]
                end = close + len(delimiter)
            else:
                k = j
                while source[k] != '"':
                    if source[k] == "\n":
                        raise ValueError(f"{path}:{line}: unterminated string literal")
                    k += 2 if source[k] == "\\" else 1
                text = decode_escapes(source[j:k])
                end = k + 1
            line += source.count("\n", i, end)
            i = end
            if pending is None:
                pending = Literal(text, path, start_line, source[source.rfind("\n", 0, start) + 1:start])
            else:
                pending.text += text
            pending.after = source[end:end + 200]
        else:
            flush()
            if c == "'" and i > 0 and _identifier_char(source[i - 1]) and \
                    not re.search(r"(?:^|\W)(?:u8|u|U|L)$", source[max(0, i - 3):i]):
                i += 1  # a digit separator (1'000)
            elif c == "'":
                j = i + 1
                while j < n and source[j] != "'":
                    j += 2 if source[j] == "\\" else 1
                i = j + 1
            else:
                i += 1
    flush()
    return found


def source_files(root):
    for folder in SOURCE_FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    full = os.path.join(dirpath, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/"), full


# Notes for translators, from where a text stands in the code: the first that applies.
NOTES = (
    (lambda lit: re.search(r"\blog\($", lit.before.rstrip()),
     "A diagnostic line (--verbose), never shown in play."),
    (lambda lit: re.search(r"game/state/\w*Tables?\.cpp$", lit.path),
     "A name from the content tables: it is also put into sentences, so translate it as a noun."),
    (lambda lit: re.search(r"\{\s*\d+\s*,\s*$", lit.before),
     "A choice button's caption: about 14 characters at most."),
    (lambda lit: "^" in lit.text,
     "A text-box text: \"^\" breaks the line; keep every break, about 36 characters a line."),
)


# A context is named by a constant "k...Context" passed right after the text; the code
# asks for one only where a Japanese text needs two translations.
CONTEXT_DEFINITION = re.compile(r'\b(k\w*Context)\s*=\s*"([^"]*)"')
CONTEXT_USE = re.compile(r"\s*,\s*(?:\w+::)*(k\w*Context)\b")
# The same through a constant holding the text: text(kSeparator, kSeparatorContext).
CONSTANT_WITH_CONTEXT = re.compile(r"\b(k\w+)\s*,\s*(?:\w+::)*(k\w*Context)\b")


class Message:
    def __init__(self, msgid, context=""):
        self.msgid = msgid
        self.context = context
        self.references = []
        self.notes = []

    def note(self, lit):
        for applies, note in NOTES:
            if applies(lit):
                if note not in self.notes:
                    self.notes.append(note)
                return

    @property
    def c_format(self):
        return PRINTF.search(self.msgid) is not None


def extract(root=ROOT):
    """The catalogue's messages in order of first appearance, keyed by (context, msgid)."""
    sources = []
    for rel, full in source_files(root):
        with open(full, encoding="utf-8") as f:
            sources.append((rel, f.read()))
    contexts = {name: value for _, source in sources for name, value in CONTEXT_DEFINITION.findall(source)}
    messages = {}
    for rel, source in sources:
        for lit in literals_of(source, rel):
            if not JAPANESE.search(lit.text):
                continue
            use = CONTEXT_USE.match(lit.after)
            context = contexts.get(use.group(1), "") if use else ""
            msg = messages.setdefault((context, lit.text), Message(lit.text, context))
            ref = f"{lit.path}:{lit.line}"
            if ref not in msg.references:
                msg.references.append(ref)
            msg.note(lit)
        for use in CONSTANT_WITH_CONTEXT.finditer(source):
            if use.group(2) not in contexts:
                continue
            definition = re.search(r'\b%s\s*=\s*"((?:[^"\\\n]|\\.)*)"\s*;' % re.escape(use.group(1)), source)
            if definition is None or not JAPANESE.search(text := decode_escapes(definition.group(1))):
                continue
            context = contexts[use.group(2)]
            msg = messages.setdefault((context, text), Message(text, context))
            ref = f"{rel}:{source.count(chr(10), 0, use.start()) + 1}"
            if ref not in msg.references:
                msg.references.append(ref)
    return messages


def po_quote(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t").replace("\r", "\\r")
    parts = escaped.split("\n")
    if len(parts) == 1:
        return f'"{escaped}"'
    pieces = [p + "\\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
    return '""\n' + "\n".join(f'"{p}"' for p in pieces)


def render_pot(messages):
    out = [HEADER]
    for msg in messages.values():
        out.append("")
        out.extend("#. " + note for note in msg.notes)
        refs = msg.references
        for k in range(0, len(refs), 4):
            out.append("#: " + " ".join(refs[k:k + 4]))
        if msg.c_format:
            out.append("#, c-format")
        if msg.context:
            out.append("msgctxt " + po_quote(msg.context))
        out.append("msgid " + po_quote(msg.msgid))
        out.append('msgstr ""')
    return "\n".join(out) + "\n"


def catalogue_msgids(path):
    """The (context, msgid) pairs of a po or pot file: whether each is translated, fuzzy,
    and its "^" count."""
    entries = {}
    fuzzy, context, msgid, msgstr, field, obsolete = False, "", None, None, None, False

    def done():
        if msgid is not None and not obsolete and msgid != "":
            entries[(context, msgid)] = (msgstr != "", fuzzy, (msgstr or "").count("^"))

    with open(path, encoding="utf-8") as f:
        for raw in f:
            s = raw.rstrip("\n")
            if not s.strip():
                continue
            if s.startswith("#~"):
                # An obsolete entry after a live one ends the live one first.
                if field == "msgstr" and not obsolete:
                    done()
                    fuzzy, context, msgid, msgstr, field = False, "", None, None, None
                obsolete = True
                continue
            if obsolete and field is None:
                obsolete = False  # the obsolete entry is over: a live one begins
            if s.startswith("#"):
                if field == "msgstr":
                    done()
                    fuzzy, context, msgid, msgstr, field, obsolete = False, "", None, None, None, False
                if s.startswith("#,") and "fuzzy" in s:
                    fuzzy = True
                continue
            if s.startswith(("msgctxt", "msgid ")) and field == "msgstr":
                done()
                fuzzy, context, msgid, msgstr, obsolete = False, "", None, None, False
            if s.startswith("msgctxt"):
                field, context = "msgctxt", ""
                s = s[len("msgctxt "):]
            elif s.startswith("msgid "):
                field, msgid = "msgid", ""
                s = s[len("msgid "):]
            elif s.startswith("msgstr"):
                field, msgstr = "msgstr", ""
                s = s.split(" ", 1)[1]
            if s.startswith('"') and field:
                value = decode_escapes(s.strip()[1:-1])
                if field == "msgctxt":
                    context += value
                elif field == "msgid":
                    msgid += value
                else:
                    msgstr += value
    done()
    return entries


def describe(key):
    context, msgid = key
    return f"{msgid!r} (context {context!r})" if context else repr(msgid)


def check(messages, root=ROOT):
    problems = []
    pot_path = os.path.join(root, POT)
    if not os.path.exists(pot_path):
        return [f"{POT} is missing: run scripts/extract-messages.py"]
    pot = catalogue_msgids(pot_path)
    for key, msg in messages.items():
        if key not in pot:
            problems.append(f"{msg.references[0]}: not in {POT}: {describe(key)}")
    for key in pot:
        if key not in messages:
            problems.append(f"{POT} holds a text no longer in the code: {describe(key)}")
    po_folder = os.path.join(root, "po")
    for name in sorted(os.listdir(po_folder)):
        if not name.endswith(".po"):
            continue
        po_path = os.path.join(po_folder, name)
        po = catalogue_msgids(po_path)
        po_lines = {k: v[2] for k, v in po.items()}
        for key in messages:
            msgid = key[1]
            translated, fuzzy, _ = po.get(key, (False, False, 0))
            if key not in po:
                problems.append(f"po/{name}: missing {describe(key)}")
            elif fuzzy:
                problems.append(f"po/{name}: fuzzy {describe(key)}")
            elif not translated:
                problems.append(f"po/{name}: untranslated {describe(key)}")
            elif po_lines[key] != msgid.count("^"):
                # The text box lays a text out by its "^" lines: a speaker's line, a blank line,
                # and at most four lines in all.
                problems.append(f"po/{name}: {po_lines[key] + 1} lines for {msgid.count('^') + 1}: {describe(key)}")
        try:
            result = subprocess.run(["msgfmt", "--check", "-o", os.devnull, po_path], capture_output=True, text=True)
        except FileNotFoundError:
            problems.append("msgfmt not found: install gettext (scripts/setup.sh does)")
            continue
        if result.returncode != 0:
            problems.append(f"po/{name}: msgfmt --check failed:\n{result.stderr.strip()}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="verify the catalogues instead of writing the pot")
    args = parser.parse_args()
    messages = extract()
    if args.check:
        problems = check(messages)
        for p in problems:
            print(p, file=sys.stderr)
        print(f"{len(messages)} texts; {len(problems)} problems")
        return 1 if problems else 0
    with open(os.path.join(ROOT, POT), "w", encoding="utf-8") as f:
        f.write(render_pot(messages))
    print(f"{POT}: {len(messages)} texts")
    # Every catalogue follows the pot: new texts come in untranslated, changed ones fuzzy,
    # with the Japanese they were translated from beside them.
    po_folder = os.path.join(ROOT, "po")
    for name in sorted(os.listdir(po_folder)):
        if name.endswith(".po"):
            try:
                subprocess.run(["msgmerge", "--quiet", "--update", "--backup=none", "--previous",
                                os.path.join(po_folder, name), os.path.join(ROOT, POT)], check=True)
            except FileNotFoundError:
                print("msgmerge not found: install gettext (scripts/setup.sh does)", file=sys.stderr)
                return 1
            print(f"po/{name}: merged")
    return 0


if __name__ == "__main__":
    sys.exit(main())

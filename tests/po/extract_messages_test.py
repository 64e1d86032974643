#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The message extractor: what it reads out of C++ and what its check catches."""

import importlib.util
import os
import shutil
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "extract-messages.py")
spec = importlib.util.spec_from_file_location("extract_messages", SCRIPT)
em = importlib.util.module_from_spec(spec)
spec.loader.exec_module(em)


def texts(source):
    return [(lit.text, lit.line) for lit in em.literals_of(textwrap.dedent(source), "x.cpp")]


class Literals(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("adjacent literals join, across lines and comments",
             '''auto t =
                 "一行目^"  // the first line
                 /* and */ "二行目";''',
             [("一行目^二行目", 2)]),
            ("escapes are decoded to the run-time text",
             r'f("「\"引用\"」\\ \x41\101\u3042\n");',
             [('「"引用"」\\ AAあ\n', 1)]),
            ("raw strings keep everything between the delimiters",
             'auto r = R"kg(文章 "そのまま" \\n)kg";',
             [('文章 "そのまま" \\n', 1)]),
            ("comments and char literals hold no texts",
             '''// "注釈"
                /* "注釈" */ char c = '"'; char d = '\\''; auto s = "本文";''',
             [("本文", 2)]),
            ("a digit separator is not a char literal",
             'int n = 1\'000; auto s = "千";',
             [("千", 1)]),
            ("literals apart are apart; line numbers count raw strings' lines",
             'a("一", 1, "二");\nR"(x\ny)"; b("三");',
             [("一", 1), ("二", 1), ("x\ny", 2), ("三", 3)]),
            ("a prefix is part of the literal, an identifier ending in R is not",
             'u8"甲"; LR"(乙)"; fooR"丙";',
             [("甲", 1), ("乙", 1), ("丙", 1)]),
        ]
        for name, source, want in cases:
            with self.subTest(name):
                self.assertEqual(texts(source), want)

    def test_notes_say_where_a_text_stands(self):
        cases = [
            ("game/places/Inn.cpp", 'g.setButtons({{1, "泊まる", 5}});', "caption"),
            ("game/places/Inn.cpp", 'engine::log("宿");', "diagnostic"),
            ("game/places/Inn.cpp", 'show("一^二");', "text-box"),
            ("game/places/Inn.cpp", 'show("三");', None),
            ("game/state/MonsterTable.cpp", '{"ウルフ", "30"},', "content tables"),
        ]
        for path, source, want in cases:
            with self.subTest(source):
                lit = em.literals_of(source, path)[0]
                msg = em.Message(lit.text)
                msg.note(lit)
                if want is None:
                    self.assertEqual(msg.notes, [])
                else:
                    self.assertEqual(len(msg.notes), 1)
                    self.assertIn(want, msg.notes[0])

    def test_printf_directives_make_a_pattern(self):
        cases = [("【%s】に %d のダメージ！", True), ("%1$s と %2$d", True), ("%%だ", True),
                 ("確率は100%だ", False), ("音量 : ", False), ("%5.2f 秒", True)]
        for text, want in cases:
            with self.subTest(text):
                self.assertEqual(em.Message(text).c_format, want)


class Catalogue(unittest.TestCase):
    """A small tree with its own po/ folder, checked the way ctest checks the real one."""

    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        self.write("game/places/Inn.cpp", 'show("宿だ。^\\"休め\\"");\nlog("ascii only");\n')
        self.write("platform/common/Words.h", 'constexpr auto k = "%d 日目";  // "注釈"\n'
                   'constexpr const char* kOwnNameContext = "own name";\n'
                   'name = find("日本語", Words::kOwnNameContext); other = "日本語";\n'
                   'constexpr const char* kComma = "、";\nauto c = text(kComma, kOwnNameContext);\n')
        self.messages = em.extract(self.root)
        self.write(em.POT, em.render_pot(self.messages))
        self.en = textwrap.dedent('''\
            msgid ""
            msgstr ""
            "Content-Type: text/plain; charset=UTF-8\\n"

            msgid "宿だ。^\\"休め\\""
            msgstr "An inn.^\\"Rest.\\""

            #, c-format
            msgid "%d 日目"
            msgstr "Day %d"

            msgctxt "own name"
            msgid "日本語"
            msgstr "English"

            msgid "日本語"
            msgstr "Japanese"

            msgid "、"
            msgstr ","

            msgctxt "own name"
            msgid "、"
            msgstr ", "
            ''')
        self.write("po/en.po", self.en)

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def problems(self):
        return em.check(em.extract(self.root), self.root)

    def test_walks_every_folder_and_keeps_references(self):
        self.assertEqual(list(self.messages),
                         [("", '宿だ。^"休め"'), ("", "%d 日目"), ("own name", "日本語"), ("", "日本語"), ("", "、"),
                          ("own name", "、")])
        self.assertEqual(self.messages[("own name", "、")].references, ["platform/common/Words.h:5"])
        self.assertEqual(self.messages[("", "%d 日目")].references, ["platform/common/Words.h:1"])
        with open(os.path.join(self.root, em.POT), encoding="utf-8") as f:
            pot = f.read()
        self.assertIn('#: game/places/Inn.cpp:1\nmsgid "宿だ。^\\"休め\\""', pot)
        self.assertIn('#, c-format\nmsgid "%d 日目"', pot)
        self.assertIn('msgctxt "own name"\nmsgid "日本語"', pot)

    def test_complete_catalogue_passes(self):
        if shutil.which("msgfmt") is None:
            self.skipTest("msgfmt not installed")
        self.assertEqual(self.problems(), [])

    def test_obsolete_entries_after_the_last_text_do_not_hide_it(self):
        if shutil.which("msgfmt") is None:
            self.skipTest("msgfmt not installed")
        self.write("po/en.po", self.en + '\n#~ msgid "古い文"\n#~ msgstr "An old text"\n')
        self.assertEqual(self.problems(), [])

    def test_faults_are_reported(self):
        cases = [
            ("a new text in a moved file",
             lambda: self.write("game/text/New.cpp", 'auto s = "新しい文";\n'), "not in po/kurogiri.pot"),
            ("a text gone from the code", lambda: os.remove(os.path.join(self.root, "game/places/Inn.cpp")),
             "no longer in the code"),
            ("a fuzzy translation", lambda: self.write("po/en.po", self.en.replace("#, c-format", "#, fuzzy, c-format")),
             "fuzzy"),
            ("an untranslated text", lambda: self.write("po/en.po", self.en.replace('"Day %d"', '""')), "untranslated"),
            ("a missing translation", lambda: self.write("po/en.po", self.en.split("#, c-format")[0]), "missing"),
            ("a context's translation missing",
             lambda: self.write("po/en.po", self.en.split("msgctxt")[0]), "missing '日本語' (context 'own name')"),
            ("a line break lost", lambda: self.write("po/en.po", self.en.replace("An inn.^", "An inn. ")),
             "1 lines for 2"),
            ("a live entry before obsolete ones, missing its translation",
             lambda: self.write("po/en.po", self.en.replace('msgstr ", "', 'msgstr ""') +
                                '\n#~ msgid "古い"\n#~ msgstr "Old"\n'),
             "untranslated '、' (context 'own name')"),
            ("a placeholder lost", lambda: self.write("po/en.po", self.en.replace('"Day %d"', '"Day"')),
             "msgfmt --check failed"),
        ]
        for name, break_it, expected in cases:
            with self.subTest(name):
                self.setUp()
                if "msgfmt" in expected and shutil.which("msgfmt") is None:
                    continue
                break_it()
                problems = self.problems()
                self.assertTrue(any(expected in p for p in problems), problems)


if __name__ == "__main__":
    unittest.main(verbosity=1)

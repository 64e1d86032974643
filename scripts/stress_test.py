#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks of the stress harness's own judgement: a harness that cannot fail proves nothing."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stress  # noqa: E402

SCREEN = """========================================
一行目
二行目

四行目
----------------------------------------
9  闇の欠片 0
13 / 13  1 日目
----------------------------------------
[1] 罠を調べる
[5] 無理やり解除
[a] 設定
> ~sync~3
その選択肢はない: ~sync~3
"""

SOUND = {"ELX": 5, "KEY": 9, "NHP": 13, "MHP": 13, "LV": 1, "DAY": 1, "MONEY": 0, "rec2": 4}


class Invariants(unittest.TestCase):
    def test_a_sound_save_passes_and_each_broken_invariant_is_named(self):
        self.assertEqual(stress.invariant_errors(SOUND, 4), [])
        cases = [
            ({"ELX": 6}, "ELX"),
            ({"ELX": -1}, "ELX"),
            ({"KEY": 10}, "KEY"),
            ({"NHP": 14}, "NHP"),
            ({"NHP": -1}, "NHP"),
            ({"DAY": 0}, "DAY"),
            ({"MONEY": -1}, "MONEY"),
            ({"rec2": 3}, "rec2"),
        ]
        for change, key in cases:
            errors = stress.invariant_errors({**SOUND, **change}, 4)
            self.assertEqual(len(errors), 1, change)
            self.assertTrue(errors[0].startswith(key), errors)

    def test_the_maximum_life_follows_the_single_precision_rule(self):
        for base, level, life in [(10, 1, 10), (10, 2, 12), (7, 3, 9), (10, 99, 206), (15, 17, 62), (-5, 3, -7)]:
            self.assertEqual(stress.effective_max_life(base, level), life, (base, level))
        self.assertEqual(stress.invariant_errors({**SOUND, "MHP": 15, "LV": 17, "NHP": 63}, 0)[0][:4], "NHP=")


class Screens(unittest.TestCase):
    def test_the_last_screen_keeps_its_blank_lines_and_numbered_captions(self):
        sections, items = stress.parse_screen("old screen\n" + SCREEN)
        self.assertEqual(sections[0], ["一行目", "二行目", "", "四行目"])
        self.assertEqual(items, {"1": "罠を調べる", "5": "無理やり解除", "a": "設定"})

    def test_the_save_describes_the_adventure_or_the_battle_screen(self):
        prefs = {"TextKey_0": "一行目", "TextKey_1": "", "TextKey_2": "", "TextKey_3": "", "Btxt_0": " 罠を調べる ", "Btxt_4": "無理やり解除"}
        self.assertEqual(stress.described_screen(prefs), (["一行目"], {"1": "罠を調べる", "5": "無理やり解除"}))
        battle = {"isBattle": 1, "BT": "a^^c^", "BBtxt_0": "攻撃", "Btxt_0": "not shown in battle"}
        self.assertEqual(stress.described_screen(battle), (["a", "", "c"], {"1": "攻撃"}))

    def test_sanitizer_reports_are_recognised(self):
        for line in ["==1==ERROR: AddressSanitizer: heap-use-after-free", "x.cpp:61:31: runtime error: signed integer overflow",
                     "==1==ERROR: LeakSanitizer: detected memory leaks"]:
            self.assertTrue(stress.SANITIZER.search(line), line)
        self.assertIsNone(stress.SANITIZER.search("kurogiri: progress is not being saved (disk full)"))


if __name__ == "__main__":
    unittest.main()

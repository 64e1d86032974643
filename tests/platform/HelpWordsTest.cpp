// SPDX-License-Identifier: MIT
// The help pages speak of the controls of the front end they are shown in: the
// window's keys, mouse and pad, the terminal's typed commands. Neither names the
// other's.
#include <gtest/gtest.h>

#include <string>

#include "game/text/HelpPages.h"
#include "game/text/PictureText.h"

namespace {

std::string allPages(HelpPages::Controls controls) {
  std::string all;
  for (int n = 1; n <= HelpPages::kPages; ++n)
    for (auto line : HelpPages::page(n, controls).lines) all += std::string(line) + "\n";
  return all;
}

TEST(HelpWords, EachFrontEndReadsItsOwnControls) {
  const std::string window = allPages(HelpPages::Controls::Window);
  const std::string terminal = allPages(HelpPages::Controls::Terminal);
  for (const char* word : {"F1", "F2", "Esc", "H ", "クリック", "パッド", "歯車"})
    EXPECT_NE(window.find(word), std::string::npos) << word;
  for (const char* word : {"[ ]", "back", "history", "status", "help", "「設定」"})
    EXPECT_NE(terminal.find(word), std::string::npos) << word;
  for (const char* word : {"F1", "Esc", "クリック", "パッド", "歯車", "ボタン"})
    EXPECT_EQ(terminal.find(word), std::string::npos) << word;
  for (const char* word : {"back", "history", "status"}) EXPECT_EQ(window.find(word), std::string::npos) << word;
  // The terminal prints the pages it reads off the pictures in its own words.
  const auto printed = PictureText::of("help1.png");
  ASSERT_GT(printed.size(), 2u);
  EXPECT_NE(terminal.find(printed[3]), std::string::npos);
  // The controls list names every command the terminal takes.
  std::string controls;
  for (auto line : HelpPages::terminalControls()) controls += std::string(line) + "\n";
  for (const char* word : {"back", "history", "status", "設定", "help"})
    EXPECT_NE(controls.find(word), std::string::npos) << word;
}

}  // namespace

// SPDX-License-Identifier: MIT
#include "game/text/PictureText.h"

#include <cctype>
#include <utility>

#include "game/text/HelpPages.h"

namespace {

// substr stops at the end of s, so a name shorter than the prefix simply compares unequal.
bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Puts the title in brackets as the first line and the text below it. A page with neither title
// nor lines gives an empty list, which of() relies on.
std::vector<std::string> pageLines(const HelpPage& page) {
  std::vector<std::string> out;
  if (!page.title.empty()) out.push_back("【" + std::string(page.title) + "】");
  for (auto line : page.lines) out.emplace_back(line);
  return out;
}

constexpr std::pair<std::string_view, std::string_view> kIcons[] = {
    {"keppen", "闇の欠片"},
    {"keppen.png", "闇の欠片"},
    {"elixor", "エリクサー"},
    {"key", "魔法の鍵"},
};

}  // namespace

// Takes the first run of digits and ignores what follows: "mob_12.png" skips "mob_", builds 1,
// then 1 * 10 + 2 = 12, and stops at the dot. The casts are needed because isdigit is undefined
// for negative char values.
int PictureText::numberIn(std::string_view name) {
  size_t i = 0;
  while (i < name.size() && !std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
  if (i == name.size()) return -1;
  int n = 0;
  for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) n = n * 10 + (name[i] - '0');
  return n;
}

std::vector<std::string> PictureText::of(std::string_view image) {
  if (image == "caution_char.png") return {kDeleteQuestion, kDeleteWarning};
  if (image == "caution0.png") return {kSoulsShort, kSoulsNeeded, kSoulsAdvice};
  if (image == "CharaBackText") return {kCreationTitle};
  if (image == "titlelogo.png") return {kLogo};
  if (starts(image, "CharaMake_")) return pageLines(HelpPages::job(PictureText::numberIn(image)));
  // The panel behind the pages shares the "help" prefix but is no page.
  if (starts(image, "help") && image != "help_base.png") {
    const int n = PictureText::numberIn(image);
    auto lines = pageLines(HelpPages::page(n, HelpPages::Controls::Terminal));
    // The footer goes only on a page that exists: "help3.png" ends with "3 / 7", while a number
    // outside the pages stays empty.
    if (!lines.empty()) lines.push_back(std::to_string(n) + " / " + std::to_string(HelpPages::kPages));
    return lines;
  }
  return {};
}

std::string PictureText::iconWord(std::string_view image) {
  for (const auto& [name, word] : kIcons)
    if (name == image) return std::string(word);
  return "";
}

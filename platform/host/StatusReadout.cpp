// SPDX-License-Identifier: MIT
#include "platform/host/StatusReadout.h"

#include "engine/Label.h"
#include "game/scene/FrameNodes.h"
#include "game/scene/ScreenNotes.h"
#include "platform/common/Translator.h"

namespace {

// Separates the values of a line: a pause when read aloud, not a symbol.
constexpr const char* kSeparator = "、";

// Only the space character is stripped; tabs and line breaks stay.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// What follows "name :" or "name:" in a read-out such as "ATK: 5 + 0".
std::string afterColon(const std::string& s) {
  // The text is cut at the first colon, so "ATK: 5 + 0" gives "5 + 0". Without a colon the whole
  // text is the value.
  const auto colon = s.find(':');
  return trim(colon == std::string::npos ? s : s.substr(colon + 1));
}

// "17 / 28" read as "17/28".
std::string squeeze(const std::string& s) {
  std::string out;
  for (char c : trim(s))
    if (c != ' ') out += c;
  return out;
}

std::string join(const std::vector<std::string>& parts) {
  const std::string separator = Translator::shared().text(kSeparator);
  std::string out;
  for (const auto& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += separator;
    out += p;
  }
  return out;
}

std::string labelled(const char* name, const std::string& value, const char* unit = "") {
  return value.empty() ? std::string() : Translator::shared().text(name) + " " + value + unit;
}

// " 3 日目" reads "3日目"; a translation keeps its own spaces.
std::string dayValue(const std::string& s) { return Translator::shared().japanese() ? squeeze(s) : trim(s); }

using Texts = ReadoutTexts;

// One read-out: the label that shows it (by name, else by tag), how its value is cut
// from the label's text, and where the game's fresh text of it is (none for the life,
// which may show a life on its way).
struct Field {
  const char* name;
  int tag;
  std::string StatusReadout::*slot;
  std::string (*value)(const std::string&);
  std::string Texts::*fresh;
};

const Field kFields[] = {
    {kMoneyName, 0, &StatusReadout::money, trim, &Texts::money},
    {kSoulsName, 0, &StatusReadout::souls, trim, &Texts::souls},
    {kLifeName, 0, &StatusReadout::life, squeeze, nullptr},
    {kDayName, 0, &StatusReadout::day, dayValue, &Texts::day},
    {nullptr, kJobNameTag, &StatusReadout::job, trim, &Texts::job},
    {nullptr, kLevelTag, &StatusReadout::level, afterColon, &Texts::level},
    {nullptr, kAttackTag, &StatusReadout::attack, afterColon, &Texts::attack},
    {nullptr, kDefenceTag, &StatusReadout::defence, afterColon, &Texts::defence},
    {nullptr, kLuckTag, &StatusReadout::luck, afterColon, &Texts::luck},
    {nullptr, kExpTag, &StatusReadout::exp, afterColon, &Texts::exp},
    {nullptr, kWeaponNameTag, &StatusReadout::weapon, trim, &Texts::weapon},
    {nullptr, kArmourNameTag, &StatusReadout::armor, trim, &Texts::armor},
    {nullptr, kElixirCountTag, &StatusReadout::elixirs, afterColon, &Texts::elixirs},
    {nullptr, kKeyCountTag, &StatusReadout::keys, afterColon, &Texts::keys},
};

}  // namespace

void StatusReadout::refresh() {
  const std::optional<Texts> fresh = shown ? freshReadouts(screen) : std::nullopt;
  if (!fresh) return;
  const Texts& t = *fresh;
  // Only what the screen shows: an empty slot stays empty.
  for (const Field& f : kFields)
    if (f.fresh && !(this->*f.slot).empty()) this->*f.slot = f.value(Translator::shared().text(t.*f.fresh));
}

bool StatusReadout::take(const engine::Label& label) {
  // Only the adventure screen's own labels: their parent holds the built frame.
  const engine::Node* parent = label.parent();
  if (!parent || !parent->getChildByTag(kKeyCountTag)) return false;
  const int tag = label.tag();
  const bool caption = tag == kJobCaptionTag || tag == kWeaponCaptionTag || tag == kArmourCaptionTag;
  const Field* field = nullptr;
  for (const Field& f : kFields)
    if (f.name ? label.name() == f.name : tag == f.tag) {
      field = &f;
      break;
    }
  if (!field && !caption) return false;
  shown = true;
  screen = parent;
  // A caption is taken and not read: the names below say it.
  if (field) this->*field->slot = field->value(Translator::shared().text(label.string()));
  return true;
}

// Once shown, there are two lines even if one is empty. The day goes in without a name of its own.
std::vector<std::string> StatusReadout::compact() const {
  if (!shown) return {};
  return {join({labelled("所持金", money, " G"), labelled("生命力", life), day, labelled("Lv", level), job}),
          join({labelled("エリクサー", elixirs), labelled("魔法の鍵", keys), labelled("闇の欠片", souls)})};
}

// The number of lines is fixed at five here, so a group with no values leaves an empty line in its
// place.
std::vector<std::string> StatusReadout::full() const {
  if (!shown) return {};
  return {join({labelled("所持金", money, " G"), labelled("生命力", life), day, labelled("闇の欠片", souls)}),
          join({labelled("Lv", level), labelled("職業", job), labelled("経験値", exp)}),
          join({labelled("攻撃力", attack), labelled("防御力", defence), labelled("運", luck)}),
          join({labelled("武器", weapon), labelled("防具", armor)}),
          join({labelled("エリクサー", elixirs), labelled("魔法の鍵", keys)})};
}

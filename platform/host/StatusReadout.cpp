#include "platform/host/StatusReadout.h"

#include "engine/Label.h"
#include "game/scene/FrameNodes.h"
#include "platform/common/Translator.h"

namespace {

// Separates the values of a line: a pause when read aloud, not a symbol.
constexpr const char* kSeparator = "、";

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// What follows "name :" or "name:" in a read-out such as "ATK: 5 + 0".
std::string afterColon(const std::string& s) {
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

}  // namespace

bool StatusReadout::take(const engine::Label& label) {
  // Only the adventure screen's own labels: their parent holds the built frame.
  const engine::Node* screen = label.parent();
  if (!screen || !screen->getChildByTag(kKeyCountTag)) return false;
  const Translator& tr = Translator::shared();
  const std::string text = tr.text(label.string());
  const std::string& name = label.name();
  std::string* slot = nullptr;
  std::string value;
  if (name == kMoneyName) {
    slot = &money, value = trim(text);
  } else if (name == kSoulsName) {
    slot = &souls, value = trim(text);
  } else if (name == kLifeName) {
    slot = &life, value = squeeze(text);
  } else if (name == kDayName) {
    // " 3 日目" reads "3日目"; a translation keeps its own spaces.
    slot = &day, value = tr.japanese() ? squeeze(text) : trim(text);
  } else {
    switch (label.tag()) {
      case kJobCaptionTag:
      case kWeaponCaptionTag:
      case kArmourCaptionTag:
        shown = true;
        return true;  // the names below say it
      case kJobNameTag: slot = &job, value = trim(text); break;
      case kLevelTag: slot = &level, value = afterColon(text); break;
      case kAttackTag: slot = &attack, value = afterColon(text); break;
      case kDefenceTag: slot = &defence, value = afterColon(text); break;
      case kLuckTag: slot = &luck, value = afterColon(text); break;
      case kExpTag: slot = &exp, value = afterColon(text); break;
      case kWeaponNameTag: slot = &weapon, value = trim(text); break;
      case kArmourNameTag: slot = &armor, value = trim(text); break;
      case kElixirCountTag: slot = &elixirs, value = afterColon(text); break;
      case kKeyCountTag: slot = &keys, value = afterColon(text); break;
      default: return false;
    }
  }
  shown = true;
  *slot = value;
  return true;
}

std::vector<std::string> StatusReadout::compact() const {
  if (!shown) return {};
  return {join({labelled("所持金", money, " G"), labelled("生命力", life), day, labelled("Lv", level), job}),
          join({labelled("エリクサー", elixirs), labelled("魔法の鍵", keys), labelled("闇の欠片", souls)})};
}

std::vector<std::string> StatusReadout::full() const {
  if (!shown) return {};
  return {join({labelled("所持金", money, " G"), labelled("生命力", life), day, labelled("闇の欠片", souls)}),
          join({labelled("Lv", level), labelled("職業", job), labelled("経験値", exp)}),
          join({labelled("攻撃力", attack), labelled("防御力", defence), labelled("運", luck)}),
          join({labelled("武器", weapon), labelled("防具", armor)}),
          join({labelled("エリクサー", elixirs), labelled("魔法の鍵", keys)})};
}

// SPDX-License-Identifier: MIT
#include "platform/common/Plist.h"

#include <cstdlib>

namespace {
// The document's own value has depth 0, so values at depths 0 to 64 are read and one at depth 65
// comes back as kind None. This bounds the recursion of value().
constexpr int kMaxDepth = 64;

// Turns the five named XML entities back into characters. An unknown one, numeric references such
// as "&#10;" included, is copied as written, and so is a '&' with no ';' after it.
std::string unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    const auto semi = s.find(';', i);
    if (semi == std::string_view::npos) {
      out += s[i];
      continue;
    }
    const std::string_view ent = s.substr(i + 1, semi - i - 1);
    if (ent == "lt") out += '<';
    else if (ent == "gt") out += '>';
    else if (ent == "amp") out += '&';
    else if (ent == "quot") out += '"';
    else if (ent == "apos") out += '\'';
    else out += std::string(s.substr(i, semi - i + 1));
    // Lands on the ';' and the loop's ++i steps past it, so replaced text is not scanned again:
    // "&amp;lt;" gives "&lt;".
    i = semi;
  }
  return out;
}
}  // namespace

// Reads in one forward pass: pos_ only advances, and tag_ and selfClosing_ describe the tag read
// last. s_ is a view, so the XML must outlive the parser.
class Plist::Parser {
 public:
  explicit Parser(std::string_view xml) : s_(xml) {}

  // The first tag after <plist> is taken as the root value. Input that ends before that gives a
  // value of kind None.
  Plist document() {
    // Skip the prolog, the doctype and the <plist> element itself.
    for (;;) {
      if (!nextTag()) return {};
      if (tag_ == "plist") break;
    }
    if (!nextTag()) return {};
    return value(0);
  }

 private:
  // Moves to the next element tag; sets tag_ (with a leading '/' for a closing tag)
  // and selfClosing_.
  bool nextTag() {
    for (;;) {
      const auto lt = s_.find('<', pos_);
      if (lt == std::string_view::npos) return false;
      // Comments are tested before the search for '>', because a comment may hold a '>' or whole
      // tags of its own.
      if (s_.compare(lt, 4, "<!--") == 0) {
        const auto end = s_.find("-->", lt);
        if (end == std::string_view::npos) return false;
        pos_ = end + 3;
        continue;
      }
      const auto gt = s_.find('>', lt);
      if (gt == std::string_view::npos) return false;
      std::string_view inner = s_.substr(lt + 1, gt - lt - 1);
      pos_ = gt + 1;
      if (!inner.empty() && (inner[0] == '?' || inner[0] == '!')) continue;
      selfClosing_ = !inner.empty() && inner.back() == '/';
      if (selfClosing_) inner.remove_suffix(1);
      // Drops attributes and stray spaces: <plist version="1.0"> gives "plist", and <true /> gives
      // "true".
      const auto sp = inner.find_first_of(" \t\r\n");
      tag_ = std::string(inner.substr(0, sp));
      return true;
    }
  }

  // Text up to the closing tag of the element just opened.
  std::string text() {
    // A self-closed element has no closing tag, so reading on would swallow the tag of the next
    // element.
    if (selfClosing_) return "";
    const auto lt = s_.find('<', pos_);
    if (lt == std::string_view::npos) return "";
    std::string out = unescape(s_.substr(pos_, lt - pos_));
    pos_ = lt;
    nextTag();  // the closing tag
    return out;
  }

  // Reads the value whose opening tag is tag_.
  Plist value(int depth) {
    Plist v;
    if (depth > kMaxDepth) return v;
    // Copied because text() and the nested value() calls overwrite tag_.
    const std::string tag = tag_;
    if (tag == "dict") {
      v.kind_ = Kind::Dict;
      if (selfClosing_) return v;
      for (;;) {
        // When the input ends early, the members read so far are kept. The same holds for arrays.
        if (!nextTag() || tag_ == "/dict") return v;
        if (tag_ != "key") return v;
        std::string key = text();
        if (!nextTag()) return v;
        // A repeated key keeps its last value.
        v.dict_[key] = value(depth + 1);
      }
    }
    if (tag == "array") {
      v.kind_ = Kind::Array;
      if (selfClosing_) return v;
      for (;;) {
        if (!nextTag() || tag_ == "/array") return v;
        v.array_.push_back(value(depth + 1));
      }
    }
    if (tag == "true" || tag == "false") {
      v.kind_ = Kind::Bool;
      v.bool_ = tag == "true";
      if (!selfClosing_) text();
      return v;
    }
    if (tag == "real" || tag == "integer") {
      v.kind_ = Kind::Number;
      v.text_ = text();
      // Text that is no number gives 0. text_ stays filled as well, so string() returns the number
      // as it was written.
      v.number_ = std::strtod(v.text_.c_str(), nullptr);
      return v;
    }
    if (tag == "string" || tag == "data" || tag == "date") {
      v.kind_ = Kind::String;
      v.text_ = text();
      return v;
    }
    // An unknown element is read up to its next tag and yields kind None.
    if (!selfClosing_) text();
    return v;
  }

  std::string_view s_;
  size_t pos_ = 0;
  std::string tag_;
  bool selfClosing_ = false;
};

Plist Plist::parse(std::string_view xml) { return Parser(xml).document(); }

// A missing key, or a value that is no dictionary, gives one shared empty value that lives as long
// as the program. Chained lookups such as p["a"]["b"] therefore need no check in between.
const Plist& Plist::operator[](const std::string& key) const {
  static const Plist kEmpty;
  auto it = dict_.find(key);
  return it == dict_.end() ? kEmpty : it->second;
}

// A string counts when it begins with a number: "12px" gives 12, while "px" gives nullopt.
std::optional<double> Plist::number() const {
  if (kind_ == Kind::Number) return number_;
  if (kind_ == Kind::String && !text_.empty()) {
    char* end = nullptr;
    const double v = std::strtod(text_.c_str(), &end);
    if (end != text_.c_str()) return v;
  }
  if (kind_ == Kind::Bool) return bool_ ? 1.0 : 0.0;
  return std::nullopt;
}

// Strings go through number(), so "0" is false and "1" is true, but the string "true" holds no
// number and gives the fallback.
bool Plist::boolOr(bool fallback) const {
  if (kind_ == Kind::Bool) return bool_;
  if (auto n = number()) return *n != 0;
  return fallback;
}

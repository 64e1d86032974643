// SPDX-License-Identifier: MIT
// A reader for the XML property lists that particle effects and sprite sheets come
// in: dictionaries, arrays, strings, numbers and booleans. Anything it does not
// understand reads as absent, so a damaged file falls back to the stand-in.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Plist {
 public:
  enum class Kind { None, Dict, Array, String, Number, Bool };

  // Parses the document; a value of kind None when it is not a property list.
  [[nodiscard]] static Plist parse(std::string_view xml);

  [[nodiscard]] Kind kind() const { return kind_; }
  [[nodiscard]] bool isDict() const { return kind_ == Kind::Dict; }
  // Dictionary member, or an empty value.
  [[nodiscard]] const Plist& operator[](const std::string& key) const;
  [[nodiscard]] const std::map<std::string, Plist>& members() const { return dict_; }
  [[nodiscard]] const std::vector<Plist>& elements() const { return array_; }
  // Numbers read from numbers, and from strings that hold one.
  [[nodiscard]] std::optional<double> number() const;
  [[nodiscard]] double numberOr(double fallback) const { return number().value_or(fallback); }
  [[nodiscard]] bool boolOr(bool fallback) const;
  [[nodiscard]] const std::string& string() const { return text_; }

 private:
  class Parser;
  Kind kind_ = Kind::None;
  std::map<std::string, Plist> dict_;
  std::vector<Plist> array_;
  std::string text_;
  double number_ = 0;
  bool bool_ = false;
};

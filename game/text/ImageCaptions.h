// SPDX-License-Identifier: MIT
// Japanese words for the pictures that act as buttons or mark them (a gear, "next",
// a job portrait, a lock), so the terminal can list an image button by name and the
// stand-in art can write the same word on the button it draws.
#pragma once

#include <string>
#include <string_view>

class ImageCaptions {
 public:
  // The caption of a picture or frame name; "" when it has none.
  [[nodiscard]] static std::string forImage(std::string_view image);
  // A button picture that says nothing by itself (a plain frame around other pictures).
  [[nodiscard]] static bool isBlankPlate(std::string_view image);
  // The caption of an image button nothing else names.
  static constexpr const char* kUnnamed = "ボタン";
};

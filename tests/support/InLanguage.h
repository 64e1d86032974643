// SPDX-License-Identifier: MIT
// The shared translator in another language for the length of one test, and back in
// Japanese after it: a catalogue of the test's own, or one the build compiled.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/MessageCatalog.h"
#include "platform/common/Translator.h"
#include "tests/support/MoBytes.h"

struct InLanguage {
  // The test's own messages, as the language "xx".
  explicit InLanguage(const std::vector<MoMessage>& messages) {
    std::string why;
    auto catalog = MessageCatalog::parse(moBytes(messages), why);
    EXPECT_TRUE(catalog) << why;
    if (catalog) Translator::shared().use("xx", std::move(*catalog));
  }
#ifdef KUROGIRI_LOCALE_DIR
  // A language of the build's own catalogues.
  explicit InLanguage(const char* code) {
    std::string why;
    Translator::shared().setCatalogFolders({KUROGIRI_LOCALE_DIR});
    EXPECT_TRUE(Translator::shared().use(code, why)) << why;
  }
#endif
  ~InLanguage() {
    std::string why;
    Translator::shared().use(Translator::kJapanese, why);
  }
  InLanguage(const InLanguage&) = delete;
  InLanguage& operator=(const InLanguage&) = delete;
};

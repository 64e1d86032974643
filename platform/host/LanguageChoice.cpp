// SPDX-License-Identifier: MIT
#include "platform/host/LanguageChoice.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "game/scene/LanguageMenu.h"
#include "game/state/StoreKeys.h"
#include "platform/common/Translator.h"

namespace fs = std::filesystem;

namespace {

const char* environment(const char* name) { return std::getenv(name); }

// The command line named the language: it holds for this run, whatever the save keeps.
bool& chosenOnCommandLine() {
  // start() writes this through the returned reference and fromSave() reads it, so start() has to
  // run first.
  static bool chosen = false;
  return chosen;
}

std::string caption() { return "言語 : " + Translator::shared().languageName(); }

std::string next() {
  Translator& tr = Translator::shared();
  const std::vector<std::string> all = tr.languages();
  auto at = std::find(all.begin(), all.end(), tr.language());
  // Wraps at the end: of three languages the third leads back to the first, as does a current one
  // not in the list. front() needs a non-empty list, which offerInSettings() checks before
  // installing next.
  const std::string code = at == all.end() || std::next(at) == all.end() ? all.front() : *std::next(at);
  std::string why;
  if (!tr.use(code, why)) engine::log("language: %s", why.c_str());
  // Read back from the Translator, since use() may have failed for code.
  return tr.language();
}

}  // namespace

std::vector<std::string> LanguageChoice::catalogFolders(const std::string& programDir) {
  // An empty programDir would make the paths below relative to the working directory.
  if (programDir.empty()) return {};
  return {(fs::path(programDir) / "locale").string(), (fs::path(programDir) / ".." / "share" / "locale").string()};
}

bool LanguageChoice::start(const std::string& flag, const std::vector<std::string>& folders, std::string& why) {
  Translator& tr = Translator::shared();
  tr.setCatalogFolders(folders);
  chosenOnCommandLine() = !flag.empty();
  const std::string code = tr.startLanguage(flag, "", environment);
  if (tr.use(code, why)) return true;
  // A failure of the flag's language goes back to the caller with why kept; a failing locale
  // choice is only logged and replaced by Japanese.
  if (!flag.empty()) return false;
  engine::log("language: %s; playing in Japanese", why.c_str());
  why.clear();
  return tr.use(Translator::kJapanese, why);
}

void LanguageChoice::fromSave(engine::Preferences& prefs) {
  if (chosenOnCommandLine()) return;
  const std::string saved = prefs.getString(storekey::kLanguage);
  if (saved.empty()) return;
  Translator& tr = Translator::shared();
  std::string why;
  // The saved code is applied only when startLanguage() returns it unchanged; otherwise the
  // current language stays.
  if (tr.startLanguage("", saved, environment) == saved && !tr.use(saved, why))
    engine::log("language: %s", why.c_str());
}

void LanguageChoice::offerInSettings() {
  // A row that could switch to nothing would only be in the way.
  if (Translator::shared().languages().size() > 1) installLanguageMenu({caption, next});
}

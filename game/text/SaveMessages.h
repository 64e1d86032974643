// SPDX-License-Identifier: MIT
// The game's words about its save, from what the store reports: why saving fails, a
// damaged save moved aside, a record table set aside, a save that cannot be opened,
// and changes still unsaved when the game ends.
#pragma once

#include <string>

#include "engine/store/SaveStatus.h"
#include "engine/store/SqliteStore.h"

namespace savetext {

// Why saving fails, in a few words ("ディスクの空きがありません").
[[nodiscard]] std::string faultWords(engine::SaveFault fault);
// The line shown while saving fails; "" for None.
[[nodiscard]] std::string problemLine(engine::SaveFault fault);
// Something of the save the store set aside by itself.
[[nodiscard]] std::string noticeLine(const engine::StoreNotice& notice);
// The line for a save that opened with a problem (moved aside, or cannot be written);
// "" when it opened as it was.
[[nodiscard]] std::string openNotice(const engine::StoreOpenResult& opened);
// The line for a save that could not be opened at all (held by another copy, unusable).
[[nodiscard]] std::string openError(const engine::StoreOpenResult& opened);
// Said for a moment when saving works again after failing.
inline constexpr const char* kSavingAgain = "進行状況の保存を再開しました";
// Said once when the game ends with changes it could not write.
[[nodiscard]] std::string unsavedAtExit(engine::SaveFault fault);

}  // namespace savetext

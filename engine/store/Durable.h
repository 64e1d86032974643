// SPDX-License-Identifier: MIT
// What makes a name survive a power cut. Syncing a file makes its bytes durable, but
// not its name: a new file, a new folder or a rename is durable only once the folder
// that holds it is synced. Without that a cut can take back a folder made at the very
// first start, and the save inside it with every press it held.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Syncs a folder's entries; "" or why it could not.
[[nodiscard]] std::string syncFolder(const std::filesystem::path& dir);
// Syncs a file's bytes; "" or why it could not.
[[nodiscard]] std::string syncFile(const std::filesystem::path& file);
// The folder that holds a path, "." for a bare name.
[[nodiscard]] std::filesystem::path holdingFolder(const std::filesystem::path& path);
// Makes the folder and each missing parent, outermost first, and syncs each new one
// into its parent before the next is made. "" or why a folder could not be made (a
// folder that cannot be synced is logged and used).
[[nodiscard]] std::string makeFoldersDurably(const std::filesystem::path& dir);

}  // namespace engine

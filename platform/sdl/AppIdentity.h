// SPDX-License-Identifier: MIT
// How desktops know the game: the id of its desktop entry, icon and metainfo, and the
// window class its windows carry, so a running window is grouped with its menu entry.
#pragma once

namespace app_identity {
inline constexpr const char* kAppId = "org.kurogiri.Kurogiri";
// X11's WM_CLASS; the desktop entry's StartupWMClass says the same.
inline constexpr const char* kWindowClass = "kurogiri";
// The icon handed to the window, in pixels.
inline constexpr int kWindowIconPixels = 64;
}  // namespace app_identity

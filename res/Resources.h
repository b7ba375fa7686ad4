#pragma once
// TEMPORARY SHIM (not committed)
#include <string>
#include <vector>
#include "platform/host/DialogTemplate.h"
#include "platform/host/Host.h"
namespace res {
constexpr int kPasswordEdit = 1010;
constexpr int kCommandAbout = 16;
constexpr int kCommandExit = 32771;
struct MenuPopup { std::string title; std::vector<host::MenuItem> items; };
inline host::DialogTemplate DownloadWindow() { host::DialogTemplate t; t.width = 423; t.height = 242; return t; }
inline std::vector<MenuPopup> ContextMenu() { return {{"File", {{"Exit", kCommandExit}}}, {"Help", {{"About Verlo", kCommandAbout}}}}; }
inline const std::string& AppIconPng() { static std::string s; return s; }
}

// SPDX-License-Identifier: MIT
#pragma once

namespace app {

// The skin controls the download window binds, by kind and name, in the order it looks
// them up. verlo-pack refuses a skin that lacks one of them for the job: without it every
// start shows "<name> was not found in the skin file!" and that part of the window is dead.
namespace windowcontrols {

enum class Kind { Text, Button, Progress, List, Edit };

struct Control {
    Kind kind;
    const char* name;
    bool listOnly;  // bound only when the package shows the file list (ListMode is not 2)
};

inline constexpr const char* kTitle = "TEXT_TITLE";
inline constexpr const char* kRestart = "BUTTON_RESTART";
inline constexpr const char* kOverwrite = "BUTTON_OVERWRITE";
inline constexpr const char* kAllowOpen = "BUTTON_ALLOWOPEN";
inline constexpr const char* kBytesDownloaded = "TEXT_BYTESDOWNLOADED";
inline constexpr const char* kDownloadRate = "TEXT_DOWNLOADRATE";
inline constexpr const char* kComment = "TEXT_COMMENT";
inline constexpr const char* kStatus = "TEXT_STATUS";
inline constexpr const char* kDownload = "BUTTON_DOWNLOAD";
inline constexpr const char* kBrowse = "BUTTON_BROWSE";
inline constexpr const char* kProgress = "PROGRESS_BAR";
inline constexpr const char* kList = "LIST_URL";
inline constexpr const char* kUrlComment = "TEXT_URLCOMMENT";
inline constexpr const char* kDestination = "EDIT_DESTFOLDER";

inline constexpr Control kAll[] = {
    {Kind::Text, kTitle, false},           {Kind::Button, kRestart, false},
    {Kind::Button, kOverwrite, false},     {Kind::Button, kAllowOpen, false},
    {Kind::Text, kBytesDownloaded, false}, {Kind::Text, kDownloadRate, false},
    {Kind::Text, kComment, false},         {Kind::Text, kStatus, false},
    {Kind::Button, kDownload, false},      {Kind::Button, kBrowse, false},
    {Kind::Progress, kProgress, false},    {Kind::List, kList, true},
    {Kind::Text, kUrlComment, true},       {Kind::Edit, kDestination, false},
};

}  // namespace windowcontrols

}  // namespace app

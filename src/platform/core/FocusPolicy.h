// SPDX-License-Identifier: MIT
#pragma once

namespace core {

// How a window takes the keyboard focus. None: only when asked (SetFocus). Click: also
// when the left button goes down on it. Tab: also as a tab stop, when Tab or Shift+Tab
// moves the focus through its top-level window (see FocusChain).
enum class FocusPolicy { None, Click, Tab };

}  // namespace core

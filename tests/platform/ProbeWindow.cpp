// SPDX-License-Identifier: MIT
#include "ProbeWindow.h"

// Log form of a position: (3, 4) becomes "(3,4)", with no spaces, so expected log entries have to
// match it exactly.
std::string ProbeWindow::At(gfx::Point p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

// The cast yields null both for a null window and for one that is not a ProbeWindow, so the log
// shows "none" in either case.
std::string ProbeWindow::NameOf(core::Window* window) {
    auto* probe = dynamic_cast<ProbeWindow*>(window);
    return probe != nullptr ? probe->name_ : "none";
}

void ProbeWindow::OnEraseBackground(gfx::Canvas&) {
    Log("erase");
}

// Keeps only the latest dirty rectangle, while the fill covers the whole client area whatever part
// was dirty.
void ProbeWindow::OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) {
    Log("paint");
    lastDirty = dirty;
    canvas.Fill(ClientRect(), colour_);
}

// A move to (3, 4) with the left button held is logged as "move(3,4)L"; other keys and buttons
// leave no trace.
void ProbeWindow::OnMouseMove(unsigned keys, gfx::Point p) {
    Log("move" + At(p) + ((keys & core::MK_LBUTTON) != 0 ? "L" : ""));
}
void ProbeWindow::OnLButtonDown(unsigned, gfx::Point p) {
    Log("down" + At(p));
}
void ProbeWindow::OnLButtonUp(unsigned, gfx::Point p) {
    Log("up" + At(p));
}
void ProbeWindow::OnLButtonDblClk(unsigned, gfx::Point p) {
    Log("dblclk" + At(p));
}
void ProbeWindow::OnRButtonDown(unsigned, gfx::Point p) {
    Log("rdown" + At(p));
}
bool ProbeWindow::OnKeyDown(int key, unsigned) {
    Log("key" + std::to_string(key));
    return handlesKeys;
}
void ProbeWindow::OnMouseWheel(int notches, unsigned, gfx::Point p) {
    Log("wheel" + std::to_string(notches) + At(p));
}
void ProbeWindow::OnChar(char32_t character) {
    Log("char" + std::to_string(static_cast<uint32_t>(character)));
}
void ProbeWindow::OnTimer(int id) {
    Log("timer" + std::to_string(id));
}
void ProbeWindow::OnMouseHover(unsigned keys, gfx::Point p) {
    Log("hover" + At(p) + ((keys & core::MK_LBUTTON) != 0 ? "L" : ""));
}
void ProbeWindow::OnMouseLeave() {
    Log("leave");
}
void ProbeWindow::OnKillFocus(core::Window* next) {
    Log("killfocus>" + NameOf(next));
}
void ProbeWindow::OnCaptureChanged(core::Window* next) {
    Log("capturechanged>" + NameOf(next));
}
// The id is logged relative to WM_APP: WM_APP + 3 with wParam 9 gives "msg3,9". lParam is not
// logged but comes back plus one, so a sender passing 41 gets 42.
intptr_t ProbeWindow::OnMessage(uint32_t id, uintptr_t wParam, intptr_t lParam) {
    Log("msg" + std::to_string(id - core::WM_APP) + "," + std::to_string(wParam));
    return lParam + 1;
}

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/core/Window.h"
#include "platform/gfx/Colour.h"

// A window that writes every event it gets into a shared log as "name:event" and paints
// itself in one colour.
class ProbeWindow : public core::Window {
public:
    ProbeWindow(std::string name, std::vector<std::string>& log, gfx::Colour colour = 0)
        : name_(std::move(name)), log_(log), colour_(colour) {}

    void OnEraseBackground(gfx::Canvas& canvas) override;
    void OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
    void OnLButtonDown(unsigned keys, gfx::Point p) override;
    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnLButtonDblClk(unsigned keys, gfx::Point p) override;
    void OnRButtonDown(unsigned keys, gfx::Point p) override;
    bool OnKeyDown(int key, unsigned keys) override;
    void OnChar(char32_t character) override;
    void OnMouseWheel(int notches, unsigned keys, gfx::Point p) override;
    void OnTimer(int id) override;
    void OnMouseHover(unsigned keys, gfx::Point p) override;
    void OnMouseLeave() override;
    void OnKillFocus(core::Window* next) override;
    void OnCaptureChanged(core::Window* next) override;
    intptr_t OnMessage(uint32_t id, uintptr_t wParam, intptr_t lParam) override;

    const std::string& Name() const { return name_; }
    gfx::Rect lastDirty;
    // Whether OnKeyDown answers that it handled the key (it logs it either way).
    bool handlesKeys = true;

private:
    void Log(const std::string& event) { log_.push_back(name_ + ":" + event); }
    static std::string At(gfx::Point p);
    static std::string NameOf(core::Window* window);

    std::string name_;
    std::vector<std::string>& log_;
    gfx::Colour colour_;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/core/Window.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/TextFormat.h"

namespace widgets {

// How an edit field is drawn at this moment: the picture behind its text (none: a plain
// white or, while disabled, grey background) and the colour of its text.
struct EditLook {
    const gfx::Bitmap* background = nullptr;
    gfx::Colour text = 0;
};

// A single-line edit field: a caret and a selection (byte offsets at UTF-8 character
// boundaries), typing, deleting, the clipboard of the desktop, selection with the
// pointer and the keyboard, horizontal scrolling that keeps the caret in view, left,
// centred or right alignment of text that fits, and a password style that shows one '*'
// per character. A disabled field takes no input (the window tree sends it none). The
// field is a tab stop; keys it has no use for (Tab, Enter, Escape) go on to its parent.
class Edit : public core::Window {
public:
    explicit Edit(gfx::TextAlign align = gfx::TextAlign::Left, bool password = false)
        : align_(align), password_(password) {
        SetFocusPolicy(core::FocusPolicy::Tab);
    }

    // Replaces the whole text; the caret goes to the start and nothing is selected.
    void SetText(const std::string& text);
    void SetFont(const gfx::Font& font, bool redraw);
    const gfx::Font& Font() const { return font_; }
    gfx::TextAlign Align() const { return align_; }
    bool IsPassword() const { return password_; }

    size_t Caret() const { return caret_; }
    // The selected bytes, first <= second; equal when nothing is selected.
    std::pair<size_t, size_t> Selection() const;
    // Selects from anchor to caret (either order); offsets are clamped to the text and
    // moved back to the start of the character they fall in.
    void SetSelection(size_t anchor, size_t caret);
    // Replaces the selection (or inserts at the caret) and puts the caret after the text.
    void ReplaceSelection(const std::string& text);
    void Copy();
    void Cut();
    void Paste();
    // How many pixels the text is scrolled to the left.
    int ScrollOffset() const { return scroll_; }

    void OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) override;
    void OnLButtonDown(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    bool OnKeyDown(int key, unsigned keys) override;
    void OnChar(char32_t character) override;
    void OnSetFocus(core::Window* previous) override;
    void OnKillFocus(core::Window* next) override;
    void OnCaptureChanged(core::Window* next) override;
    // An editable text with its caret (its text hidden in the password style), named by
    // its label.
    core::AccessibleInfo Describe() const override;

    // Space kept free between the client edge and the text on either side.
    static constexpr int kMargin = 2;

protected:
    // Asked before every paint; the default is no picture and black text.
    virtual EditLook OnControlColour();

private:
    std::string Shown() const;
    size_t ShownOffset(size_t offset) const;
    int OffsetX(size_t offset) const;
    size_t OffsetAt(int x) const;
    int TextLeft() const;
    int TextAreaWidth() const;
    size_t PreviousChar(size_t offset) const;
    size_t NextChar(size_t offset) const;
    size_t Boundary(size_t offset) const;
    void MoveCaret(size_t caret, bool extend);
    void ScrollToCaret();
    void Changed();
    bool HandleShortcut(int key, unsigned keys);
    void DrawText(gfx::Canvas& canvas, const gfx::Rect& clip, gfx::Colour colour) const;

    gfx::TextAlign align_;
    bool password_;
    gfx::Font font_;
    size_t anchor_ = 0;
    size_t caret_ = 0;
    int scroll_ = 0;
    bool selecting_ = false;
};

}  // namespace widgets

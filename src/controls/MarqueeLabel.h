// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "controls/ImageButton.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/TextFormat.h"

namespace controls {

// A label printed over the piece of the skin image under it, in its own font, colour
// and alignment, wrapped at word boundaries. With the marquee switched on, a text longer
// than the label can show moves left by one character every kStepMs and comes round
// again without end, copies of it joined by three spaces on either side. Characters are
// what a reader sees as one, never a part of a UTF-8 sequence. A press gives it the
// focus, as any button's does, but it is no tab stop.
class MarqueeLabel : public ImageButton {
public:
    MarqueeLabel() { SetFocusPolicy(core::FocusPolicy::Click); }
    static constexpr int kTimer = 1;
    static constexpr int kStepMs = 150;

    // Sets the window text and the label's text; a scrolling label starts its marquee
    // afresh, any other repaints.
    void SetText(const std::string& text);
    // Takes a copy of the font.
    void SetTextFont(const gfx::Font& font);
    // Switches the marquee on for good.
    void StartScrolling();
    void SetTextColour(gfx::Colour colour) { textColour_ = colour; }
    void SetAlignment(gfx::TextAlign alignment) { alignment_ = alignment; }
    // A live label has every change of its text announced at once.
    void SetLive(bool live) { live_ = live; }

    const std::string& LabelText() const { return text_; }
    int VisibleChars() const { return visibleChars_; }
    int ScrollOffset() const { return scrollOffset_; }
    bool IsTimerRunning() const { return timerRunning_; }
    // The text as the next paint draws it, and whether the marquee shapes it.
    std::string ShownText() const;
    bool IsMarqueeRunning() const;

    void OnTimer(int id) override;
    void OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) override;
    // A label named by its whole text (not the part the marquee shows), offering no action;
    // never a keyboard stop, so never focusable to a reader.
    core::AccessibleInfo Describe() const override;
    bool Perform(const core::AccessibleCommand& command) override;

protected:
    skin::BitmapSlot& Background() { return background_; }

private:
    void RecalcScrolling();
    // In characters.
    int TextLength() const { return static_cast<int>(starts_.size()) - 1; }

    int scrollOffset_ = 0;
    int visibleChars_ = 0;
    std::string text_;
    // Where each character of the text starts, and the text's end.
    std::vector<std::size_t> starts_{0};
    gfx::Colour textColour_ = gfx::Rgb(0, 0, 0);
    gfx::TextAlign alignment_ = gfx::TextAlign::Left;
    skin::BitmapSlot background_;
    bool timerRunning_ = false;
    gfx::Font font_;
    bool scrollEnabled_ = false;
    bool live_ = false;
};

}  // namespace controls

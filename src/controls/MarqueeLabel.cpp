// SPDX-License-Identifier: MIT
#include "controls/MarqueeLabel.h"

#include <algorithm>

#include "platform/gfx/TextLayout.h"
#include "skin/SkinImages.h"

namespace controls {

namespace {

// ShownText puts this on both sides of each copy, so its length counts twice in the loop there.
constexpr const char* kJoin = "   ";

}  // namespace

void MarqueeLabel::SetText(const std::string& text) {
    // The window keeps the text as given, which Describe reads; painting and scrolling use the
    // copy in text_.
    core::Window::SetText(text);
    text_ = gfx::TextLayout::ValidUtf8(text);
    // Has one entry more than there are characters, which is why TextLength subtracts one.
    starts_ = gfx::TextLayout::CharacterStarts(text_);
    if (scrollEnabled_) {
        RecalcScrolling();
    } else {
        Invalidate(true);
    }
}

void MarqueeLabel::SetTextFont(const gfx::Font& font) {
    font_ = font;
    if (scrollEnabled_) {
        RecalcScrolling();
    }
}

void MarqueeLabel::StartScrolling() {
    scrollEnabled_ = true;
    RecalcScrolling();
}

// The capacity is worked out from the default font's "W", not from the label's own
// font, so that it is the same for every label of a width.
void MarqueeLabel::RecalcScrolling() {
    // The old timer stops first, because a new text may fit and then needs none.
    if (timerRunning_) {
        KillTimer(kTimer);
    }
    // At least 1, so that the division below never divides by zero.
    int widthOfW = std::max(1, gfx::Font().TextWidth("W"));
    visibleChars_ = ClientRect().Width() * 2 / widthOfW;
    timerRunning_ = visibleChars_ < TextLength();
    if (timerRunning_) {
        SetTimer(kTimer, kStepMs);
    }
    scrollOffset_ = 0;
    Invalidate(true);
}

void MarqueeLabel::OnTimer(int) {
    ++scrollOffset_;
    // The offset may equal the length: three characters give 0, 1, 2, 3 and then 0 again.
    if (scrollOffset_ > TextLength()) {
        scrollOffset_ = 0;
    }
    Invalidate(true);
}

bool MarqueeLabel::IsMarqueeRunning() const {
    return scrollEnabled_ && visibleChars_ < TextLength();
}

std::string MarqueeLabel::ShownText() const {
    // Keeps the index inside starts_; at the full length the rest of the text is empty.
    const int offset = std::min(scrollOffset_, TextLength());
    std::string shown = text_.substr(starts_[static_cast<std::size_t>(offset)]);
    if (IsMarqueeRunning()) {
        const int joinLength = static_cast<int>(std::string_view(kJoin).size());
        // With 10 characters, offset 4 and room for 8, 6 characters remain, so one copy is added
        // and the count becomes 6 + 10 + 6 = 22, which ends the loop.
        for (int characters = TextLength() - offset; characters < visibleChars_;
             characters += TextLength() + 2 * joinLength) {
            shown += kJoin + text_ + kJoin;
        }
    }
    return shown;
}

core::AccessibleInfo MarqueeLabel::Describe() const {
    core::AccessibleInfo info = core::Window::Describe();
    info.role = core::AccessibleRole::Label;
    info.text = Text();
    info.live = live_;
    // A click may give it the focus, but the keyboard never stops at a line of text.
    info.states.focusable = false;
    return info;
}

bool MarqueeLabel::Perform(const core::AccessibleCommand&) {
    return false;
}

void MarqueeLabel::OnPaint(gfx::Canvas& canvas, const gfx::Rect&) {
    gfx::Rect client = ClientRect();
    skin::DrawBitmap(canvas, background_.Get(), 0, 0, client.right, client.bottom);
    gfx::TextFormat format;
    // A moving text must begin at the left edge, so the chosen alignment counts only while the
    // marquee is not running.
    format.align = IsMarqueeRunning() ? gfx::TextAlign::Left : alignment_;
    format.wordWrap = true;
    canvas.DrawText(ShownText(), client, font_, textColour_, format);
}

}  // namespace controls

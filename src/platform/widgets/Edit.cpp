// SPDX-License-Identifier: MIT
#include "platform/widgets/Edit.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/UiThread.h"
#include "platform/gfx/TextLayout.h"
#include "platform/host/Host.h"

namespace widgets {
namespace {

// Edits one line of UTF-8 text held by the base window, with `anchor_` and `caret_` as byte
// offsets into it and `scroll_` as a pixel shift. Keys, typed characters and the pointer act
// through SetSelection or ReplaceSelection, which bring the caret into view, repaint and notify
// assistive technology. Measuring and painting go through Shown and ShownOffset, so that a
// password's stars line up with offsets in the real text. Code that changes the text must also set
// both offsets, since they are used without a range check.
constexpr gfx::Colour kWhite = gfx::Rgb(255, 255, 255);
constexpr gfx::Colour kDisabledGrey = gfx::Rgb(240, 240, 240);
constexpr gfx::Colour kHighlight = gfx::Rgb(0, 120, 215);

// Continuation bytes have the form 10xxxxxx: of the two bytes C3 A9 only A9 matches.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Null without a Ui or when its desktop is no host; Copy and Paste then do nothing.
host::Host* DesktopOf(core::Window& window) {
    return window.Ui() != nullptr ? dynamic_cast<host::Host*>(&window.Ui()->Desktop()) : nullptr;
}

}  // namespace

core::AccessibleInfo Edit::Describe() const {
    core::AccessibleInfo info = core::Window::Describe();
    info.role = core::AccessibleRole::Text;
    info.name.clear();
    info.text = password_ ? std::string() : Text();
    // In characters, as assistive technology counts them; a password field tells none.
    info.caret = password_
                     ? 0
                     : static_cast<int>(g_utf8_strlen(Text().c_str(), static_cast<gssize>(caret_)));
    info.states.editable = IsEnabled();
    return info;
}

void Edit::SetText(const std::string& text) {
    core::Window::SetText(text);
    // The old offsets could lie past the end of the new text.
    anchor_ = caret_ = 0;
    scroll_ = 0;
    Invalidate(true);
    AccessibleChanged(core::AccessibleChange::Caret);
}

void Edit::SetFont(const gfx::Font& font, bool redraw) {
    font_ = font;
    // The font changes the text's width, so the scroll is worked out again even when no repaint is
    // asked for.
    ScrollToCaret();
    if (redraw) {
        Invalidate(true);
    }
}

std::pair<size_t, size_t> Edit::Selection() const {
    return {std::min(anchor_, caret_), std::max(anchor_, caret_)};
}

// Steps back over continuation bytes: in the bytes 61 C3 A9 offset 2 becomes 1. Offsets past the
// end become the end, which counts as a boundary.
size_t Edit::Boundary(size_t offset) const {
    const std::string& text = Text();
    offset = std::min(offset, text.size());
    while (offset > 0 && offset < text.size() && IsContinuationByte(text[offset])) {
        --offset;
    }
    return offset;
}

size_t Edit::PreviousChar(size_t offset) const {
    return offset == 0 ? 0 : Boundary(offset - 1);
}

// At the end of the text the offset stays the same, which is what ends the loop in OffsetAt.
size_t Edit::NextChar(size_t offset) const {
    const std::string& text = Text();
    if (offset >= text.size()) {
        return text.size();
    }
    ++offset;
    while (offset < text.size() && IsContinuationByte(text[offset])) {
        ++offset;
    }
    return offset;
}

void Edit::SetSelection(size_t anchor, size_t caret) {
    anchor_ = Boundary(anchor);
    caret_ = Boundary(caret);
    ScrollToCaret();
    Invalidate(true);
    AccessibleChanged(core::AccessibleChange::Caret);
}

// Without `extend` the anchor moves along and nothing stays selected; with it the anchor holds and
// the selection grows or shrinks.
void Edit::MoveCaret(size_t caret, bool extend) {
    SetSelection(extend ? anchor_ : caret, caret);
}

// With nothing selected the replaced length is 0, which makes this an insertion. Replacing bytes 1
// to 3 of "abcd" by "X" gives "aXd" with the caret at 2. `text` must be whole UTF-8 characters, or
// the caret may end inside one.
void Edit::ReplaceSelection(const std::string& text) {
    auto [first, last] = Selection();
    std::string value = Text();
    value.replace(first, last - first, text);
    // The base class's method, because Edit::SetText would send the caret to the start.
    core::Window::SetText(value);
    anchor_ = caret_ = first + text.size();
    Changed();
}

void Edit::Changed() {
    ScrollToCaret();
    Invalidate(true);
    AccessibleChanged(core::AccessibleChange::Caret);
}

void Edit::Copy() {
    auto [first, last] = Selection();
    host::Host* desktop = DesktopOf(*this);
    // A password field never gives its text away.
    if (desktop != nullptr && first != last && !password_) {
        desktop->SetClipboardText(Text().substr(first, last - first));
    }
}

void Edit::Cut() {
    // Copy gives nothing away here, so cutting would only lose the text.
    if (password_) {
        return;
    }
    Copy();
    ReplaceSelection("");
}

void Edit::Paste() {
    if (host::Host* desktop = DesktopOf(*this)) {
        std::string text = desktop->ClipboardText();
        // One line only: the pasted text ends at its first line break.
        text = text.substr(0, text.find_first_of("\r\n"));
        ReplaceSelection(gfx::TextLayout::ValidUtf8(text));
    }
}

std::string Edit::Shown() const {
    if (!password_) {
        return Text();
    }
    return std::string(ShownOffset(Text().size()), '*');
}

// Maps an offset in the real text to one in the shown text. For a password it counts the
// characters before it: in the bytes C3 A9 61 offset 2 gives 1 and offset 3 gives 2. `offset` must
// not exceed the text's size.
size_t Edit::ShownOffset(size_t offset) const {
    if (!password_) {
        return offset;
    }
    const std::string& text = Text();
    return static_cast<size_t>(std::count_if(text.begin(), text.begin() + offset,
                                             [](char c) { return !IsContinuationByte(c); }));
}

// Measured from the start of the text, without margin, alignment or scroll; add TextLeft for a
// client position.
int Edit::OffsetX(size_t offset) const {
    return font_.TextWidth(Shown().substr(0, ShownOffset(offset)));
}

// Finds the character boundary nearest to a client x by walking from the start until the distance
// stops shrinking. With boundaries at 0, 10 and 20 pixels and `textX` 14 the distances are 14, 4
// and 6, so the second wins. A tie keeps the earlier one.
size_t Edit::OffsetAt(int x) const {
    int textX = x - TextLeft();
    size_t best = 0;
    int bestDistance = std::abs(textX);
    for (size_t offset = NextChar(0); offset > best; best = offset, offset = NextChar(offset)) {
        int distance = std::abs(OffsetX(offset) - textX);
        if (distance >= bestDistance) {
            return best;
        }
        bestDistance = distance;
    }
    return best;
}

int Edit::TextAreaWidth() const {
    return std::max(0, ClientRect().Width() - 2 * kMargin);
}

// Only a text wider than the area is scrolled, and alignment then plays no part. One that fits is
// placed by it: a width of 40 centred in 100 starts at 2 + 30 = 32.
int Edit::TextLeft() const {
    int width = font_.TextWidth(Shown());
    int area = TextAreaWidth();
    if (width > area) {
        return kMargin - scroll_;
    }
    switch (align_) {
        case gfx::TextAlign::Center:
            return kMargin + (area - width) / 2;
        case gfx::TextAlign::Right:
            return kMargin + area - width;
        case gfx::TextAlign::Left:
            break;
    }
    return kMargin;
}

// Scrolls just far enough to bring the caret between `scroll_` and `scroll_ + area`: with an area
// of 100 and the caret at 130, a scroll of 0 becomes 30.
void Edit::ScrollToCaret() {
    int width = font_.TextWidth(Shown());
    int area = TextAreaWidth();
    if (width <= area) {
        scroll_ = 0;
        return;
    }
    int x = OffsetX(caret_);
    if (x < scroll_) {
        scroll_ = x;
    } else if (x > scroll_ + area) {
        scroll_ = x - area;
    }
    // After a deletion the old scroll could leave a gap at the right; a width of 150 in an area of
    // 100 allows at most 50.
    scroll_ = std::clamp(scroll_, 0, width - area);
}

EditLook Edit::OnControlColour() {
    return {};
}

// Lays out the whole text and lets `clip` choose the part that shows, so that both passes in
// OnPaint put each letter in the same place.
void Edit::DrawText(gfx::Canvas& canvas, const gfx::Rect& clip, gfx::Colour colour) const {
    std::string shown = Shown();
    int left = TextLeft();
    gfx::Rect rect{left, 0, left + font_.TextWidth(shown) + 1, ClientRect().Height()};
    cairo_t* cr = canvas.Native();
    cairo_save(cr);
    cairo_rectangle(cr, clip.left, clip.top, clip.Width(), clip.Height());
    cairo_clip(cr);
    gfx::TextFormat format;
    format.singleLine = true;
    format.verticalCenter = true;
    canvas.DrawText(shown, rect, font_, colour, format);
    cairo_restore(cr);
}

void Edit::OnPaint(gfx::Canvas& canvas, const gfx::Rect&) {
    EditLook look = OnControlColour();
    gfx::Rect client = ClientRect();
    if (look.background != nullptr) {
        canvas.DrawBitmap(*look.background, {0, 0});
    } else {
        canvas.Fill(client, IsEnabled() ? kWhite : kDisabledGrey);
    }
    gfx::Rect area{kMargin, 0, client.right - kMargin, client.bottom};
    DrawText(canvas, area, look.text);
    int left = TextLeft();
    int lineTop = (client.Height() - font_.LineHeight()) / 2;
    int lineBottom = lineTop + font_.LineHeight();
    auto [first, last] = Selection();
    if (first != last) {
        // The selected stretch is painted over and its text drawn again in white. Cutting the band
        // to `area` keeps a scrolled selection out of the margins.
        gfx::Rect band =
            gfx::Rect{left + OffsetX(first), lineTop, left + OffsetX(last), lineBottom}.Intersect(
                area);
        canvas.Fill(band, kHighlight);
        DrawText(canvas, band, kWhite);
    }
    if (HasFocus()) {
        int x = left + OffsetX(caret_);
        // Cut to the client and not to `area`, because a caret after a text that fills the area
        // stands in the right margin.
        canvas.Fill(gfx::Rect{x, lineTop, x + 1, lineBottom}.Intersect(client), look.text);
    }
    if (ShowsFocus()) {
        canvas.DrawFocusRect(client);
    }
}

void Edit::OnLButtonDown(unsigned keys, gfx::Point p) {
    // The capture keeps the drag going when the pointer leaves the field.
    SetCapture();
    selecting_ = true;
    MoveCaret(OffsetAt(p.x), (keys & core::MK_SHIFT) != 0);
}

void Edit::OnMouseMove(unsigned, gfx::Point p) {
    if (selecting_) {
        MoveCaret(OffsetAt(p.x), true);
    }
}

void Edit::OnLButtonUp(unsigned, gfx::Point) {
    selecting_ = false;
    // The capture may already have gone to another window, so it is released only while held here.
    if (HasCapture()) {
        Ui()->ReleaseCapture();
    }
}

void Edit::OnCaptureChanged(core::Window*) {
    selecting_ = false;
}

// True for a shortcut even when it had nothing to do, such as Copy without a selection. Runs
// before the plain keys, so Shift+Delete cuts.
bool Edit::HandleShortcut(int key, unsigned keys) {
    bool control = (keys & core::MK_CONTROL) != 0;
    bool shift = (keys & core::MK_SHIFT) != 0;
    if (control && key == 'A') {
        SetSelection(0, Text().size());
    } else if ((control && key == 'C') || (control && key == core::VK_INSERT)) {
        Copy();
    } else if ((control && key == 'X') || (shift && key == core::VK_DELETE)) {
        Cut();
    } else if ((control && key == 'V') || (shift && key == core::VK_INSERT)) {
        Paste();
    } else {
        return false;
    }
    return true;
}

bool Edit::OnKeyDown(int key, unsigned keys) {
    if (HandleShortcut(key, keys)) {
        return true;
    }
    bool shift = (keys & core::MK_SHIFT) != 0;
    auto [first, last] = Selection();
    switch (key) {
        case core::VK_LEFT:
            MoveCaret(PreviousChar(caret_), shift);
            break;
        case core::VK_RIGHT:
            MoveCaret(NextChar(caret_), shift);
            break;
        case core::VK_HOME:
            MoveCaret(0, shift);
            break;
        case core::VK_END:
            MoveCaret(Text().size(), shift);
            break;
        case core::VK_BACK:
            if (first == last) {
                // Selects the previous character for ReplaceSelection to remove; at offset 0 the
                // selection stays empty and so nothing is deleted.
                anchor_ = PreviousChar(caret_);
            }
            ReplaceSelection("");
            break;
        case core::VK_DELETE:
            if (first == last) {
                anchor_ = NextChar(caret_);
            }
            ReplaceSelection("");
            break;
        default:
            return false;
    }
    return true;
}

void Edit::OnChar(char32_t character) {
    // Keeps control characters and invalid code points, such as lone surrogates, out of the text.
    if (character < 0x20 || character == 0x7f || !g_unichar_validate(character)) {
        return;
    }
    // GLib writes up to 6 bytes and no terminator, so the length goes along.
    char utf8[6];
    int length = g_unichar_to_utf8(character, utf8);
    ReplaceSelection(std::string(utf8, length));
}

// The caret line and focus frame depend on the focus, so gaining or losing it repaints.
void Edit::OnSetFocus(core::Window*) {
    Invalidate(true);
}

void Edit::OnKillFocus(core::Window*) {
    Invalidate(true);
}

}  // namespace widgets

// SPDX-License-Identifier: MIT
#include "controls/ImageScrollBar.h"

#include <algorithm>

#include "platform/core/UiThread.h"
#include "skin/SkinImages.h"

namespace controls {

using namespace widgets;

// The track and thumb pictures must be in their slots before this call, because Length counts an
// empty slot as 0 and the travel is worked out only here.
void ImageScrollBar::SetRange(int min, int max) {
    if (max <= min || max <= 0) {
        return;
    }
    SetScrollRange(min, max, true);
    int track = Length(Background);
    int thumb = Length(Thumb);
    // Divided by max because GetThumbRect multiplies the position itself, counted from 0. With a
    // track of 200, a thumb of 20 and max 90, a unit is 2 pixels; position 90 puts the thumb at
    // 180 and its end at 200.
    PixelsPerUnit = static_cast<double>(track - thumb) / max;
}

int ImageScrollBar::Length(const skin::BitmapSlot& slot) const {
    const gfx::Bitmap* bitmap = slot.Get();
    if (bitmap == nullptr) {
        return 0;
    }
    return IsVertical() ? bitmap->Height() : bitmap->Width();
}

gfx::Rect ImageScrollBar::GetThumbRect() const {
    int d = static_cast<int>(GetScrollPos() * PixelsPerUnit);
    const gfx::Bitmap* thumb = Thumb.Get();
    int w = thumb != nullptr ? thumb->Width() : 0;
    int h = thumb != nullptr ? thumb->Height() : 0;
    if (IsVertical()) {
        return {0, d, w, d + h};
    }
    return {d, 0, d + w, h};
}

void ImageScrollBar::StepTowardPoint(gfx::Point p) {
    // Requested anew at each step, so that OnMouseHover can repeat it while the button is held
    // still. Once the step is blocked no further request is made here.
    if (!StepBlocked) {
        TrackMouse(true, true);
    }
    gfx::Rect thumb = GetThumbRect();
    // ThumbHit is only set here, never cleared, so a held thumb stays held when the pointer runs
    // ahead of it.
    if (thumb.Contains(p)) {
        ThumbHit = 1;
    }
    int at = IsVertical() ? p.y : p.x;
    int start = IsVertical() ? thumb.top : thumb.left;
    int end = IsVertical() ? thumb.bottom : thumb.right;
    // Both edges count as beyond the thumb: with a thumb from 40 to 60, 40 steps up, 60 steps
    // down, and 41 to 59 leave the position alone.
    if (at <= start) {
        OnScroll(SB_LINEUP, 0, *this);
    } else if (at >= end) {
        OnScroll(SB_LINEDOWN, 0, *this);
    }
    Invalidate(true);
}

void ImageScrollBar::ApplyScrollCode(int code, int position, ScrollBar& bar) {
    // The first code after a press fixes the direction; -1 means that none has arrived yet.
    if (FirstCode == -1) {
        FirstCode = code;
    }
    int p = bar.GetScrollPos();
    int min = bar.RangeMin();
    int max = bar.RangeMax();
    switch (code) {
        case SB_LINEUP:
        case SB_LINEDOWN:
            // A step that carries the thumb past the pointer would be answered by one back, and
            // the thumb would swing to and fro. After a first SB_LINEDOWN, an SB_LINEUP therefore
            // leaves the position unchanged and sets StepBlocked.
            if (FirstCode != code) {
                StepBlocked = true;
            } else if (code == SB_LINEUP && p > min) {
                --p;
            } else if (code == SB_LINEDOWN && p < max) {
                ++p;
            }
            break;
        case SB_PAGEUP:
            if (p > 0) {
                p = std::max(0, p - bar.PageSize());
            }
            break;
        case SB_PAGEDOWN:
            if (p < max) {
                p = std::min(max, p + bar.PageSize());
            }
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            p = position;
            break;
        case SB_TOP:
            p = min;
            break;
        case SB_BOTTOM:
            p = max;
            break;
        default:
            break;
    }
    bar.SetScrollPos(p, false);
}

void ImageScrollBar::OnScroll(int code, int position, ScrollBar& bar) {
    ApplyScrollCode(code, position, bar);
}

// The track and thumb pictures cover the whole control; nothing is erased under them.
void ImageScrollBar::OnEraseBackground(gfx::Canvas&) {}

void ImageScrollBar::OnPaint(gfx::Canvas& canvas, const gfx::Rect&) {
    gfx::Rect client = ClientRect();
    skin::DrawBitmap(canvas, Background.Get(), 0, 0, client.right, client.bottom);
    const skin::BitmapSlot& thumb = ThumbHit != 0 ? ThumbPressed : Thumb;
    // The rectangle comes from the plain thumb even while the pressed picture is drawn.
    gfx::Rect rect = GetThumbRect();
    skin::DrawBitmap(canvas, thumb.Get(), rect.left, rect.top, rect.right, rect.bottom);
}

// Clears what the last press left behind before the first step; the release resets only ThumbHit,
// so a stale FirstCode would otherwise block the other direction.
void ImageScrollBar::Press(gfx::Point p) {
    FirstCode = -1;
    ThumbHit = 0;
    StepBlocked = false;
    StepTowardPoint(p);
}

void ImageScrollBar::OnLButtonDown(unsigned, gfx::Point p) {
    Press(p);
}

// The second of two quick presses arrives as a double click and has to step like the first.
void ImageScrollBar::OnLButtonDblClk(unsigned, gfx::Point p) {
    Press(p);
}

void ImageScrollBar::OnLButtonUp(unsigned, gfx::Point) {
    ThumbHit = 0;
    Invalidate(true);
}

void ImageScrollBar::OnMouseMove(unsigned, gfx::Point p) {
    // Movements step only with a held thumb; a press beside it is repeated by OnMouseHover
    // instead.
    if (ThumbHit != 0) {
        StepTowardPoint(p);
    }
}

void ImageScrollBar::OnCaptureChanged(core::Window*) {
    if (ThumbHit != 0) {
        // Only a capture this window still holds is given up; another window's stays.
        if (HasCapture()) {
            Ui()->ReleaseCapture();
        }
        Invalidate(true);
    }
}

void ImageScrollBar::OnMouseHover(unsigned keys, gfx::Point p) {
    // The comparison is exact, so another button or a modifier key held as well stops the repeat.
    if (keys == core::MK_LBUTTON) {
        StepTowardPoint(p);
    }
}

void ImageScrollBar::OnMouseLeave() {
    // Leaving lets go of the thumb, so later movements do nothing until a step finds the pointer
    // on it again.
    ThumbHit = 0;
    Invalidate(true);
}

}  // namespace controls

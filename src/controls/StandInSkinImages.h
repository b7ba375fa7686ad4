#pragma once

// TEMPORARY: a minimal stand-in for the skin image operations that are being written in
// src/skin; it goes away as soon as those are merged.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Window.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"

class BitmapSlot {
public:
    const gfx::Bitmap* Get() const { return bitmap_ ? &*bitmap_ : nullptr; }
    void Put(gfx::Bitmap bitmap) { bitmap_ = std::move(bitmap); }
    void Clear() { bitmap_.reset(); }

private:
    std::optional<gfx::Bitmap> bitmap_;
};

struct ImageSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

void LoadImageFile(const std::string& path, BitmapSlot& slot, ImageSize& size);
void CutPiece(BitmapSlot& target, const BitmapSlot& source, int left, int top, int right,
              int bottom);
void DrawBitmap(gfx::Canvas& canvas, const gfx::Bitmap* bitmap, int left, int top, int right,
                int bottom, bool stretch);
void ApplyWindowShape(core::Window* window, const BitmapSlot& mask);
void ShowErrorBox(core::Window* owner, const std::string& text);

// SPDX-License-Identifier: MIT
// Opens a shaped, skinned-looking window on the GTK host: the picture comes from an image,
// the outline from a black-and-white mask of the same size whose pure white pixels are cut
// away. Drag the window by its background; the round button or Escape closes it; a right
// click opens a menu.
//
//   shaped_window [--check] [IMAGE MASK]
//
// Without files it draws its own picture and mask. With --check it waits until the window
// is on the screen, compares the outline the X server holds with the mask and exits with
// 0 when they match.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/UiThread.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageDecoder.h"
#include "platform/host/gtk/GtkHost.h"
#include "skin/MaskRegion.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr uint32_t kWhite = 0xffffffff;
constexpr gfx::Rect kButton{250, 30, 290, 70};

gfx::Bitmap DrawnPicture() {
    gfx::Bitmap picture(kWidth, kHeight);
    gfx::Canvas canvas(picture);
    for (int y = 0; y < kHeight; ++y) {
        uint8_t shade = static_cast<uint8_t>(60 + y * 120 / kHeight);
        canvas.Fill({0, y, kWidth, y + 1}, gfx::Rgb(20, shade / 2, shade));
    }
    canvas.DrawText("Verlo", {0, 60, kWidth, 140}, gfx::Font("Liberation Sans", -40, true, false),
                    gfx::Rgb(255, 255, 255), {gfx::TextAlign::Center, true});
    return picture;
}

// An ellipse with a round ear at the top right for the button.
gfx::Bitmap DrawnMask() {
    gfx::Bitmap mask(kWidth, kHeight);
    auto inside = [](double x, double y, double cx, double cy, double rx, double ry) {
        return std::pow((x - cx) / rx, 2) + std::pow((y - cy) / ry, 2) <= 1.0;
    };
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bool body = inside(x + 0.5, y + 0.5, 150, 110, 150, 88);
            bool ear = inside(x + 0.5, y + 0.5, 270, 50, 30, 30);
            mask.SetPixel(x, y, body || ear ? 0xff000000 : kWhite);
        }
    }
    return mask;
}

bool Load(const std::string& path, gfx::Bitmap& image) {
    gchar* bytes = nullptr;
    gsize size = 0;
    std::string error = "cannot be read";
    bool ok =
        g_file_get_contents(path.c_str(), &bytes, &size, nullptr) &&
        gfx::ImageDecoder::Decode(reinterpret_cast<const uint8_t*>(bytes), size, image, error);
    g_free(bytes);
    if (!ok) {
        std::fprintf(stderr, "shaped_window: %s: %s\n", path.c_str(), error.c_str());
    }
    return ok;
}

// A round button that lights up while the pointer is over it. It holds the mouse capture
// while lit, so that it sees the pointer leave.
class CloseButton : public core::Window {
public:
    void OnPaint(gfx::Canvas& canvas, const gfx::Rect&) override {
        canvas.Fill(ClientRect(), lit_ ? gfx::Rgb(230, 80, 60) : gfx::Rgb(150, 40, 30));
        canvas.DrawText("X", ClientRect(), gfx::Font("Liberation Sans", -18, true, false),
                        gfx::Rgb(255, 255, 255), {gfx::TextAlign::Center, true});
    }
    void OnMouseMove(unsigned, gfx::Point p) override {
        bool over = Ui()->WindowFromPoint(ClientToScreen(p)) == this;
        if (over && !HasCapture()) {
            SetCapture();
        } else if (!over && HasCapture()) {
            Ui()->ReleaseCapture();
        }
        Light(over);
    }
    void OnCaptureChanged(core::Window*) override { Light(false); }
    void OnLButtonUp(unsigned, gfx::Point p) override {
        if (ClientRect().Contains(p)) {
            Ui()->PostQuit(0);
        }
    }

private:
    void Light(bool lit) {
        if (lit != lit_) {
            lit_ = lit;
            Invalidate(false);
        }
    }
    bool lit_ = false;
};

class SkinWindow : public core::Window {
public:
    SkinWindow(host::Host& host, gfx::Bitmap picture) : host_(host), picture_(std::move(picture)) {}

    void OnPaint(gfx::Canvas& canvas, const gfx::Rect&) override {
        canvas.DrawBitmap(picture_, {0, 0});
    }
    void OnLButtonDown(unsigned, gfx::Point p) override {
        host_.BeginMoveDrag(*this, ClientToScreen(p));
    }
    void OnRButtonDown(unsigned, gfx::Point) override {
        if (host_.PopupMenu(*this, {{"Close", 1}}, host_.PointerPosition()) == 1) {
            Ui()->PostQuit(0);
        }
    }
    bool OnKeyDown(int key, unsigned) override {
        if (key != core::VK_ESCAPE) {
            return false;
        }
        Ui()->PostQuit(0);
        return true;
    }
    void OnTimer(int) override { Ui()->PostQuit(1); }

private:
    host::Host& host_;
    gfx::Bitmap picture_;
};

int Check(host::GtkHost& host, core::Window& window, const gfx::Region& shape) {
    window.SetTimer(1, 10000);  // give up after ten seconds
    bool matches = host.Ui().RunModal([&] { return host.ServerShape(window) == shape; });
    std::printf("shaped_window: the window's outline %s the mask\n",
                matches ? "matches" : "does not match");
    return matches ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool check = !args.empty() && args.front() == "--check";
    if (check) {
        args.erase(args.begin());
    }
    gfx::Bitmap picture = DrawnPicture();
    gfx::Bitmap mask = DrawnMask();
    if (args.size() == 2 && (!Load(args[0], picture) || !Load(args[1], mask))) {
        return 2;
    }
    std::string error;
    std::unique_ptr<host::GtkHost> host = host::GtkHost::Create(error);
    if (host == nullptr) {
        std::fprintf(stderr, "shaped_window: %s\n", error.c_str());
        return 2;
    }
    SkinWindow window(*host, std::move(picture));
    CloseButton button;
    if (!window.CreateTopLevel(host->Ui(),
                               gfx::Rect::FromSize(100, 100, mask.Width(), mask.Height())) ||
        !button.CreateChild(window, kButton)) {
        return 2;
    }
    window.SetText("Shaped window");
    // Pure white is cut away; the mask is never empty, so there always is a region.
    gfx::Region shape = *skin::RegionFromMask(&mask, gfx::Rgb(255, 255, 255), gfx::Rgb(0, 0, 0));
    if (!host->SetShape(window, &shape)) {
        std::fprintf(stderr, "shaped_window: the desktop refused the shape\n");
    }
    host->SetCloseHandler([&](core::Window&) { host->Ui().PostQuit(0); });
    window.Show(true);
    return check ? Check(*host, window, shape) : host->Run();
}

// SPDX-License-Identifier: MIT
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/Host.h"
#include "platform/host/gtk/DesktopNotifier.h"

namespace host {

// The host on a GTK 3 desktop. A top-level window is an undecorated GtkWindow holding one
// drawing area that shows the back buffer; its events go into the window tree. With a
// compositor the window is RGBA, pixels outside its shape are transparent and the shape
// is an input shape; without one the shape is the window's own (X11 SHAPE) outline.
class GtkHost : public Host {
public:
    // The name a window manager knows the program's windows by.
    struct Identity {
        std::string name;       // the program's name (WM_CLASS instance, notifications)
        std::string className;  // the group of its windows (WM_CLASS class)
    };

    // Null when GTK cannot open the display; error then says why. An identity, set once
    // per process before the first host, lets window managers group the program's windows
    // and task lists show them as one program's; its name also goes in front of message
    // box lines on standard error.
    static std::unique_ptr<GtkHost> Create(std::string& error,
                                           const std::optional<Identity>& identity = {});
    ~GtkHost() override;

    // Called when the desktop asks to close a top-level window (instead of closing it).
    void SetCloseHandler(std::function<void(core::Window&)> handler) {
        closeHandler_ = std::move(handler);
    }
    // The native window of a top-level window, or null.
    GtkWidget* NativeWindow(const core::Window& topLevel) const;
    // The outline the X server holds for a shown top-level window (its bounding shape, or
    // its input shape with a compositor), read back from the server; the whole window
    // when it has no shape. Nothing when the window is not realized or not on X11.
    std::optional<gfx::Region> ServerShape(const core::Window& topLevel) const;

    // Backend
    int64_t NowMs() override;
    bool ProcessEvents(bool block, int64_t timeoutMs) override;
    void Wake() override;
    int HoverTimeMs() override { return kHoverTimeMs; }
    void TopLevelCreated(core::Window& window) override;
    void TopLevelDestroyed(core::Window& window) override;
    void TopLevelChanged(core::Window& window) override;
    void Raise(core::Window& window) override;
    void Present(core::Window& window, const gfx::Rect& rect) override;
    void CaptureChanged(core::Window& topLevel, bool held) override;
    void AccessibleChanged(core::Window& window, core::AccessibleChange change) override;

    // Host
    bool SetShape(core::Window& topLevel, const gfx::Region* shape) override;
    void BeginMoveDrag(core::Window& topLevel, gfx::Point screen) override;
    void Minimize(core::Window& topLevel) override;
    void SetWindowIcon(core::Window& topLevel, const std::string& png) override;
    void Notify(core::Window& topLevel, const std::string& summary,
                const std::string& body) override;
    void SetCursor(Cursor cursor) override;
    gfx::Point PointerPosition() override;
    gfx::Rect WorkArea() override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    std::optional<std::string> PickFolder(core::Window* owner, const std::string& title) override;
    int RunDialog(core::Window* owner, const DialogTemplate& dialog,
                  DialogController& controller) override;
    int PopupMenu(core::Window& owner, const std::vector<MenuItem>& items,
                  gfx::Point screen) override;
    void SetToolTip(core::Window& window, const gfx::Rect& rect, const std::string& text,
                    bool active) override;
    void RemoveToolTip(core::Window& window) override;
    bool OpenFile(core::Window* owner, const std::string& path,
                  const std::string& workingFolder) override;

    static constexpr int kHoverTimeMs = 400;

protected:
    int ShowMessageBox(const Question& question) override;

private:
    struct Native;
    struct ToolTip {
        gfx::Rect rect;
        std::string text;
        bool active;
    };

    GtkHost() = default;
    Native* Find(const core::Window& topLevel) const;
    GtkWindow* Parent(core::Window* owner) const;
    void ReturnFocus(core::Window* owner) const;
    void Connect(Native& native);
    void ApplyCursor(Native& native);

    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data);
    static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer data);
    static gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer data);
    static gboolean OnLeave(GtkWidget* widget, GdkEventCrossing* event, gpointer data);
    static gboolean OnScroll(GtkWidget* widget, GdkEventScroll* event, gpointer data);
    static gboolean OnKey(GtkWidget* widget, GdkEventKey* event, gpointer data);
    static gboolean OnKeyRelease(GtkWidget* widget, GdkEventKey* event, gpointer data);
    static gboolean OnFocus(GtkWidget* widget, GdkEventFocus* event, gpointer data);
    static gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer data);
    static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer data);
    static gboolean OnQueryToolTip(GtkWidget* widget, gint x, gint y, gboolean keyboard,
                                   GtkTooltip* tooltip, gpointer data);

    std::map<const core::Window*, std::unique_ptr<Native>> natives_;
    std::map<core::WindowHandle, ToolTip> toolTips_;
    std::function<void(core::Window&)> closeHandler_;
    Cursor cursor_ = Cursor::Arrow;
    bool applyingConfigure_ = false;
    DesktopNotifier notifier_;
};

}  // namespace host

// SPDX-License-Identifier: MIT
#include "platform/host/gtk/GtkHost.h"

#include <cmath>

#include "platform/gfx/TextLayout.h"
#include "platform/host/gtk/AccessibleArea.h"
#include "platform/host/gtk/AccessibleTree.h"
#include "platform/host/gtk/GtkKeys.h"
#include "platform/host/gtk/GtkPixbuf.h"
#include "platform/host/gtk/GtkTemplateDialog.h"
#include "platform/host/gtk/X11Shape.h"
#include "platform/sys/DefaultApplication.h"

namespace host {

// Implements the host on GTK: each top-level window gets an undecorated GtkWindow holding a single
// drawing area, and a Native entry in natives_ ties them together. Changes flow from the window to
// GTK through the TopLevel functions, and GTK's signals flow back through the static On handlers,
// which find the Native in their user data and pass input to the UiThread. Drawing copies the
// window's back buffer. Modal services show a GTK dialog or menu and let RunModal handle events
// until a local variable holds the outcome. Everything here runs on the thread of GTK's main loop,
// apart from Wake.
struct GtkHost::Native {
    GtkHost* host = nullptr;
    core::Window* window = nullptr;
    GtkWidget* gtkWindow = nullptr;
    GtkWidget* area = nullptr;
    // The ATK objects of the window's children, which the area's accessible object lists.
    std::unique_ptr<AccessibleTree> accessibles;
    bool composited = false;
    std::optional<gfx::Region> shape;
    bool grabbed = false;
    // The hardware code of the key last pressed and not released yet: the keyboard's
    // auto-repeat presses it again without a release in between.
    guint16 heldKey = 0;
};

namespace {

// GDK's button 3 is the right one. Other modifiers, such as Alt or the middle button, are left
// out.
unsigned KeysOf(guint state) {
    unsigned keys = 0;
    keys |= (state & GDK_BUTTON1_MASK) != 0 ? core::MK_LBUTTON : 0;
    keys |= (state & GDK_BUTTON3_MASK) != 0 ? core::MK_RBUTTON : 0;
    keys |= (state & GDK_SHIFT_MASK) != 0 ? core::MK_SHIFT : 0;
    keys |= (state & GDK_CONTROL_MASK) != 0 ? core::MK_CONTROL : 0;
    return keys;
}

// Rounds down, not towards zero: x = -0.5 becomes -1, outside the window, where a plain cast would
// give 0, its first column. Such values occur while the pointer is grabbed.
gfx::Point PointOf(double x, double y) {
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

// Besides the buttons' own responses this gets GTK_RESPONSE_DELETE_EVENT, from a closed box or
// from ShowMessageBox when the loop ended without an answer.
int ResultOf(int response, MessageBoxButtons buttons) {
    switch (response) {
        case GTK_RESPONSE_OK:
            return IDOK;
        case GTK_RESPONSE_YES:
            return IDYES;
        case GTK_RESPONSE_NO:
            return IDNO;
        case GTK_RESPONSE_CANCEL:
            return IDCANCEL;
        default:
            break;
    }
    // Closed without a button: the answer a Cancel (or the only) button would give.
    return buttons == MessageBoxButtons::Ok      ? IDOK
           : buttons == MessageBoxButtons::YesNo ? IDNO
                                                 : IDCANCEL;
}

GtkMessageType TypeOf(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::Error:
            return GTK_MESSAGE_ERROR;
        case MessageBoxIcon::Warning:
            return GTK_MESSAGE_WARNING;
        case MessageBoxIcon::Information:
            return GTK_MESSAGE_INFO;
        case MessageBoxIcon::Question:
            return GTK_MESSAGE_QUESTION;
        case MessageBoxIcon::None:
            break;
    }
    // GTK shows no icon for this type.
    return GTK_MESSAGE_OTHER;
}

// The data is the waiting function's local optional; filling it makes the condition of its modal
// loop true.
void StoreResponse(GtkWidget*, gint response, gpointer data) {
    *static_cast<std::optional<int>*>(data) = response;
}

}  // namespace

// Every window is drawn with Cairo into a back buffer, so GDK need not look for OpenGL
// visuals: on X11 that loads the GL driver, which can add more than 100 ms to the start
// where OpenGL is rendered in software. A GDK_GL setting of the user's own is kept. The setting is
// removed again after the start, so that programs opened from here do not inherit it.
std::unique_ptr<GtkHost> GtkHost::Create(std::string& error,
                                         const std::optional<Identity>& identity) {
    // Set before GTK starts, since GTK reads the program name while starting.
    if (identity) {
        g_set_prgname(identity->name.c_str());
    }
    // Remembered so that the unset below removes only a value that was put here.
    bool glSetHere = g_getenv("GDK_GL") == nullptr;
    if (glSetHere) {
        g_setenv("GDK_GL", "disable", TRUE);
    }
    // Unlike gtk_init, this reports a display that cannot be opened and lets the caller decide,
    // where gtk_init would end the program.
    bool started = gtk_init_check(nullptr, nullptr) != 0;
    if (glSetHere) {
        g_unsetenv("GDK_GL");
    }
    if (!started) {
        error = "cannot open the display";
        return nullptr;
    }
    std::unique_ptr<GtkHost> host(new GtkHost);
    if (identity) {
        // After GTK's start, which sets the class from the program's name.
        gdk_set_program_class(identity->className.c_str());
        host->SetProgramName(identity->name);
    }
    return host;
}

GtkHost::~GtkHost() {
    // The windows have to go while this class's overrides and natives_ still exist; in the base
    // destructor, virtual calls no longer reach them.
    ShutDown();
}

int64_t GtkHost::NowMs() {
    // The monotonic clock counts microseconds and does not jump when the system time is set:
    // 1234567 becomes 1234.
    return g_get_monotonic_time() / 1000;
}

// Handles what is pending and tells whether anything was. With block set it first waits for an
// event, a Wake or the end of timeoutMs; a negative timeout waits without limit.
bool GtkHost::ProcessEvents(bool block, int64_t timeoutMs) {
    guint timer = 0;
    if (block && timeoutMs >= 0) {
        // GLib's wait has no time limit of its own, so a one-shot timer serves as the event that
        // ends it. Its callback sets timer to 0, which marks the source as gone.
        timer = g_timeout_add(
            static_cast<guint>(std::min<int64_t>(timeoutMs, G_MAXINT)),
            [](gpointer flag) -> gboolean {
                *static_cast<guint*>(flag) = 0;
                return G_SOURCE_REMOVE;
            },
            &timer);
    }
    bool handled = g_main_context_iteration(nullptr, block) != 0;
    // Further events are taken without waiting, at most 64 of them, so that a steady stream cannot
    // keep the caller from its other work.
    for (int i = 0; i < 64 && g_main_context_iteration(nullptr, FALSE); ++i) {
        handled = true;
    }
    // Still set means that the timer has not fired. It must go now, because it points at a local
    // variable, while removing a source that has already gone would draw a GLib warning.
    if (timer != 0) {
        g_source_remove(timer);
    }
    return handled;
}

void GtkHost::Wake() {
    // May be called from another thread. If the loop is not waiting at the moment, its next wait
    // returns at once, so the wake-up is not lost.
    g_main_context_wakeup(nullptr);
}

// Null for a window that has no native side, such as a child window or one already destroyed;
// callers check for it.
GtkHost::Native* GtkHost::Find(const core::Window& topLevel) const {
    auto it = natives_.find(&topLevel);
    return it != natives_.end() ? it->second.get() : nullptr;
}

GtkWidget* GtkHost::NativeWindow(const core::Window& topLevel) const {
    Native* native = Find(topLevel);
    return native != nullptr ? native->gtkWindow : nullptr;
}

std::optional<gfx::Region> GtkHost::ServerShape(const core::Window& topLevel) const {
    Native* native = Find(topLevel);
    if (native == nullptr) {
        return std::nullopt;
    }
    // The flag is passed along because SetShape sets a different kind of shape for composited
    // windows.
    return X11Shape::Read(gtk_widget_get_window(native->gtkWindow), native->composited);
}

GtkWindow* GtkHost::Parent(core::Window* owner) const {
    // The owner may be a control; GTK needs the top-level window around it.
    return owner != nullptr ? GTK_WINDOW(NativeWindow(owner->TopLevel())) : nullptr;
}

// Once a box it owned has gone, the owner is the active window again, whether or not a
// window manager hands the focus back, and its focused control has the focus again.
void GtkHost::ReturnFocus(core::Window* owner) const {
    if (GtkWindow* parent = Parent(owner)) {
        gtk_window_present(parent);
    }
}

void GtkHost::TopLevelCreated(core::Window& window) {
    auto native = std::make_unique<Native>();
    native->host = this;
    native->window = &window;
    native->gtkWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* gtkWindow = GTK_WINDOW(native->gtkWindow);
    gtk_window_set_decorated(gtkWindow, FALSE);
    // Keeps GTK from painting the theme's background, which would show through where the window is
    // meant to be transparent.
    gtk_widget_set_app_paintable(native->gtkWindow, TRUE);
    GdkScreen* screen = gtk_widget_get_screen(native->gtkWindow);
    GdkVisual* rgba = gdk_screen_get_rgba_visual(screen);
    // Transparency needs both a visual with alpha and a running compositor. The visual has to be
    // set before the window is realized, so the choice is made here once and kept in composited
    // for SetShape and OnDraw.
    if (rgba != nullptr && gdk_screen_is_composited(screen)) {
        gtk_widget_set_visual(native->gtkWindow, rgba);
        native->composited = true;
    }
    native->area = AccessibleArea::New();
    native->accessibles = std::make_unique<AccessibleTree>();
    AccessibleArea::Attach(native->area, &window, native->accessibles.get());
    gtk_widget_set_can_focus(native->area, TRUE);
    gtk_widget_add_events(native->area, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                            GDK_BUTTON_RELEASE_MASK | GDK_LEAVE_NOTIFY_MASK |
                                            GDK_KEY_PRESS_MASK | GDK_SCROLL_MASK);
    // Without this GTK sends no query-tooltip signal, and OnQueryToolTip would not run.
    gtk_widget_set_has_tooltip(native->area, TRUE);
    gtk_container_add(GTK_CONTAINER(native->gtkWindow), native->area);
    gtk_widget_show(native->area);
    // The handlers keep the address of the Native. It lies on the heap, so moving the unique_ptr
    // into the map leaves that address valid.
    Connect(*native);
    natives_[&window] = std::move(native);
    // Comes after the map entry, which it looks up, and brings title, size, position and
    // visibility into line with the window.
    TopLevelChanged(window);
}

// Hands the Native to the handlers as their data, so it has to outlive the widgets;
// TopLevelDestroyed therefore erases it last.
void GtkHost::Connect(Native& native) {
    g_signal_connect(native.area, "draw", G_CALLBACK(OnDraw), &native);
    g_signal_connect(native.area, "motion-notify-event", G_CALLBACK(OnMotion), &native);
    g_signal_connect(native.area, "button-press-event", G_CALLBACK(OnButton), &native);
    g_signal_connect(native.area, "button-release-event", G_CALLBACK(OnButton), &native);
    g_signal_connect(native.area, "leave-notify-event", G_CALLBACK(OnLeave), &native);
    g_signal_connect(native.area, "scroll-event", G_CALLBACK(OnScroll), &native);
    g_signal_connect(native.area, "query-tooltip", G_CALLBACK(OnQueryToolTip), &native);
    g_signal_connect(native.gtkWindow, "key-press-event", G_CALLBACK(OnKey), &native);
    g_signal_connect(native.gtkWindow, "key-release-event", G_CALLBACK(OnKeyRelease), &native);
    // After GTK's own handler, which gives the drawing area the focus: the focused control
    // then tells assistive technology last, so the reader lands on it, not on the area.
    g_signal_connect_after(native.gtkWindow, "focus-in-event", G_CALLBACK(OnFocus), &native);
    g_signal_connect(native.gtkWindow, "focus-out-event", G_CALLBACK(OnFocus), &native);
    g_signal_connect(native.gtkWindow, "configure-event", G_CALLBACK(OnConfigure), &native);
    g_signal_connect(native.gtkWindow, "delete-event", G_CALLBACK(OnDelete), &native);
}

void GtkHost::TopLevelDestroyed(core::Window& window) {
    auto it = natives_.find(&window);
    if (it == natives_.end()) {
        return;
    }
    // The area holds a plain pointer to the tree, and a reader may still ask it for children; it
    // is cleared before the tree is deleted.
    AccessibleArea::Attach(it->second->area, nullptr, nullptr);
    it->second->accessibles.reset();
    gtk_widget_destroy(it->second->gtkWindow);
    natives_.erase(it);
}

void GtkHost::TopLevelChanged(core::Window& window) {
    Native* native = Find(window);
    // While OnConfigure takes over a position from the desktop, sending it back would ask for
    // another move and could start an endless exchange.
    if (native == nullptr || applyingConfigure_) {
        return;
    }
    GtkWindow* gtkWindow = GTK_WINDOW(native->gtkWindow);
    const gfx::Rect& rect = window.WindowRect();
    gtk_window_set_title(gtkWindow, gfx::TextLayout::ValidUtf8(window.Text()).c_str());
    gtk_widget_set_size_request(native->area, rect.Width(), rect.Height());
    // GTK refuses a size of 0, so an empty window is asked for as 1 by 1.
    gtk_window_resize(gtkWindow, std::max(rect.Width(), 1), std::max(rect.Height(), 1));
    gtk_window_move(gtkWindow, rect.left, rect.top);
    gtk_widget_set_sensitive(native->gtkWindow, window.IsEnabled());
    // Acts on a difference only, since this function also runs for changes of title, size or
    // position.
    if (window.IsVisible() && !gtk_widget_get_visible(native->gtkWindow)) {
        gtk_widget_show(native->gtkWindow);
        // The GDK window exists from the first show on, so a cursor chosen earlier can take effect
        // only now.
        ApplyCursor(*native);
    } else if (!window.IsVisible() && gtk_widget_get_visible(native->gtkWindow)) {
        gtk_widget_hide(native->gtkWindow);
    }
}

// Presenting a window also shows it: a hidden one stays hidden (it comes up on top when it
// is shown), so that it is mapped once, when it is shown, and never mapped, withdrawn and
// mapped again (which a window manager may leave unmapped).
void GtkHost::Raise(core::Window& window) {
    Native* native = Find(window);
    if (native != nullptr && window.IsVisible()) {
        gtk_window_present(GTK_WINDOW(native->gtkWindow));
    }
}

void GtkHost::Present(core::Window& window, const gfx::Rect& rect) {
    if (Native* native = Find(window)) {
        // Marks the rectangle as out of date and returns; OnDraw copies it from the back buffer
        // when GTK next paints.
        gtk_widget_queue_draw_area(native->area, rect.left, rect.top, rect.Width(), rect.Height());
    }
}

void GtkHost::CaptureChanged(core::Window& topLevel, bool held) {
    Native* native = Find(topLevel);
    GdkWindow* gdkWindow = native != nullptr ? gtk_widget_get_window(native->area) : nullptr;
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    // The grab can fail, for instance while another program holds the pointer. Then grabbed stays
    // false, nothing is released later, and the next call with held set tries again.
    if (held && gdkWindow != nullptr && !native->grabbed) {
        // The captured window must see the pointer also outside the top-level window.
        native->grabbed = gdk_seat_grab(seat, gdkWindow, GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE,
                                        nullptr, nullptr, nullptr, nullptr) == GDK_GRAB_SUCCESS;
    } else if (!held && native != nullptr && native->grabbed) {
        gdk_seat_ungrab(seat);
        native->grabbed = false;
    }
}

void GtkHost::AccessibleChanged(core::Window& window, core::AccessibleChange change) {
    Native* native = Find(window.TopLevel());
    if (native == nullptr) {
        return;
    }
    // Child windows have their objects in the tree, while the top-level window is represented by
    // the area, where its busy state is the one change passed on.
    if (&window != native->window) {
        native->accessibles->Changed(window, change);
    } else if (change == core::AccessibleChange::States) {
        AccessibleArea::StatesChanged(native->area);
    }
}

bool GtkHost::SetShape(core::Window& topLevel, const gfx::Region* shape) {
    Native* native = Find(topLevel);
    if (native == nullptr) {
        return false;
    }
    cairo_region_t* region = shape != nullptr ? shape->Native() : nullptr;
    // On a composited screen just the input is cut here, and OnDraw leaves the pixels outside the
    // region transparent, which allows soft edges. Without a compositor the window itself is cut.
    // A null region removes the shape in both cases.
    if (native->composited) {
        gtk_widget_input_shape_combine_region(native->gtkWindow, region);
    } else {
        gtk_widget_shape_combine_region(native->gtkWindow, region);
    }
    native->shape.reset();
    if (shape != nullptr) {
        // A copy, because OnDraw needs the region long after this call and the pointer belongs to
        // the caller.
        native->shape = *shape;
    }
    gtk_widget_queue_draw(native->area);
    return true;
}

void GtkHost::BeginMoveDrag(core::Window& topLevel, gfx::Point screen) {
    if (Native* native = Find(topLevel)) {
        // The 1 is the left button, whose release ends the move. The time of the event being
        // handled shows the window manager that the request follows from that press.
        gtk_window_begin_move_drag(GTK_WINDOW(native->gtkWindow), 1, screen.x, screen.y,
                                   gtk_get_current_event_time());
    }
}

// A click on the notification brings the window up if it still exists.
void GtkHost::Notify(core::Window& topLevel, const std::string& summary, const std::string& body) {
    // The click may come long after the window has gone, so the callback keeps the handle and
    // looks the window up again instead of holding a reference.
    core::WindowHandle handle = topLevel.Handle();
    notifier_.Show(gfx::TextLayout::ValidUtf8(summary), gfx::TextLayout::ValidUtf8(body),
                   [this, handle] {
                       if (core::Window* window = core::Window::FromHandle(handle)) {
                           Raise(*window);
                       }
                   });
}

void GtkHost::Minimize(core::Window& topLevel) {
    if (Native* native = Find(topLevel)) {
        gtk_window_iconify(GTK_WINDOW(native->gtkWindow));
    }
}

void GtkHost::SetWindowIcon(core::Window& topLevel, const std::string& png) {
    Native* native = Find(topLevel);
    GdkPixbuf* icon = GtkPixbuf::FromBytes(png);
    // Without a picture the window keeps the icon it had.
    if (native != nullptr && icon != nullptr) {
        // One picture serves as large and small icon; the desktop scales it.
        gtk_window_set_icon(GTK_WINDOW(native->gtkWindow), icon);
    }
    // Releases this function's reference; the window holds its own.
    if (icon != nullptr) {
        g_object_unref(icon);
    }
}

// The download run sets the busy cursor once per received chunk: only a change reaches the
// X server.
void GtkHost::SetCursor(Cursor cursor) {
    if (cursor == cursor_) {
        return;
    }
    cursor_ = cursor;
    // Windows not realized yet are passed over by ApplyCursor and get the cursor when
    // TopLevelChanged shows them.
    for (auto& [window, native] : natives_) {
        ApplyCursor(*native);
    }
}

void GtkHost::ApplyCursor(Native& native) {
    GdkWindow* gdkWindow = gtk_widget_get_window(native.gtkWindow);
    if (gdkWindow == nullptr) {
        return;
    }
    GdkCursor* cursor = gdk_cursor_new_from_name(gdk_window_get_display(gdkWindow),
                                                 cursor_ == Cursor::Busy ? "progress" : "default");
    gdk_window_set_cursor(gdkWindow, cursor);
    // The drawing area has a GDK window of its own on top of the outer one, so both get the
    // cursor.
    if (GdkWindow* areaWindow = gtk_widget_get_window(native.area)) {
        gdk_window_set_cursor(areaWindow, cursor);
    }
    // A cursor theme may lack the name. GDK then gets null, which stands for the default cursor,
    // and there is nothing to release.
    if (cursor != nullptr) {
        g_object_unref(cursor);
    }
}

gfx::Point GtkHost::PointerPosition() {
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    int x = 0;
    int y = 0;
    gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
    return {x, y};
}

gfx::Rect GtkHost::WorkArea() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    // A desktop need not name a primary monitor, in which case the first one serves. With no
    // monitor at all the result is an empty rectangle.
    if (monitor == nullptr) {
        monitor = gdk_display_get_monitor(display, 0);
    }
    GdkRectangle area{0, 0, 0, 0};
    if (monitor != nullptr) {
        gdk_monitor_get_workarea(monitor, &area);
    }
    return gfx::Rect::FromSize(area.x, area.y, area.width, area.height);
}

void GtkHost::SetClipboardText(const std::string& text) {
    // The length is passed in bytes, so GTK need not look for a terminating null.
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.c_str(),
                           static_cast<gint>(text.size()));
}

std::string GtkHost::ClipboardText() {
    // Asks the clipboard's owner and keeps the main loop running until it replies, so other events
    // can be handled during this call. Null, when there is no text, becomes an empty string.
    gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

int GtkHost::ShowMessageBox(const Question& question) {
    GtkButtonsType buttons = question.buttons == MessageBoxButtons::Ok      ? GTK_BUTTONS_OK
                             : question.buttons == MessageBoxButtons::YesNo ? GTK_BUTTONS_YES_NO
                                                                            : GTK_BUTTONS_OK_CANCEL;
    // The question carries a handle, not a pointer, so the window is looked up here.
    core::Window* owner = core::Window::FromHandle(question.owner);
    // The text goes in as the argument of "%s"; a percent sign in it is shown as it is and not
    // read as a format.
    GtkWidget* dialog =
        gtk_message_dialog_new(Parent(owner), GTK_DIALOG_MODAL, TypeOf(question.icon), buttons,
                               "%s", gfx::TextLayout::ValidUtf8(question.text).c_str());
    GtkTemplateDialog::PlaceOver(GTK_WINDOW(dialog), Parent(owner));
    std::string caption = gfx::TextLayout::ValidUtf8(question.caption);
    gtk_window_set_title(GTK_WINDOW(dialog), caption.c_str());
    // GTK names the box after its kind ("Question"); a reader should say its caption.
    atk_object_set_name(gtk_widget_get_accessible(dialog), caption.c_str());
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), question.buttons == MessageBoxButtons::YesNo
                                                            ? GTK_RESPONSE_YES
                                                            : GTK_RESPONSE_OK);
    // The handler writes to this local variable, so the dialog has to be destroyed before the
    // function returns.
    std::optional<int> response;
    g_signal_connect(dialog, "response", G_CALLBACK(StoreResponse), &response);
    // Escape and the close button send a delete event: the dialog answers it with a
    // response, and this handler keeps GTK from destroying the box under the loop below,
    // which destroys it once, when it has ended.
    g_signal_connect(dialog, "delete-event", G_CALLBACK(gtk_true), nullptr);
    gtk_widget_show_all(dialog);
    Ui().RunModal([&] { return response.has_value(); });
    gtk_widget_destroy(dialog);
    ReturnFocus(owner);
    // The loop can end without a response; that counts as closing the box, so a yes-or-no question
    // answers IDNO.
    return ResultOf(response.value_or(GTK_RESPONSE_DELETE_EVENT), question.buttons);
}

std::optional<std::string> GtkHost::PickFolder(core::Window* owner, const std::string& title) {
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        title.c_str(), Parent(owner), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, nullptr, nullptr);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    std::optional<int> response;
    g_signal_connect(chooser, "response", G_CALLBACK(StoreResponse), &response);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
    Ui().RunModal([&] { return response.has_value(); });
    std::optional<std::string> folder;
    // An empty optional compares unequal, so a cancelled picker and a loop that ended early both
    // return nothing.
    if (response == GTK_RESPONSE_ACCEPT) {
        // Null when the chosen place has no local path; the result then stays empty as well.
        if (gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
            folder = path;
            g_free(path);
        }
    }
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(chooser));
    // A native chooser is no widget: destroying it takes it off the screen, and the reference from
    // its creation still has to be dropped.
    g_object_unref(chooser);
    ReturnFocus(owner);
    return folder;
}

int GtkHost::RunDialog(core::Window* owner, const DialogTemplate& dialog,
                       DialogController& controller) {
    // Declared outside the block, so that the answer outlives the dialog. The block's end destroys
    // the dialog before ReturnFocus presents the owner.
    std::optional<int> result;
    {
        GtkTemplateDialog running(Parent(owner), dialog, controller);
        Ui().RunModal([&] { return running.Result().has_value(); });
        result = running.Result();
    }
    ReturnFocus(owner);
    // A loop that ended before the controller gave a result counts as cancelled.
    return result.value_or(IDCANCEL);
}

int GtkHost::PopupMenu(core::Window& owner, const std::vector<MenuItem>& items, gfx::Point screen) {
    Native* native = Find(owner.TopLevel());
    if (native == nullptr) {
        return 0;
    }
    GtkWidget* menu = gtk_menu_new();
    // Stays 0, the answer for "nothing chosen", when the menu is closed without a choice.
    int chosen = 0;
    bool closed = false;
    for (const MenuItem& item : items) {
        GtkWidget* entry =
            item.command == 0
                ? gtk_separator_menu_item_new()
                : gtk_menu_item_new_with_label(gfx::TextLayout::ValidUtf8(item.text).c_str());
        // The command is stored in the pointer value itself, so nothing has to be allocated or
        // freed, and the activate handler reads it back.
        g_object_set_data(G_OBJECT(entry), "command", GINT_TO_POINTER(item.command));
        g_signal_connect(entry, "activate", G_CALLBACK(+[](GtkMenuItem* entry, gpointer data) {
                             *static_cast<int*>(data) =
                                 GPOINTER_TO_INT(g_object_get_data(G_OBJECT(entry), "command"));
                         }),
                         &chosen);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
    }
    // Sent when the menu closes, with or without a choice, so it is the signal that ends the modal
    // loop.
    g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkMenuShell*, gpointer data) {
                         *static_cast<bool*>(data) = true;
                     }),
                     &closed);
    gtk_widget_show_all(menu);
    // Ties the menu to the area, so that it appears on the same screen and goes if the area is
    // destroyed.
    gtk_menu_attach_to_widget(GTK_MENU(menu), native->area, nullptr);
    gfx::Point origin = owner.TopLevel().ClientToScreen({0, 0});
    // GTK wants the place relative to the area: screen point (130, 80) with the client origin at
    // (100, 50) gives (30, 30).
    GdkRectangle at{screen.x - origin.x, screen.y - origin.y, 1, 1};
    gtk_menu_popup_at_rect(GTK_MENU(menu), gtk_widget_get_window(native->area), &at,
                           GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, nullptr);
    Ui().RunModal([&] { return closed; });
    gtk_widget_destroy(menu);
    return chosen;
}

void GtkHost::SetToolTip(core::Window& window, const gfx::Rect& rect, const std::string& text,
                         bool active) {
    // Kept under the window's handle, so a second call replaces the first tooltip. OnQueryToolTip
    // reads the entry when the pointer rests.
    toolTips_[window.Handle()] = {rect, gfx::TextLayout::ValidUtf8(text), active};
}

void GtkHost::RemoveToolTip(core::Window& window) {
    toolTips_.erase(window.Handle());
}

bool GtkHost::OpenFile(core::Window*, const std::string& path, const std::string& workingFolder) {
    return sys::OpenWithDefaultApplication(path, workingFolder);
}

gboolean GtkHost::OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    auto* native = static_cast<Native*>(data);
    gfx::Bitmap* buffer = native->window->BackBuffer();
    // Source replaces the pixels, alpha included, where the default operator would blend the
    // buffer with what is already there.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (native->composited) {
        // Clears to fully transparent first; with the clip below, everything outside the shape
        // stays that way.
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        cairo_paint(cr);
        if (native->shape) {
            gdk_cairo_region(cr, native->shape->Native());
            cairo_clip(cr);
        }
    }
    if (buffer != nullptr && buffer->Surface() != nullptr) {
        cairo_set_source_surface(cr, buffer->Surface(), 0, 0);
        cairo_paint(cr);
    }
    // Stops GTK from running further draw handlers over the finished picture.
    return TRUE;
}

gboolean GtkHost::OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
    auto* native = static_cast<Native*>(data);
    // The area fills the window, so the event's coordinates are already the window's client
    // coordinates.
    native->host->Ui().MouseMove(*native->window, PointOf(event->x, event->y),
                                 KeysOf(event->state));
    return TRUE;
}

gboolean GtkHost::OnButton(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* native = static_cast<Native*>(data);
    // Double clicks are told apart by the window tree itself.
    if ((event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE) ||
        (event->button != 1 && event->button != 3)) {
        return TRUE;
    }
    core::MouseButton button =
        event->button == 1 ? core::MouseButton::Left : core::MouseButton::Right;
    // GDK reports the buttons as they were just before the event, so a press lacks its own button
    // and a release still has it. A left press with Shift arrives as MK_SHIFT and is passed on as
    // MK_SHIFT | MK_LBUTTON; its release loses MK_LBUTTON again.
    unsigned flag = event->button == 1 ? core::MK_LBUTTON : core::MK_RBUTTON;
    unsigned keys = KeysOf(event->state);
    gfx::Point p = PointOf(event->x, event->y);
    if (event->type == GDK_BUTTON_PRESS) {
        // Keyboard focus within the GTK window goes to the area on a click, before the window tree
        // decides which control gets it.
        gtk_widget_grab_focus(native->area);
        native->host->Ui().MouseDown(*native->window, button, p, keys | flag);
    } else {
        native->host->Ui().MouseUp(*native->window, button, p, keys & ~flag);
    }
    return TRUE;
}

// Without the smooth-scroll mask GDK reports a wheel in whole steps, one event per notch.
gboolean GtkHost::OnScroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
    auto* native = static_cast<Native*>(data);
    // Sideways scrolling is swallowed. Up counts as 1, down as -1.
    if (event->direction == GDK_SCROLL_UP || event->direction == GDK_SCROLL_DOWN) {
        native->host->Ui().MouseWheel(*native->window, PointOf(event->x, event->y),
                                      event->direction == GDK_SCROLL_UP ? 1 : -1,
                                      KeysOf(event->state));
    }
    return TRUE;
}

gboolean GtkHost::OnLeave(GtkWidget*, GdkEventCrossing* event, gpointer data) {
    auto* native = static_cast<Native*>(data);
    // Inferior means that the pointer went into a window inside the area, so it has not left.
    if (event->detail != GDK_NOTIFY_INFERIOR) {
        native->host->Ui().MouseLeft(*native->window);
    }
    return FALSE;
}

gboolean GtkHost::OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    // A window manager keeps Alt+F4 for itself and asks the window to close; without one
    // the key arrives here and asks the same.
    if (GtkKeys::IsCloseShortcut(event->keyval, event->state)) {
        return OnDelete(nullptr, nullptr, data);
    }
    auto* native = static_cast<Native*>(data);
    core::UiThread& ui = native->host->Ui();
    unsigned keys = KeysOf(event->state);
    // Pressing A sends a plain key down and stores its code; the auto-repeat brings the same code
    // with no release between, and MK_REPEAT is added.
    if (event->hardware_keycode == native->heldKey) {
        keys |= core::MK_REPEAT;
    }
    native->heldKey = event->hardware_keycode;
    // One press can bring both a key code and a character; the key down goes first, and a key
    // without either sends nothing.
    if (int key = GtkKeys::ToKeyCode(event->keyval)) {
        ui.KeyDown(key, keys);
    }
    if (char32_t character = GtkKeys::ToCharacter(event->keyval, event->state)) {
        ui.Char(character);
    }
    // Keeps the key from GTK's own handling, such as moving the focus with Tab, since the window
    // tree deals with keys itself.
    return TRUE;
}

gboolean GtkHost::OnKeyRelease(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* native = static_cast<Native*>(data);
    // Only the latest key counts: with A held and B pressed after it, releasing A leaves B stored,
    // and B's repeats are still recognized.
    if (event->hardware_keycode == native->heldKey) {
        native->heldKey = 0;
    }
    return FALSE;
}

gboolean GtkHost::OnFocus(GtkWidget*, GdkEventFocus* event, gpointer data) {
    auto* native = static_cast<Native*>(data);
    if (event->in == 0) {
        native->heldKey = 0;  // its release goes elsewhere
    }
    native->host->Ui().Activate(event->in != 0 ? native->window : nullptr);
    return FALSE;
}

gboolean GtkHost::OnConfigure(GtkWidget*, GdkEventConfigure*, gpointer data) {
    auto* native = static_cast<Native*>(data);
    GdkWindow* gdkWindow = gtk_widget_get_window(native->area);
    // Before the area is realized it has no position to read.
    if (gdkWindow == nullptr) {
        return FALSE;
    }
    // The client area's position on the screen, whatever frame a window manager adds.
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gdkWindow, &x, &y);
    const gfx::Rect& rect = native->window->WindowRect();
    // Makes TopLevelChanged return at once if the move below leads to it. The size stays the
    // window's own; just the position comes from the desktop.
    native->host->applyingConfigure_ = true;
    native->window->Move(gfx::Rect::FromSize(x, y, rect.Width(), rect.Height()));
    native->host->applyingConfigure_ = false;
    return FALSE;
}

gboolean GtkHost::OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* native = static_cast<Native*>(data);
    if (native->host->closeHandler_) {
        native->host->closeHandler_(*native->window);
    }
    // Keeps GTK from destroying the window; whether it goes is up to the close handler. OnKey
    // calls this function with null widget and event, so neither may be used here.
    return TRUE;
}

gboolean GtkHost::OnQueryToolTip(GtkWidget*, gint x, gint y, gboolean, GtkTooltip* tooltip,
                                 gpointer data) {
    auto* native = static_cast<Native*>(data);
    // The tooltips belong to child windows with their own coordinates, so the point goes by way of
    // the screen into each candidate's client area.
    gfx::Point screen = native->window->ClientToScreen({x, y});
    for (const auto& [handle, tip] : native->host->toolTips_) {
        const core::Window* window = core::Window::FromHandle(handle);
        // The handle may outlive its window, so a missing one is skipped, as are hidden windows
        // and those of other top-level windows. The first match in handle order wins.
        if (window != nullptr && tip.active && window->IsShown() &&
            &const_cast<core::Window*>(window)->TopLevel() == native->window &&
            tip.rect.Contains(window->ScreenToClient(screen))) {
            gtk_tooltip_set_text(tooltip, tip.text.c_str());
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace host

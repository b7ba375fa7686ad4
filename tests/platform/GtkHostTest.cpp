// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ProbeWindow.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/host/gtk/GtkTemplateDialog.h"
#include "platform/widgets/Edit.h"
#include "support/TestImages.h"

namespace {

using gfx::Rect;

// Runs under an X server (the test is registered once more under with-xvfb.sh); without a
// display it is skipped.
class GtkHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // gdk_test_simulate_key sends core X events, which GDK only reads in this mode.
        g_setenv("GDK_CORE_DEVICE_EVENTS", "1", FALSE);
        std::string error;
        host = host::GtkHost::Create(error);
        if (host == nullptr) {
            GTEST_SKIP() << "no display: " << error;
        }
    }

    // Handles events until the condition holds or about five seconds have passed.
    bool RunUntil(const std::function<bool()>& done) {
        int64_t end = host->NowMs() + 5000;
        while (!done() && host->NowMs() < end) {
            host->Ui().PumpMessage();
            host->ProcessEvents(true, 10);
        }
        return done();
    }

    std::unique_ptr<host::GtkHost> host;
};

std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    if (pipe != nullptr) {
        pclose(pipe);
    }
    return output;
}

// Whether the test's environment had a GL setting of its own before any host started.
const bool kGlSetOutside = std::getenv("GDK_GL") != nullptr;

TEST_F(GtkHostTest, StartsWithoutOpenGlAndLeavesNoSettingBehind) {
    if (kGlSetOutside) {
        GTEST_SKIP() << "GDK_GL is set by the environment";
    }
    GError* failure = nullptr;
    GdkGLContext* context = gdk_window_create_gl_context(gdk_get_default_root_window(), &failure);
    EXPECT_EQ(context, nullptr) << "GDK looked for OpenGL";
    ASSERT_NE(failure, nullptr);
    EXPECT_NE(std::string(failure->message).find("disabled"), std::string::npos)
        << failure->message;
    g_error_free(failure);
    EXPECT_EQ(g_getenv("GDK_GL"), nullptr) << "programs opened from here would inherit it";
}

TEST_F(GtkHostTest, ShapedWindowHasTheMaskShapeOnTheServer) {
    core::Window window;
    ASSERT_TRUE(window.CreateTopLevel(host->Ui(), Rect{40, 30, 100, 70}));
    gfx::Region mask(Rect{0, 0, 60, 10});
    mask.Add(Rect{10, 10, 50, 30});
    mask.Add(Rect{0, 30, 20, 40});
    window.SetText("shaped-window-test");
    window.Show(true);
    ASSERT_TRUE(host->SetShape(window, &mask));
    GtkWidget* native = host->NativeWindow(window);
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(native) != 0; }));
    ASSERT_TRUE(RunUntil([&] { return host->ServerShape(window) == mask; }));

    std::string info = RunCommand("xwininfo -shape -name shaped-window-test 2>&1");
    EXPECT_NE(info.find("shape extents:  60x40+0+0"), std::string::npos) << info;
}

// Acts once on the first shown top-level GTK window that is not one of ours (a box or a
// dialog), once it is on the screen; gives up (closing it) after about five seconds.
class BoxAnswerer : public core::Window {
public:
    using Action = std::function<bool(GtkWidget* box)>;
    explicit BoxAnswerer(Action act) : act_(std::move(act)) {}

    void OnTimer(int) override {
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr; item = item->next) {
            GtkWidget* widget = GTK_WIDGET(item->data);
            if (!gtk_widget_get_mapped(widget) ||
                gtk_window_get_decorated(GTK_WINDOW(widget)) == 0) {
                continue;
            }
            if (++ticks > 100) {
                gtk_window_close(GTK_WINDOW(widget));
            } else if (!acted) {
                acted = act_(widget);
            }
        }
        g_list_free(windows);
    }
    bool acted = false;
    int ticks = 0;

private:
    Action act_;
};

// Presses and releases the keys one after another on the box.
BoxAnswerer::Action PressKeys(std::vector<guint> keys) {
    return [keys](GtkWidget* box) {
        bool pressed = true;
        for (guint key : keys) {
            GdkWindow* target = gtk_widget_get_window(box);
            pressed =
                pressed &&
                gdk_test_simulate_key(target, -1, -1, key, GdkModifierType(0), GDK_KEY_PRESS) &&
                gdk_test_simulate_key(target, -1, -1, key, GdkModifierType(0), GDK_KEY_RELEASE);
        }
        return pressed;
    };
}

// The box is answered by Enter; a screen reader names it by its caption, not by GTK's
// word for its kind ("Question").
TEST_F(GtkHostTest, MessageBoxIsAnsweredByAKeyPress) {
    std::string name;
    BoxAnswerer presser([&](GtkWidget* box) {
        name = atk_object_get_name(gtk_widget_get_accessible(box));
        return PressKeys({GDK_KEY_Return})(box);
    });
    ASSERT_TRUE(presser.CreateTopLevel(host->Ui(), Rect{0, 0, 10, 10}));
    presser.SetTimer(1, 50);
    testing::internal::CaptureStderr();
    int answer = host->MessageBox(&presser, "Do you want x to open?", "Message",
                                  host::MessageBoxButtons::YesNo, host::MessageBoxIcon::Question);
    std::string line = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(presser.acted);
    EXPECT_EQ(answer, host::IDYES) << "Enter takes the first button";
    EXPECT_NE(line.find(": Message: Do you want x to open?\n"), std::string::npos);
    EXPECT_EQ(name, "Message");
}

// Escape and the window's close button (the delete event a window manager sends) end a
// box with the answer its Cancel (or only) button gives. The box is destroyed once: a
// second destroy of a box GTK had already destroyed printed a GTK critical (and read
// freed memory).
TEST_F(GtkHostTest, MessageBoxClosedByEscapeOrCloseIsDestroyedOnce) {
    struct Case {
        const char* name;
        BoxAnswerer::Action close;
        host::MessageBoxButtons buttons;
        int answer;
    } cases[] = {
        {"Escape", PressKeys({GDK_KEY_Escape}), host::MessageBoxButtons::YesNo, host::IDNO},
        {"Escape", PressKeys({GDK_KEY_Escape}), host::MessageBoxButtons::Ok, host::IDOK},
        {"close",
         [](GtkWidget* box) {
             gtk_window_close(GTK_WINDOW(box));
             return true;
         },
         host::MessageBoxButtons::OkCancel, host::IDCANCEL},
    };
    for (const Case& t : cases) {
        BoxAnswerer closer(t.close);
        ASSERT_TRUE(closer.CreateTopLevel(host->Ui(), Rect{0, 0, 10, 10}));
        closer.SetTimer(1, 50);
        testing::internal::CaptureStderr();
        int answer = host->MessageBox(&closer, "Download completed!", "Message", t.buttons,
                                      host::MessageBoxIcon::Information);
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(closer.acted) << t.name;
        EXPECT_LE(closer.ticks, 100) << t.name << ": closed by the answerer's time-out";
        EXPECT_EQ(answer, t.answer) << t.name;
        EXPECT_NE(printed.find(": Message: Download completed!\n"), std::string::npos) << t.name;
        EXPECT_EQ(printed.find("CRITICAL"), std::string::npos) << t.name << printed;
    }
}

// A box stands over the window that owns it: transient for it and centred on it. A box
// without an owner (shown before any window exists) is centred on the screen, not left
// at its corner.
TEST_F(GtkHostTest, MessageBoxIsCentredOnItsOwnerOrTheScreen) {
    core::Window owner;
    ASSERT_TRUE(owner.CreateTopLevel(host->Ui(), Rect{300, 200, 500, 400}));
    owner.Show(true);
    for (core::Window* boxOwner : {&owner, static_cast<core::Window*>(nullptr)}) {
        GtkWindow* parent = nullptr;
        GtkWindowPosition position = GTK_WIN_POS_NONE;
        BoxAnswerer answerer([&](GtkWidget* box) {
            parent = gtk_window_get_transient_for(GTK_WINDOW(box));
            g_object_get(box, "window-position", &position, nullptr);
            return PressKeys({GDK_KEY_Return})(box);
        });
        ASSERT_TRUE(answerer.CreateTopLevel(host->Ui(), Rect{0, 0, 10, 10}));
        answerer.SetTimer(1, 50);
        host->MessageBox(boxOwner, "Warning text", "Warning", host::MessageBoxButtons::YesNo,
                         host::MessageBoxIcon::Error);
        ASSERT_TRUE(answerer.acted);
        if (boxOwner != nullptr) {
            EXPECT_EQ(parent, GTK_WINDOW(host->NativeWindow(owner)));
            EXPECT_EQ(position, GTK_WIN_POS_CENTER_ON_PARENT);
        } else {
            EXPECT_EQ(parent, nullptr);
            EXPECT_EQ(position, GTK_WIN_POS_CENTER);
        }
    }
}

// Remembers the password field when the dialog ends with OK.
class PasswordController : public host::DialogController {
public:
    void OnCommand(host::Dialog& dialog, int id) override {
        typed = dialog.GetText(1000);
        host::DialogController::OnCommand(dialog, id);
    }
    std::string typed;
};

TEST_F(GtkHostTest, DialogTemplateTakesTypingEnterAndEscape) {
    host::DialogTemplate password{
        "Enter Package Password",
        187,
        62,
        {{host::ControlKind::Static, -1, {7, 7, 180, 15}, "Password:"},
         {host::ControlKind::Edit, 1000, {7, 20, 180, 34}, "", true},
         {host::ControlKind::DefaultPushButton, host::IDOK, {75, 41, 125, 55}, "OK"},
         {host::ControlKind::PushButton, host::IDCANCEL, {130, 41, 180, 55}, "Cancel"}}};
    struct Case {
        std::vector<guint> keys;
        int result;
        std::string typed;
    } cases[] = {{{GDK_KEY_s, GDK_KEY_e, GDK_KEY_c, GDK_KEY_Return}, host::IDOK, "sec"},
                 {{GDK_KEY_x, GDK_KEY_Escape}, host::IDCANCEL, "x"}};
    for (const Case& t : cases) {
        BoxAnswerer presser(PressKeys(t.keys));
        ASSERT_TRUE(presser.CreateTopLevel(host->Ui(), Rect{0, 0, 10, 10}));
        presser.SetTimer(1, 50);
        PasswordController controller;
        EXPECT_EQ(host->RunDialog(&presser, password, controller), t.result);
        EXPECT_EQ(controller.typed, t.typed);
    }
}

// The first widget of the type in the container's tree, or null.
GtkWidget* FindWidget(GtkWidget* widget, GType type) {
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type)) {
        return widget;
    }
    if (!GTK_IS_CONTAINER(widget)) {
        return nullptr;
    }
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child != nullptr && found == nullptr; child = child->next) {
        found = FindWidget(GTK_WIDGET(child->data), type);
    }
    g_list_free(children);
    return found;
}

// Looks, when the dialog starts, for its label and its field, and whether the label names
// the field (the dialog's widgets go with it).
class LabelController : public host::DialogController {
public:
    void OnInit(host::Dialog& dialog) override {
        GList* windows = gtk_window_list_toplevels();
        for (GList* window = windows; window != nullptr; window = window->next) {
            const char* title = gtk_window_get_title(GTK_WINDOW(window->data));
            if (title != nullptr && std::string(title) == "Labelled") {
                GtkWidget* label = FindWidget(GTK_WIDGET(window->data), GTK_TYPE_LABEL);
                GtkWidget* field = FindWidget(GTK_WIDGET(window->data), GTK_TYPE_ENTRY);
                found = label != nullptr && field != nullptr;
                tied = found && gtk_label_get_mnemonic_widget(GTK_LABEL(label)) == field;
            }
        }
        g_list_free(windows);
        dialog.End(host::IDOK);
    }
    bool found = false;
    bool tied = false;
};

// A static text that names a field is tied to it: the field's mnemonic label, from which
// its accessible name and labelled-by relation come.
TEST_F(GtkHostTest, DialogTemplateTiesALabelToItsField) {
    host::DialogControl label{host::ControlKind::Static, 0, {7, 9, 47, 19}, "Password:"};
    label.labelFor = 1000;
    host::DialogTemplate dialog{
        "Labelled", 187, 40, {label, {host::ControlKind::Edit, 1000, {50, 7, 180, 22}, ""}}};
    LabelController controller;
    EXPECT_EQ(host->RunDialog(nullptr, dialog, controller), host::IDOK);
    ASSERT_TRUE(controller.found);
    EXPECT_TRUE(controller.tied);
}

// Takes a picture of the dialog once it is on the screen and closes it; gives up after
// about five seconds.
class SnapshotController : public host::DialogController {
public:
    void OnInit(host::Dialog& dialog) override {
        dialog_ = dynamic_cast<host::GtkTemplateDialog*>(&dialog);
        g_timeout_add(20, Poll, this);
    }
    gfx::Bitmap picture;

private:
    static gboolean Poll(gpointer data) {
        auto* self = static_cast<SnapshotController*>(data);
        self->picture = self->dialog_->Snapshot();
        if (self->picture.IsEmpty() && ++self->ticks_ < 250) {
            return G_SOURCE_CONTINUE;
        }
        self->dialog_->End(host::IDOK);
        return G_SOURCE_REMOVE;
    }
    host::GtkTemplateDialog* dialog_ = nullptr;
    int ticks_ = 0;
};

int CountPixels(const gfx::Bitmap& picture, const std::function<bool(uint32_t)>& match) {
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            count += match(picture.Pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// A dialog with its own background shows it under the controls, its static text in black
// and its icon from the picture bytes; bytes that are no picture give the stock icon.
TEST_F(GtkHostTest, TemplateDialogPaintsItsBackgroundTextAndPicture) {
    const gfx::Colour background = gfx::Rgb(153, 204, 255);
    struct Case {
        std::string image;
        bool pictureShown;
    } cases[] = {{testimages::Encode(testimages::Solid(16, 16, gfx::Rgb(255, 0, 0)), "png"), true},
                 {"\x89PNG but not really", false}};
    for (const Case& t : cases) {
        host::DialogTemplate about{
            "About",
            200,
            80,
            {{host::ControlKind::Icon, 0, {10, 10, 30, 30}, "", false, t.image},
             {host::ControlKind::Static, 0, {40, 10, 190, 30}, "Product"},
             {host::ControlKind::DefaultPushButton, host::IDOK, {140, 55, 190, 71}, "OK"}},
            background};
        SnapshotController controller;
        EXPECT_EQ(host->RunDialog(nullptr, about, controller), host::IDOK);
        const gfx::Bitmap& picture = controller.picture;
        ASSERT_FALSE(picture.IsEmpty());
        EXPECT_EQ(picture.Pixel(1, 1), gfx::ToArgb(background));
        EXPECT_EQ(picture.Pixel(picture.Width() - 2, picture.Height() - 2),
                  gfx::ToArgb(background));
        int red = CountPixels(picture, [](uint32_t p) { return p == 0xffff0000u; });
        EXPECT_EQ(red > 0, t.pictureShown) << red;
        int black = CountPixels(picture, [](uint32_t p) { return (p & 0xf0f0f0u) == 0; });
        EXPECT_GT(black, 0) << "the static text is black";
    }
}

TEST_F(GtkHostTest, WindowIconComesFromPngBytes) {
    core::Window window;
    ASSERT_TRUE(window.CreateTopLevel(host->Ui(), Rect{0, 0, 40, 30}));
    GtkWindow* native = GTK_WINDOW(host->NativeWindow(window));
    ASSERT_NE(native, nullptr);
    host->SetWindowIcon(window, testimages::Encode(testimages::Solid(24, 24, 0), "png"));
    ASSERT_NE(gtk_window_get_icon(native), nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(gtk_window_get_icon(native)), 24);
    host->SetWindowIcon(window, "no picture");
    ASSERT_NE(gtk_window_get_icon(native), nullptr) << "undecodable bytes keep the icon";
    EXPECT_EQ(gdk_pixbuf_get_width(gtk_window_get_icon(native)), 24);
}

// A hidden window brought to the top stays hidden until it is shown, and is then mapped
// once: it used to be mapped by the raise, withdrawn by the next move and mapped again.
TEST_F(GtkHostTest, AHiddenWindowIsMappedOnlyWhenShown) {
    core::Window window;
    ASSERT_TRUE(window.CreateTopLevel(host->Ui(), Rect{20, 20, 80, 60}));
    GtkWidget* native = host->NativeWindow(window);
    int maps = 0;
    g_signal_connect(native, "map",
                     G_CALLBACK(+[](GtkWidget*, gpointer count) { ++*static_cast<int*>(count); }),
                     &maps);
    window.BringToTop();
    window.Move(Rect{30, 20, 90, 60});
    EXPECT_FALSE(gtk_widget_get_visible(native)) << "raised while hidden";
    window.Show(true);
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(native) != 0; }));
    window.BringToTop();
    window.Move(Rect{40, 20, 100, 60});
    host->ProcessEvents(false, 0);
    EXPECT_EQ(maps, 1);
    EXPECT_TRUE(gtk_widget_get_mapped(native));
}

TEST_F(GtkHostTest, DesktopInputReachesTheWindowTree) {
    std::vector<std::string> log;
    ProbeWindow top("top", log, gfx::Rgb(128, 128, 128));
    ProbeWindow child("child", log, gfx::Rgb(255, 0, 0));
    ASSERT_TRUE(top.CreateTopLevel(host->Ui(), Rect{50, 50, 150, 110}));
    ASSERT_TRUE(child.CreateChild(top, Rect{10, 10, 40, 30}));
    top.SetText("input-test");
    top.Show(true);
    GtkWidget* native = host->NativeWindow(top);
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(native) != 0; }));
    GdkWindow* area = gtk_widget_get_window(gtk_bin_get_child(GTK_BIN(native)));
    ASSERT_TRUE(gdk_test_simulate_button(area, 15, 12, 1, GdkModifierType(0), GDK_BUTTON_PRESS));
    ASSERT_TRUE(gdk_test_simulate_button(area, 15, 12, 1, GdkModifierType(0), GDK_BUTTON_RELEASE));
    ASSERT_TRUE(gdk_test_simulate_key(area, 60, 40, GDK_KEY_a, GdkModifierType(0), GDK_KEY_PRESS));
    auto has = [&](const std::string& entry) {
        return std::find(log.begin(), log.end(), entry) != log.end();
    };
    EXPECT_TRUE(RunUntil([&] { return has("top:char97"); }));
    // The wheel: X reports its notches as presses of buttons 4 (away) and 5 (towards).
    RunCommand(
        "xdotool search --onlyvisible --name '^input-test$' mousemove --window %1 20 15 "
        "click 5 click 4 click 4");
    EXPECT_TRUE(
        RunUntil([&] { return std::count(log.begin(), log.end(), "child:wheel1(10,5)") == 2; }));
    EXPECT_TRUE(has("child:wheel-1(10,5)"));
    EXPECT_TRUE(has("child:down(5,2)"));
    EXPECT_TRUE(has("child:up(5,2)"));
    EXPECT_TRUE(has("top:key65"));
    EXPECT_TRUE(has("child:paint")) << "painted into the back buffer";
    EXPECT_EQ(top.BackBuffer()->Pixel(12, 12), gfx::ToArgb(gfx::Rgb(255, 0, 0)));
    auto onScreen = [&](int x, int y) {
        GdkPixbuf* shot = gdk_pixbuf_get_from_window(area, x, y, 1, 1);
        if (shot == nullptr) {
            return std::string();
        }
        const guchar* p = gdk_pixbuf_read_pixels(shot);
        std::string rgb =
            std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
        g_object_unref(shot);
        return rgb;
    };
    EXPECT_TRUE(RunUntil([&] { return onScreen(12, 12) == "255,0,0"; })) << onScreen(12, 12);
    EXPECT_EQ(onScreen(5, 5), "128,128,128");
}

}  // namespace

namespace accessible {

// A window that tells assistive technology what the test gives it and records what it is
// asked to do.
class DescribedWindow : public core::Window {
public:
    explicit DescribedWindow(core::AccessibleInfo told) : told_(std::move(told)) {}

    core::AccessibleInfo Describe() const override {
        core::AccessibleInfo info = told_;
        info.states = core::Window::Describe().states;
        return info;
    }
    bool Perform(const core::AccessibleCommand& command) override {
        performed.push_back(command);
        return true;
    }
    // Tells another text and lets the desktop know.
    void Retell(const std::string& text) {
        told_.name = text;
        told_.text = text;
        AccessibleChanged(core::AccessibleChange::Name);
    }

    std::vector<core::AccessibleCommand> performed;

private:
    core::AccessibleInfo told_;
};

// A top-level window that can be busy.
class BusyWindow : public core::Window {
public:
    core::AccessibleInfo Describe() const override {
        core::AccessibleInfo info = core::Window::Describe();
        info.states.busy = busy_;
        return info;
    }
    void SetBusy(bool busy) {
        busy_ = busy;
        AccessibleChanged(core::AccessibleChange::States);
    }

private:
    bool busy_ = false;
};

core::AccessibleInfo Told(core::AccessibleRole role, const std::string& name) {
    core::AccessibleInfo info;
    info.role = role;
    info.name = name;
    return info;
}

std::string NameOf(AtkObject* object) {
    const gchar* name = atk_object_get_name(object);
    return name != nullptr ? name : "";
}

bool HasState(AtkObject* object, AtkStateType state) {
    AtkStateSet* set = atk_object_ref_state_set(object);
    bool has = atk_state_set_contains_state(set, state) != 0;
    g_object_unref(set);
    return has;
}

std::string Attribute(AtkObject* object, const std::string& name) {
    AtkAttributeSet* set = atk_object_get_attributes(object);
    std::string value;
    for (GSList* item = set; item != nullptr; item = item->next) {
        auto* attribute = static_cast<AtkAttribute*>(item->data);
        if (name == attribute->name) {
            value = attribute->value;
        }
    }
    atk_attribute_set_free(set);
    return value;
}

std::string TextOf(AtkObject* object) {
    gchar* text = atk_text_get_text(ATK_TEXT(object), 0, -1);
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

// What an object tells a reader, one line a signal: "editable on", "insert 4 1 x",
// "remove 4 1 x", "caret 5". States other than those named are left out.
class Listener {
public:
    Listener(AtkObject* object, std::vector<std::string> states) : states_(std::move(states)) {
        g_signal_connect(object, "state-change", G_CALLBACK(StateChanged), this);
        g_signal_connect(object, "text-insert", G_CALLBACK(Inserted), this);
        g_signal_connect(object, "text-remove", G_CALLBACK(Removed), this);
        g_signal_connect(object, "text-caret-moved", G_CALLBACK(CaretMoved), this);
    }

    std::vector<std::string> heard;

private:
    static void StateChanged(AtkObject*, gchar* name, gboolean on, gpointer data) {
        auto* self = static_cast<Listener*>(data);
        if (std::find(self->states_.begin(), self->states_.end(), name) != self->states_.end()) {
            self->heard.push_back(std::string(name) + (on != 0 ? " on" : " off"));
        }
    }
    static void Told(gpointer data, const char* kind, gint position, gint length, gchar* text) {
        static_cast<Listener*>(data)->heard.push_back(std::string(kind) + " " +
                                                      std::to_string(position) + " " +
                                                      std::to_string(length) + " " + text);
    }
    static void Inserted(AtkText*, gint position, gint length, gchar* text, gpointer data) {
        Told(data, "insert", position, length, text);
    }
    static void Removed(AtkText*, gint position, gint length, gchar* text, gpointer data) {
        Told(data, "remove", position, length, text);
    }
    static void CaretMoved(AtkText*, gint offset, gpointer data) {
        static_cast<Listener*>(data)->heard.push_back("caret " + std::to_string(offset));
    }

    std::vector<std::string> states_;
};

}  // namespace accessible

// The drawing area's accessible object lists an ATK object for each child window, with
// the role, name, description, states, attributes, extents, text, value and table its
// window tells; actions and row selection reach the window from the main loop, and a new
// text is announced as text inserted. The area itself is busy while the top-level is.
TEST_F(GtkHostTest, TheDrawingAreasAccessibleListsTheChildWindows) {
    using namespace accessible;
    using core::AccessibleRole;
    core::AccessibleInfo button = Told(AccessibleRole::PushButton, "Go");
    button.description = "Starts it";
    button.actions = {core::AccessibleCommand::kClick};
    core::AccessibleInfo label = Told(AccessibleRole::Label, "Ready");
    label.text = "Ready";
    label.live = true;
    core::AccessibleInfo bar = Told(AccessibleRole::ProgressBar, "Progress");
    bar.value = core::AccessibleValue{30, 0, 120};
    core::AccessibleInfo list = Told(AccessibleRole::Table, "Files");
    list.table = core::AccessibleTable{{"File", "Size"}, {{"a.bin", "1"}, {"b.bin", "2"}}, 0};

    BusyWindow top;
    DescribedWindow windows[] = {DescribedWindow(button), DescribedWindow(label),
                                 DescribedWindow(bar), DescribedWindow(list)};
    ASSERT_TRUE(top.CreateTopLevel(host->Ui(), Rect{50, 50, 250, 150}));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(windows[i].CreateChild(top, Rect{10 + 40 * i, 10, 40 + 40 * i, 30}));
    }
    top.Show(true);
    GtkWidget* native = host->NativeWindow(top);
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(native) != 0; }));
    AtkObject* area = gtk_widget_get_accessible(gtk_bin_get_child(GTK_BIN(native)));
    ASSERT_EQ(atk_object_get_n_accessible_children(area), 4);
    AtkObject* children[4];
    for (int i = 0; i < 4; ++i) {
        children[i] = atk_object_ref_accessible_child(area, i);
        ASSERT_NE(children[i], nullptr);
        EXPECT_EQ(atk_object_get_parent(children[i]), area);
        EXPECT_EQ(atk_object_get_index_in_parent(children[i]), i);
        EXPECT_TRUE(HasState(children[i], ATK_STATE_SHOWING));
        EXPECT_TRUE(HasState(children[i], ATK_STATE_ENABLED));
    }
    AtkObject* pushButton = children[0];
    EXPECT_EQ(atk_object_get_role(pushButton), ATK_ROLE_PUSH_BUTTON);
    EXPECT_EQ(NameOf(pushButton), "Go");
    EXPECT_STREQ(atk_object_get_description(pushButton), "Starts it");
    gint x = 0, y = 0, width = 0, height = 0;
    atk_component_get_extents(ATK_COMPONENT(pushButton), &x, &y, &width, &height, ATK_XY_WINDOW);
    EXPECT_EQ(Rect::FromSize(x, y, width, height), (Rect{10, 10, 40, 30}));
    ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(pushButton)), 1);
    EXPECT_STREQ(atk_action_get_name(ATK_ACTION(pushButton), 0), "click");
    EXPECT_TRUE(atk_action_do_action(ATK_ACTION(pushButton), 0));
    EXPECT_TRUE(windows[0].performed.empty()) << "not inside the caller's request";
    EXPECT_TRUE(RunUntil([&] { return !windows[0].performed.empty(); }));
    EXPECT_EQ(windows[0].performed[0].action, "click");

    // A live line is a notification: desktop readers ignore live attributes outside web
    // pages but speak a notification each time it shows, as it does with each new text,
    // which it tells whole.
    AtkObject* text = children[1];
    EXPECT_EQ(atk_object_get_role(text), ATK_ROLE_NOTIFICATION);
    EXPECT_EQ(TextOf(text), "Ready");
    EXPECT_EQ(Attribute(text, "live"), "polite");
    Listener line(text, {"showing"});
    windows[1].Retell("Busy");
    EXPECT_EQ(line.heard,
              (std::vector<std::string>{"remove 0 5 Ready", "insert 0 4 Busy", "showing on"}));
    EXPECT_EQ(NameOf(text), "Busy");

    AtkObject* value = children[2];
    EXPECT_EQ(atk_object_get_role(value), ATK_ROLE_PROGRESS_BAR);
    gdouble current = 0;
    atk_value_get_value_and_text(ATK_VALUE(value), &current, nullptr);
    EXPECT_EQ(current, 30);
    AtkRange* range = atk_value_get_range(ATK_VALUE(value));
    EXPECT_EQ(atk_range_get_upper_limit(range), 120);
    atk_range_free(range);

    AtkObject* table = children[3];
    EXPECT_EQ(atk_object_get_role(table), ATK_ROLE_TABLE);
    EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(table)), 2);
    EXPECT_EQ(atk_table_get_n_columns(ATK_TABLE(table)), 2);
    EXPECT_EQ(NameOf(atk_table_get_column_header(ATK_TABLE(table), 1)), "Size");
    AtkObject* cell = atk_table_ref_at(ATK_TABLE(table), 1, 1);
    EXPECT_EQ(NameOf(cell), "2");
    EXPECT_EQ(atk_object_get_role(cell), ATK_ROLE_TABLE_CELL);
    EXPECT_FALSE(HasState(cell, ATK_STATE_SELECTED));
    // A reader says a cell with its column's header, which the cell itself names.
    gint row = -1, column = -1;
    EXPECT_TRUE(atk_table_cell_get_position(ATK_TABLE_CELL(cell), &row, &column));
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(1, 1));
    GPtrArray* headers = atk_table_cell_get_column_header_cells(ATK_TABLE_CELL(cell));
    ASSERT_EQ(headers->len, 1u);
    EXPECT_EQ(NameOf(ATK_OBJECT(g_ptr_array_index(headers, 0))), "Size");
    g_ptr_array_unref(headers);
    AtkObject* owner = atk_table_cell_get_table(ATK_TABLE_CELL(cell));
    EXPECT_EQ(owner, table);
    g_object_unref(owner);
    g_object_unref(cell);
    EXPECT_TRUE(atk_table_is_row_selected(ATK_TABLE(table), 0));
    EXPECT_TRUE(atk_table_add_row_selection(ATK_TABLE(table), 1));
    EXPECT_TRUE(RunUntil([&] { return !windows[3].performed.empty(); }));
    EXPECT_EQ(windows[3].performed[0].action, "select");
    EXPECT_EQ(windows[3].performed[0].row, 1);

    for (AtkObject* child : children) {
        g_object_unref(child);
    }

    std::vector<bool> busyChanges;
    g_signal_connect(area, "state-change",
                     G_CALLBACK(+[](AtkObject*, gchar* name, gboolean on, gpointer data) {
                         if (std::string(name) == "busy") {
                             static_cast<std::vector<bool>*>(data)->push_back(on != 0);
                         }
                     }),
                     &busyChanges);
    EXPECT_FALSE(HasState(area, ATK_STATE_BUSY));
    top.SetBusy(true);
    EXPECT_TRUE(HasState(area, ATK_STATE_BUSY));
    top.SetBusy(true);
    top.SetBusy(false);
    EXPECT_FALSE(HasState(area, ATK_STATE_BUSY));
    EXPECT_EQ(busyChanges, (std::vector<bool>{true, false})) << "each change once";
}

// A field made while disabled tells a reader that already knows it when it becomes
// editable. Its text reads by character, word and line at any offset, with the caret
// where it is; typing, deleting and moving the caret tell only what changed.
TEST_F(GtkHostTest, AFieldTellsItsCaretAndEachEdit) {
    using namespace accessible;
    core::Window top;
    widgets::Edit field;
    ASSERT_TRUE(top.CreateTopLevel(host->Ui(), Rect{50, 50, 350, 150}));
    ASSERT_TRUE(field.CreateChild(top, Rect{10, 10, 290, 30}));
    field.SetText("/srv/my files");
    field.Enable(false);
    top.Show(true);
    GtkWidget* native = host->NativeWindow(top);
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(native) != 0; }));
    AtkObject* area = gtk_widget_get_accessible(gtk_bin_get_child(GTK_BIN(native)));
    AtkObject* text = atk_object_ref_accessible_child(area, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(atk_object_get_role(text), ATK_ROLE_ENTRY);
    EXPECT_FALSE(HasState(text, ATK_STATE_EDITABLE));
    Listener listener(text, {"editable"});
    field.Enable(true);
    EXPECT_TRUE(HasState(text, ATK_STATE_EDITABLE));

    struct Case {
        AtkTextGranularity granularity;
        AtkTextBoundary boundary;
        gint offset;
        const char* text;
        gint start, end;
    } cases[] = {
        {ATK_TEXT_GRANULARITY_CHAR, ATK_TEXT_BOUNDARY_CHAR, 2, "r", 2, 3},
        {ATK_TEXT_GRANULARITY_WORD, ATK_TEXT_BOUNDARY_WORD_START, 6, "/srv/my ", 0, 8},
        {ATK_TEXT_GRANULARITY_WORD, ATK_TEXT_BOUNDARY_WORD_START, 7, "/srv/my ", 0, 8},
        {ATK_TEXT_GRANULARITY_WORD, ATK_TEXT_BOUNDARY_WORD_START, 10, "files", 8, 13},
        {ATK_TEXT_GRANULARITY_LINE, ATK_TEXT_BOUNDARY_LINE_START, 4, "/srv/my files", 0, 13},
    };
    for (const Case& t : cases) {
        gint start = -1, end = -1;
        gchar* byGranularity =
            atk_text_get_string_at_offset(ATK_TEXT(text), t.offset, t.granularity, &start, &end);
        EXPECT_STREQ(byGranularity, t.text) << t.offset;
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(t.start, t.end)) << t.offset;
        g_free(byGranularity);
        // The older call readers still use (through the bridge's GetTextAtOffset).
        gchar* byBoundary = ATK_TEXT_GET_IFACE(text)->get_text_at_offset(ATK_TEXT(text), t.offset,
                                                                         t.boundary, &start, &end);
        EXPECT_STREQ(byBoundary, t.text) << t.offset;
        g_free(byBoundary);
    }
    EXPECT_EQ(atk_text_get_character_count(ATK_TEXT(text)), 13);

    field.SetSelection(13, 13);
    EXPECT_EQ(atk_text_get_caret_offset(ATK_TEXT(text)), 13);
    field.OnChar(U'x');
    field.OnKeyDown(core::VK_BACK, 0);
    field.OnKeyDown(core::VK_HOME, 0);
    field.OnChar(U'\u00e9');
    EXPECT_EQ(atk_text_get_caret_offset(ATK_TEXT(text)), 1);
    EXPECT_EQ(TextOf(text), "\u00e9/srv/my files");
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"editable on", "caret 13", "insert 13 1 x", "caret 14",
                                        "remove 13 1 x", "caret 13", "caret 0", "insert 0 1 \u00e9",
                                        "caret 1"}));
    g_object_unref(text);
}

// When a box closes, the focus goes back to the control that had it, and the last focus
// a reader takes up is that control's: not the drawing area's, which holds GTK's focus for
// the controls drawn in it and is no focused object while one of them has the focus (a
// reader drops a focus event from an object whose states lack "focused").
TEST_F(GtkHostTest, FocusReturnsToTheControlAfterABox) {
    using namespace accessible;
    BoxAnswerer owner([](GtkWidget* box) {
        // Takes the focus as a window manager gives it to a new box.
        gtk_window_present(GTK_WINDOW(box));
        return PressKeys({GDK_KEY_Return})(box);
    });
    widgets::Edit field;
    ASSERT_TRUE(owner.CreateTopLevel(host->Ui(), Rect{50, 50, 350, 150}));
    ASSERT_TRUE(field.CreateChild(owner, Rect{10, 10, 290, 30}));
    owner.Show(true);
    GtkWidget* native = host->NativeWindow(owner);
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(native) != 0; }));
    gtk_window_present(GTK_WINDOW(native));
    ASSERT_TRUE(RunUntil([&] { return gtk_window_is_active(GTK_WINDOW(native)) != 0; }));
    field.SetFocus();
    AtkObject* area = gtk_widget_get_accessible(gtk_bin_get_child(GTK_BIN(native)));
    AtkObject* text = atk_object_ref_accessible_child(area, 0);
    std::vector<std::string> focused;
    for (AtkObject* object : {area, text}) {
        g_object_set_data(G_OBJECT(object), "who",
                          const_cast<char*>(object == area ? "area" : "field"));
        g_signal_connect(
            object, "state-change",
            G_CALLBACK(+[](AtkObject* source, gchar* name, gboolean on, gpointer data) {
                if (std::string(name) == "focused" && on != 0 &&
                    HasState(source, ATK_STATE_FOCUSED)) {
                    static_cast<std::vector<std::string>*>(data)->push_back(
                        static_cast<const char*>(g_object_get_data(G_OBJECT(source), "who")));
                }
            }),
            &focused);
    }
    owner.SetTimer(1, 50);
    host->MessageBox(&owner, "Download completed!", "Message", host::MessageBoxButtons::Ok,
                     host::MessageBoxIcon::Information);
    EXPECT_TRUE(owner.acted);
    // Once the window is active again with GTK's focus in the area, all is told.
    GtkWidget* areaWidget = gtk_bin_get_child(GTK_BIN(native));
    EXPECT_TRUE(RunUntil([&] {
        return gtk_window_is_active(GTK_WINDOW(native)) != 0 &&
               gtk_widget_has_focus(areaWidget) != 0 && field.HasFocus();
    }));
    ASSERT_FALSE(focused.empty());
    EXPECT_EQ(focused.back(), "field") << testing::PrintToString(focused);
    EXPECT_TRUE(field.HasFocus());
    EXPECT_TRUE(HasState(text, ATK_STATE_FOCUSED));
    EXPECT_FALSE(HasState(area, ATK_STATE_FOCUSED));
    g_object_unref(text);
}

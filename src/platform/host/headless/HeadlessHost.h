// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AccessibleNode.h"
#include "platform/core/PlainBackend.h"
#include "platform/host/Host.h"

namespace host {

// The host for tests and benchmarks. Top-level windows have only their in-memory back
// buffer; time is a fake clock the test advances; input is injected; every question is
// recorded and answered by a scripted responder.
class HeadlessHost : public Host {
public:
    // The answer to a question: result is IDOK/IDCANCEL/IDYES/IDNO for message boxes, the
    // command to press for dialogs (after filling fields) and menus, and for the folder
    // picker IDOK with text as the folder or IDCANCEL.
    struct Answer {
        int result = IDCANCEL;
        std::string text;
        std::map<int, std::string> fields;
    };
    // Called while a question is open, again after every message handled meanwhile, until
    // it gives an answer.
    using Responder = std::function<std::optional<Answer>(const Question&)>;

    HeadlessHost();
    ~HeadlessHost() override;

    // Scripted answers, used in order; with none left, the responder (if set) decides,
    // else the default: OK for an OK box, Cancel, No, a cancelled picker, no menu command.
    void Script(const Answer& answer) { script_.push_back(answer); }
    void SetResponder(Responder responder) { responder_ = std::move(responder); }
    const std::vector<Question>& Questions() const { return questions_; }

    // Fake time: moves the clock forward, firing timers and hover notifications at their
    // due times, and handles everything that is then waiting.
    void Advance(int64_t ms);
    // Input, delivered at once; points are in the top-level's client coordinates.
    void MoveMouse(core::Window& topLevel, gfx::Point p);
    void Press(core::Window& topLevel, gfx::Point p,
               core::MouseButton button = core::MouseButton::Left);
    void Release(core::Window& topLevel, gfx::Point p,
                 core::MouseButton button = core::MouseButton::Left);
    void Click(core::Window& topLevel, gfx::Point p);
    void Wheel(core::Window& topLevel, gfx::Point p, int notches);
    void LeaveWindow(core::Window& topLevel);
    // A key with the modifiers (MK_SHIFT, MK_CONTROL) held.
    void PressKey(int key, unsigned modifiers = 0);
    void Type(const std::string& utf8);
    void Activate(core::Window* topLevel);
    // Handles all that is waiting (sent and posted messages, timers due, painting).
    void Settle() { Ui().DispatchPending(); }

    // What the desktop was told.
    const gfx::Region* Shape(const core::Window& topLevel) const;
    // The icon bytes last given for a top-level window, or null.
    const std::string* WindowIcon(const core::Window& topLevel) const;
    Cursor CurrentCursor() const { return cursor_; }
    bool CaptureHeld(const core::Window& topLevel) const;
    std::optional<std::string> ToolTipAt(const core::Window& topLevel, gfx::Point p) const;
    int Presented() const { return presented_; }
    // Assistive technology: the tree it sees of a top-level window, an action it asks of a
    // window (everything then waiting is handled), and the new texts of live windows,
    // announced as they change.
    core::AccessibleNode AccessibleTree(const core::Window& topLevel) const;
    bool PerformAccessible(core::Window& window, const core::AccessibleCommand& command);
    const std::vector<std::string>& Announcements() const { return announcements_; }
    int Minimized() const { return minimized_; }
    struct Notification {
        core::WindowHandle window;
        std::string summary;
        std::string body;
    };
    const std::vector<Notification>& Notifications() const { return notifications_; }
    bool RefuseShapes = false;

    // Backend
    int64_t NowMs() override { return now_; }
    bool ProcessEvents(bool block, int64_t timeoutMs) override;
    void Wake() override;
    int HoverTimeMs() override { return kHoverTimeMs; }
    void TopLevelCreated(core::Window&) override {}
    void TopLevelDestroyed(core::Window& window) override;
    void TopLevelChanged(core::Window&) override {}
    void Raise(core::Window&) override {}
    void Present(core::Window&, const gfx::Rect&) override { ++presented_; }
    void CaptureChanged(core::Window& topLevel, bool held) override;
    void AccessibleChanged(core::Window& window, core::AccessibleChange change) override;

    // Host
    bool SetShape(core::Window& topLevel, const gfx::Region* shape) override;
    void BeginMoveDrag(core::Window&, gfx::Point) override {}
    void Minimize(core::Window&) override { ++minimized_; }
    void Notify(core::Window& topLevel, const std::string& summary,
                const std::string& body) override {
        notifications_.push_back({topLevel.Handle(), summary, body});
    }
    void SetWindowIcon(core::Window& topLevel, const std::string& png) override;
    void SetCursor(Cursor cursor) override { cursor_ = cursor; }
    gfx::Point PointerPosition() override;
    gfx::Rect WorkArea() override { return {0, 0, 1920, 1080}; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    std::string ClipboardText() override { return clipboard_; }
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
    struct ToolTip {
        gfx::Rect rect;
        std::string text;
        bool active;
    };

    // Records the question and runs a modal loop until it is answered.
    Answer Ask(const Question& question);
    std::optional<Answer> TryAnswer(const Question& question);
    static Answer DefaultAnswer(const Question& question);
    unsigned Keys() const;

    int64_t now_ = 0;
    // Blocked waits, in real time whatever the fake clock says.
    core::PlainBackend realTime_;
    std::deque<Answer> script_;
    Responder responder_;
    std::vector<Question> questions_;
    std::map<const core::Window*, gfx::Region> shapes_;
    std::map<const core::Window*, std::string> icons_;
    std::map<core::WindowHandle, ToolTip> toolTips_;
    std::map<const core::Window*, bool> captures_;
    Cursor cursor_ = Cursor::Arrow;
    std::string clipboard_;
    unsigned buttons_ = 0;
    gfx::Point pointer_;
    int presented_ = 0;
    std::vector<std::string> announcements_;
    int minimized_ = 0;
    std::vector<Notification> notifications_;
};

}  // namespace host

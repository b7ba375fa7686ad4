// SPDX-License-Identifier: MIT
#include "platform/host/headless/HeadlessHost.h"

#include <glib.h>

#include "platform/gfx/TextLayout.h"
#include "platform/host/headless/HeadlessDialog.h"

namespace host {
namespace {

// A blocked wait ends after this much real time even without a wake, so that a modal
// loop asks its responder again.
constexpr int64_t kWaitSliceMs = 10;
// A dialog whose controller never ends it is closed after this many answers.
constexpr int kMaxDialogRounds = 100;

}  // namespace

// Stands in for a desktop by keeping in memory what the program tells it and feeding in what a
// user would do. Input methods update the pointer and button state, pass the event to Ui() and
// then Settle, so its effects are complete when they return. Time moves only in Advance, while
// blocked waits use the real clock. Questions are recorded by Ask, which runs a modal loop until
// the script, the responder or the default answers.
HeadlessHost::HeadlessHost() = default;

HeadlessHost::~HeadlessHost() {
    // Called here, while this class's members and overrides still exist, so that any virtual call
    // made during the shutdown still lands in them.
    ShutDown();
}

// The caller's timeout is ignored, as it is measured on the fake clock, which does not move during
// a wait.
bool HeadlessHost::ProcessEvents(bool block, int64_t) {
    return realTime_.ProcessEvents(block, kWaitSliceMs);
}

void HeadlessHost::Wake() {
    realTime_.Wake();
}

// These maps are keyed by address. A later window allocated at the same address would otherwise
// inherit the old shape, icon and capture.
void HeadlessHost::TopLevelDestroyed(core::Window& window) {
    shapes_.erase(&window);
    icons_.erase(&window);
    captures_.erase(&window);
}

void HeadlessHost::SetWindowIcon(core::Window& topLevel, const std::string& png) {
    icons_[&topLevel] = png;
}

const std::string* HeadlessHost::WindowIcon(const core::Window& topLevel) const {
    auto it = icons_.find(&topLevel);
    return it != icons_.end() ? &it->second : nullptr;
}

void HeadlessHost::CaptureChanged(core::Window& topLevel, bool held) {
    captures_[&topLevel] = held;
}

void HeadlessHost::AccessibleChanged(core::Window& window, core::AccessibleChange change) {
    if (change != core::AccessibleChange::Name) {
        return;
    }
    core::AccessibleInfo info = window.Accessible();
    if (info.live) {
        announcements_.push_back(info.name);
    }
}

core::AccessibleNode HeadlessHost::AccessibleTree(const core::Window& topLevel) const {
    return core::AccessibleNode::Of(topLevel);
}

bool HeadlessHost::PerformAccessible(core::Window& window, const core::AccessibleCommand& command) {
    bool done = window.Perform(command);
    Settle();
    return done;
}

bool HeadlessHost::CaptureHeld(const core::Window& topLevel) const {
    auto it = captures_.find(&topLevel);
    return it != captures_.end() && it->second;
}

void HeadlessHost::Advance(int64_t ms) {
    int64_t target = now_ + ms;
    // Steps from one due time to the next so each timer sees its own time. From 0, Advance(500)
    // with a timer due at 400 sets the clock to 400, settles, then ends at 500. The bound stops a
    // timer that is always due again at once from looping forever.
    for (int i = 0; i < 1000000; ++i) {
        int64_t next = Ui().NextDueMs();
        if (next < 0 || next > target) {
            break;
        }
        // An overdue timer has a due time in the past; the clock must not run backwards to meet
        // it.
        now_ = std::max(now_, next);
        Settle();
    }
    now_ = target;
    Settle();
}

unsigned HeadlessHost::Keys() const {
    return buttons_;
}

void HeadlessHost::MoveMouse(core::Window& topLevel, gfx::Point p) {
    pointer_ = topLevel.ClientToScreen(p);
    Ui().MouseMove(topLevel, p, Keys());
    Settle();
}

void HeadlessHost::Press(core::Window& topLevel, gfx::Point p, core::MouseButton button) {
    pointer_ = topLevel.ClientToScreen(p);
    // Set before the event, so a press reports its own button as down; Release clears it first, so
    // a release reports it as up. Anything but Left counts as the right button.
    buttons_ |= button == core::MouseButton::Left ? core::MK_LBUTTON : core::MK_RBUTTON;
    Ui().MouseDown(topLevel, button, p, Keys());
    Settle();
}

void HeadlessHost::Release(core::Window& topLevel, gfx::Point p, core::MouseButton button) {
    pointer_ = topLevel.ClientToScreen(p);
    buttons_ &= ~(button == core::MouseButton::Left ? core::MK_LBUTTON : core::MK_RBUTTON);
    Ui().MouseUp(topLevel, button, p, Keys());
    Settle();
}

void HeadlessHost::Click(core::Window& topLevel, gfx::Point p) {
    Press(topLevel, p);
    Release(topLevel, p);
}

void HeadlessHost::Wheel(core::Window& topLevel, gfx::Point p, int notches) {
    pointer_ = topLevel.ClientToScreen(p);
    Ui().MouseWheel(topLevel, p, notches, Keys());
    Settle();
}

void HeadlessHost::LeaveWindow(core::Window& topLevel) {
    Ui().MouseLeft(topLevel);
    Settle();
}

void HeadlessHost::PressKey(int key, unsigned modifiers) {
    Ui().KeyDown(key, Keys() | modifiers);
    Settle();
}

void HeadlessHost::Type(const std::string& utf8) {
    // Stepping by g_utf8_next_char needs valid text. Each character is sent whole, so a two-byte
    // "é" makes one Char call.
    std::string valid = gfx::TextLayout::ValidUtf8(utf8);
    for (const char* p = valid.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
        Ui().Char(g_utf8_get_char_validated(p, -1));
    }
    Settle();
}

void HeadlessHost::Activate(core::Window* topLevel) {
    Ui().Activate(topLevel);
    Settle();
}

const gfx::Region* HeadlessHost::Shape(const core::Window& topLevel) const {
    auto it = shapes_.find(&topLevel);
    return it != shapes_.end() ? &it->second : nullptr;
}

bool HeadlessHost::SetShape(core::Window& topLevel, const gfx::Region* shape) {
    // A refusal leaves the previously stored shape in place and repaints nothing.
    if (RefuseShapes) {
        return false;
    }
    if (shape == nullptr) {
        shapes_.erase(&topLevel);
    } else {
        shapes_[&topLevel] = *shape;
    }
    topLevel.Invalidate(true);
    return true;
}

gfx::Point HeadlessHost::PointerPosition() {
    return pointer_;
}

// Scripted answers come first and each is used up once. A responder may return nothing, which
// leaves the question open for another try.
std::optional<HeadlessHost::Answer> HeadlessHost::TryAnswer(const Question& question) {
    if (!script_.empty()) {
        Answer answer = script_.front();
        script_.pop_front();
        return answer;
    }
    if (responder_) {
        return responder_(question);
    }
    return DefaultAnswer(question);
}

HeadlessHost::Answer HeadlessHost::DefaultAnswer(const Question& question) {
    Answer answer;
    if (question.kind == Question::Kind::MessageBox) {
        answer.result = question.buttons == MessageBoxButtons::Ok      ? IDOK
                        : question.buttons == MessageBoxButtons::YesNo ? IDNO
                                                                       : IDCANCEL;
    } else if (question.kind == Question::Kind::Menu) {
        // Zero stands for no command chosen. Folder and dialog questions keep the IDCANCEL that
        // Answer starts with.
        answer.result = 0;
    }
    return answer;
}

HeadlessHost::Answer HeadlessHost::Ask(const Question& question) {
    questions_.push_back(question);
    std::optional<Answer> answer;
    Ui().RunModal([&] {
        // The loop may test this condition again after an answer is in; without the check a second
        // scripted answer would be consumed.
        if (!answer) {
            answer = TryAnswer(question);
        }
        return answer.has_value();
    });
    // The modal loop can also end with no answer given, and the default then applies.
    return answer ? *answer : DefaultAnswer(question);
}

int HeadlessHost::ShowMessageBox(const Question& question) {
    return Ask(question).result;
}

std::optional<std::string> HeadlessHost::PickFolder(core::Window* owner, const std::string& title) {
    Question question;
    question.kind = Question::Kind::Folder;
    question.owner = owner != nullptr ? owner->Handle() : 0;
    question.caption = title;
    Answer answer = Ask(question);
    if (answer.result != IDOK) {
        return std::nullopt;
    }
    return answer.text;
}

int HeadlessHost::RunDialog(core::Window* owner, const DialogTemplate& dialog,
                            DialogController& controller) {
    HeadlessDialog running(dialog);
    controller.OnInit(running);
    // Each round asks anew with the current texts, since a command need not end the dialog. If
    // OnInit already ended it, nothing is asked.
    for (int round = 0; round < kMaxDialogRounds && !running.Result(); ++round) {
        Question question;
        question.kind = Question::Kind::Dialog;
        question.owner = owner != nullptr ? owner->Handle() : 0;
        question.caption = dialog.title;
        question.fields = running.Texts();
        Answer answer = Ask(question);
        // Filled in before the command, so the controller reads the new texts. Ids the dialog
        // lacks are ignored.
        for (const auto& [id, text] : answer.fields) {
            running.SetText(id, text);
        }
        controller.OnCommand(running, answer.result);
    }
    return running.Result().value_or(IDCANCEL);
}

int HeadlessHost::PopupMenu(core::Window& owner, const std::vector<MenuItem>& items, gfx::Point) {
    Question question;
    question.kind = Question::Kind::Menu;
    question.owner = owner.Handle();
    for (const MenuItem& item : items) {
        question.items.push_back(item.text);
    }
    return Ask(question).result;
}

void HeadlessHost::SetToolTip(core::Window& window, const gfx::Rect& rect, const std::string& text,
                              bool active) {
    // One tip per window: a second call replaces the first.
    toolTips_[window.Handle()] = {rect, text, active};
}

void HeadlessHost::RemoveToolTip(core::Window& window) {
    toolTips_.erase(window.Handle());
}

std::optional<std::string> HeadlessHost::ToolTipAt(const core::Window& topLevel,
                                                   gfx::Point p) const {
    // Tip rectangles are in their own window's client coordinates, so the point goes through
    // screen coordinates to reach each window. If several tips match, the lowest handle wins.
    gfx::Point screen = topLevel.ClientToScreen(p);
    for (const auto& [handle, tip] : toolTips_) {
        const core::Window* window = core::Window::FromHandle(handle);
        if (window != nullptr && tip.active && window->IsShown() &&
            tip.rect.Contains(window->ScreenToClient(screen))) {
            return tip.text;
        }
    }
    return std::nullopt;
}

bool HeadlessHost::OpenFile(core::Window* owner, const std::string& path,
                            const std::string& workingFolder) {
    Question question;
    question.kind = Question::Kind::OpenFile;
    question.owner = owner != nullptr ? owner->Handle() : 0;
    question.path = path;
    question.workingFolder = workingFolder;
    // Recorded directly instead of through Ask, so it neither waits nor uses up a scripted answer.
    questions_.push_back(question);
    return true;
}

}  // namespace host

// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/UiThread.h"
#include "platform/core/Window.h"
#include "platform/gfx/Region.h"
#include "platform/host/DialogController.h"
#include "platform/host/DialogTemplate.h"
#include "platform/host/Question.h"

namespace host {

enum class Cursor { Arrow, Busy };

struct MenuItem {
    std::string text;
    int command = 0;  // 0: a separator
};

// The one interface to the desktop. A host owns the window thread (Ui) of the thread that
// made it; top-level windows created on that thread get their native side from the host.
// Modal services (message boxes, the folder picker, dialogs, menus) run a modal loop that
// keeps handling messages sent from other threads.
class Host : public core::Backend {
public:
    Host();
    ~Host() override;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    core::UiThread& Ui() { return *ui_; }
    int Run() { return ui_->Run(); }

    // The name in front of every message box line on standard error.
    void SetProgramName(const std::string& name) { programName_ = name; }

    // Shapes a top-level window: only the region's pixels show and take input; null
    // makes it rectangular again. False when the desktop refuses.
    [[nodiscard]] virtual bool SetShape(core::Window& topLevel, const gfx::Region* shape) = 0;
    // Lets the desktop move the window with the pointer while the left button stays down.
    virtual void BeginMoveDrag(core::Window& topLevel, gfx::Point screen) = 0;
    virtual void Minimize(core::Window& topLevel) = 0;
    // The picture the desktop shows for a top-level window (title bar, task list), from
    // its file bytes (PNG); bytes it cannot decode leave the window's icon as it was.
    virtual void SetWindowIcon(core::Window& topLevel, const std::string& png) = 0;
    // A notification of the desktop's own (beside the windows, for news a user working
    // elsewhere should see); clicking it brings `topLevel` up. Never waits and never
    // fails: where the desktop has no notifications, nothing shows.
    virtual void Notify(core::Window& topLevel, const std::string& summary,
                        const std::string& body) = 0;
    virtual void SetCursor(Cursor cursor) = 0;
    virtual gfx::Point PointerPosition() = 0;
    // The part of the screen that windows may use (without panels), in screen coordinates.
    virtual gfx::Rect WorkArea() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() = 0;

    // A message box; answers IDOK, IDCANCEL, IDYES or IDNO. Its caption and text also go
    // to standard error as "NAME: CAPTION: TEXT" on one line.
    int MessageBox(core::Window* owner, const std::string& text, const std::string& caption,
                   MessageBoxButtons buttons, MessageBoxIcon icon);
    // The folder the user picked, or nothing when cancelled.
    virtual std::optional<std::string> PickFolder(core::Window* owner,
                                                  const std::string& title) = 0;
    // Runs the dialog modally; returns the result given to Dialog::End.
    virtual int RunDialog(core::Window* owner, const DialogTemplate& dialog,
                          DialogController& controller) = 0;
    // Shows a popup menu at a screen point; the chosen command, or 0.
    virtual int PopupMenu(core::Window& owner, const std::vector<MenuItem>& items,
                          gfx::Point screen) = 0;
    // A tooltip for a rectangle of a window (client coordinates); one per window.
    virtual void SetToolTip(core::Window& window, const gfx::Rect& rect, const std::string& text,
                            bool active) = 0;
    virtual void RemoveToolTip(core::Window& window) = 0;
    // Opens a file with the user's default application, started in workingFolder.
    virtual bool OpenFile(core::Window* owner, const std::string& path,
                          const std::string& workingFolder) = 0;

protected:
    virtual int ShowMessageBox(const Question& question) = 0;
    // Destroys the window thread and its windows; derived hosts call it first thing in
    // their destructor, while their overrides still exist.
    void ShutDown() { ui_.reset(); }

private:
    std::unique_ptr<core::UiThread> ui_;
    std::string programName_;
};

}  // namespace host

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AccessibleChange.h"
#include "platform/core/AccessibleCommand.h"
#include "platform/core/AccessibleInfo.h"
#include "platform/core/FocusPolicy.h"
#include "platform/core/MessageTarget.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Region.h"

namespace core {

class UiThread;

// A window of the tree, which is also a message target: a top-level window, which owns the
// back buffer it and its children are painted into, or a child window with a rectangle in
// its parent's client coordinates. Children are kept in z-order, the last one on top.
//
// The C++ object and the window are separate: the object is created first, then
// CreateChild or CreateTopLevel makes the window. Destroying a window (Destroy, the
// destructor, or the destruction of its parent) destroys its children's windows, gives up
// its capture, focus, timers and mouse tracking, and answers 0 to every message still
// waiting for it (see MessageTarget). The objects of children stay with their owners.
//
// Every handler runs on the window thread. A subclass that handles an event and wants the
// base behaviour as well calls the base class's handler.
class Window : public MessageTarget {
public:
    Window() = default;
    ~Window() override;

    // Makes the window a child of parent (which must exist) at rect in the parent's
    // client coordinates, on top of its siblings.
    bool CreateChild(Window& parent, const gfx::Rect& rect, int id = 0, bool visible = true);
    // Makes a top-level window at rect in screen coordinates, hidden until shown.
    bool CreateTopLevel(UiThread& ui, const gfx::Rect& rect);
    void Destroy();

    bool IsCreated() const { return ui_ != nullptr; }
    // The window of the calling thread with the handle, or null.
    static Window* FromHandle(WindowHandle handle);
    UiThread* Ui() const { return ui_; }
    Window* Parent() const { return parent_; }
    Window& TopLevel();
    bool IsTopLevel() const { return IsCreated() && parent_ == nullptr; }
    const std::vector<Window*>& Children() const { return children_; }
    int Id() const { return id_; }

    // Geometry: the rectangle in the parent's client coordinates (a top-level window's in
    // screen coordinates) and the client rectangle (0, 0, width, height).
    const gfx::Rect& WindowRect() const { return rect_; }
    gfx::Rect ClientRect() const { return {0, 0, rect_.Width(), rect_.Height()}; }
    void Move(const gfx::Rect& rect);
    // Position of this window's client origin in its top-level window's client area.
    gfx::Point OffsetInTopLevel() const;
    gfx::Point ClientToScreen(gfx::Point p) const;
    gfx::Point ScreenToClient(gfx::Point p) const;
    // The part of the client area that is not cut off by ancestors, in client coordinates.
    gfx::Rect VisibleClientRect() const;

    // Visibility, enabled state, z-order and the window text.
    void Show(bool visible);
    bool IsVisible() const { return visible_; }
    // Visible together with all its ancestors.
    bool IsShown() const;
    void Enable(bool enabled);
    bool IsEnabled() const { return enabled_; }
    // Above its siblings; a top-level window above the desktop's other windows.
    void BringToTop();
    void SetText(const std::string& text);
    const std::string& Text() const { return text_; }

    // The deepest shown and enabled descendant that contains the point (client
    // coordinates), or this window when none does.
    Window* ChildFromPoint(gfx::Point p);

    // Painting: Invalidate collects a dirty area and the erase request; the next paint
    // cycle (or Update) erases and paints it. The top-level's back buffer holds the result.
    void Invalidate(bool erase = true);
    void InvalidateRect(const gfx::Rect& rect, bool erase = true);
    void Update();
    gfx::Bitmap* BackBuffer() { return backBuffer_.get(); }

    // Mouse capture, focus and mouse tracking, as the window thread keeps them; timers are
    // the message target's.
    void SetCapture();
    bool HasCapture() const;
    void SetFocus();
    bool HasFocus() const;
    // How the window takes the focus (FocusPolicy::None unless set), and whether it has it
    // while the window thread shows focus cues: only then does a window draw its focus.
    void SetFocusPolicy(FocusPolicy policy) { focusPolicy_ = policy; }
    FocusPolicy GetFocusPolicy() const { return focusPolicy_; }
    bool ShowsFocus() const;
    // Asks for one OnMouseHover after the pointer rests over the window for the hover
    // time, and/or one OnMouseLeave when it leaves the window.
    void TrackMouse(bool hover, bool leave);

    // Handlers. Points are in this window's client coordinates; keys holds MK_* flags.
    virtual void OnEraseBackground(gfx::Canvas& canvas);
    virtual void OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty);
    virtual void OnMouseMove(unsigned keys, gfx::Point p);
    virtual void OnLButtonDown(unsigned keys, gfx::Point p);
    virtual void OnLButtonUp(unsigned keys, gfx::Point p);
    // By default a double click is handled as a second press.
    virtual void OnLButtonDblClk(unsigned keys, gfx::Point p);
    virtual void OnRButtonDown(unsigned keys, gfx::Point p);
    virtual void OnRButtonUp(unsigned keys, gfx::Point p);
    // A key went down while the window or one of its descendants had the focus: true when
    // the window handled it; an unhandled key goes on to the parent.
    virtual bool OnKeyDown(int key, unsigned keys);
    virtual void OnChar(char32_t character);
    // The mouse wheel turned by notches over the window, positive away from the user. A
    // window that scrolls nothing passes it to its parent.
    virtual void OnMouseWheel(int notches, unsigned keys, gfx::Point p);
    virtual void OnMouseHover(unsigned keys, gfx::Point p);
    virtual void OnMouseLeave();
    virtual void OnSetFocus(Window* previous);
    virtual void OnKillFocus(Window* next);
    virtual void OnCaptureChanged(Window* next);

    // Accessibility: what the window tells assistive technology and what it does when
    // asked. By default a panel named by its text with its enabled, visible, focusable
    // and focused states, offering no action. A name given with SetAccessibleName replaces the one
    // Describe gives, which then serves as the description (Accessible answers the result).
    virtual AccessibleInfo Describe() const;
    // Carries out an action that Describe offers; false when the window does not.
    virtual bool Perform(const AccessibleCommand& command);
    void SetAccessibleName(const std::string& name);
    AccessibleInfo Accessible() const;

    // The stand-in for every window outside this program: WindowFromPoint answers it for
    // points where none of our windows is. It is never created.
    static Window& Outside();

protected:
    // Tells the desktop what changed in what Describe answers.
    void AccessibleChanged(AccessibleChange change);

private:
    friend class UiThread;

    // A window registers with its thread when it is created and unregisters when it is
    // destroyed, never on its own.
    using MessageTarget::Register;
    using MessageTarget::Unregister;

    void Attach(UiThread& ui, Window* parent, const gfx::Rect& rect);
    void InvalidateInParent();
    bool IsSelfOrAncestorOf(const Window* other) const;

    UiThread* ui_ = nullptr;
    Window* parent_ = nullptr;
    std::vector<Window*> children_;
    gfx::Rect rect_;
    int id_ = 0;
    bool visible_ = false;
    bool enabled_ = true;
    FocusPolicy focusPolicy_ = FocusPolicy::None;
    std::string text_;
    std::string accessibleName_;
    gfx::Region dirty_;
    bool eraseRequested_ = false;
    std::unique_ptr<gfx::Bitmap> backBuffer_;
};

}  // namespace core

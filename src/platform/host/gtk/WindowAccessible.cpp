// SPDX-License-Identifier: MIT
#include "platform/host/gtk/WindowAccessible.h"

#include "platform/gfx/TextLayout.h"
#include "platform/host/gtk/AccessibleTree.h"

namespace host {

namespace {

// Answers assistive technology's questions about a window by looking the window up from its stored
// handle on each call, reading its current accessibility info and translating that to ATK. The
// object keeps only the handle, the tree, the last announced states and two string buffers. News
// travels the other way, from Changed through the class's changed slot to ATK signals. Focus and
// action requests are queued with a handle and run later from the main loop. Once Detach has
// cleared the handle and tree, the getters answer as for a window that is gone.
VerloWindowAccessible* Self(gpointer object) {
    return reinterpret_cast<VerloWindowAccessible*>(object);
}

// An action waiting for the main loop.
struct PendingAction {
    // A handle rather than a pointer: the window may be destroyed before the loop gets here, and
    // the lookup then gives null instead of a dangling pointer.
    core::WindowHandle handle;
    core::AccessibleCommand command;
};

gboolean RunPendingAction(gpointer data) {
    auto* pending = static_cast<PendingAction*>(data);
    core::Window* window = core::Window::FromHandle(pending->handle);
    // Focus is not passed to Perform but goes straight to SetFocus; every other command is the
    // window's to carry out. A window that is gone gets neither.
    if (window != nullptr && pending->command.action == core::AccessibleCommand::kFocus) {
        window->SetFocus();
    } else if (window != nullptr) {
        window->Perform(pending->command);
    }
    // One run per request. GLib then drops the source and calls FreePendingAction, so the data
    // must not be deleted here.
    return G_SOURCE_REMOVE;
}

void FreePendingAction(gpointer data) {
    delete static_cast<PendingAction*>(data);
}

void AddState(AtkStateSet* set, AtkStateType state, bool on) {
    if (on) {
        atk_state_set_add_state(set, state);
    }
}

AtkAttributeSet* AddAttribute(AtkAttributeSet* set, const char* name, const char* value) {
    // Allocated with GLib because the caller frees the set with atk_attribute_set_free, which
    // releases the names, values and structs with g_free.
    auto* attribute = g_new(AtkAttribute, 1);
    attribute->name = g_strdup(name);
    attribute->value = g_strdup(value);
    return g_slist_append(set, attribute);
}

const gchar* GetName(AtkObject* object) {
    // The returned pointer lasts only until the next call for this object's name, when Keep frees
    // the old copy.
    return WindowAccessible::Keep(Self(object)->name, WindowAccessible::InfoOf(object).name);
}

const gchar* GetDescription(AtkObject* object) {
    return WindowAccessible::Keep(Self(object)->description,
                                  WindowAccessible::InfoOf(object).description);
}

AtkRole GetRole(AtkObject* object) {
    // Tested first because RoleOf gives a real role for any input, so a defunct object would
    // otherwise pass for a live one.
    if (WindowAccessible::WindowOf(object) == nullptr) {
        return ATK_ROLE_INVALID;
    }
    // Desktop screen readers leave live attributes to web pages; a notification that
    // shows anew is what they read out of another window as it happens.
    const core::AccessibleInfo info = WindowAccessible::InfoOf(object);
    return info.live ? ATK_ROLE_NOTIFICATION : WindowAccessible::RoleOf(info.role);
}

gint GetChildCount(AtkObject* object) {
    core::Window* window = WindowAccessible::WindowOf(object);
    // Must agree with the bounds test in RefChild, so that each index below this count yields a
    // child.
    if (window == nullptr || Self(object)->tree == nullptr) {
        return 0;
    }
    return static_cast<gint>(window->Children().size());
}

AtkObject* RefChild(AtkObject* object, gint index) {
    core::Window* window = WindowAccessible::WindowOf(object);
    if (window == nullptr || Self(object)->tree == nullptr || index < 0 ||
        index >= static_cast<gint>(window->Children().size())) {
        return nullptr;
    }
    // The caller of ref_child owns a reference and will drop it, so one is added here to the
    // object NodeFor returns.
    return ATK_OBJECT(
        g_object_ref(Self(object)->tree->NodeFor(*window->Children()[index], object)));
}

// Finds the window by a linear search in its parent's Children, the same order RefChild indexes:
// the third child gives 2. A top-level or defunct object gives -1.
gint GetIndexInParent(AtkObject* object) {
    core::Window* window = WindowAccessible::WindowOf(object);
    if (window == nullptr || window->Parent() == nullptr) {
        return -1;
    }
    const std::vector<core::Window*>& siblings = window->Parent()->Children();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] == window) {
            return static_cast<gint>(i);
        }
    }
    return -1;
}

AtkStateSet* RefStateSet(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    if (WindowAccessible::WindowOf(object) == nullptr) {
        // A defunct object reports this state alone; the info of a missing window is not
        // consulted.
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const core::AccessibleStates states = WindowAccessible::InfoOf(object).states;
    AddState(set, ATK_STATE_ENABLED, states.enabled);
    // ATK separates enabled from sensitive, while the window has one flag, so both always move
    // together here and in StatesChanged.
    AddState(set, ATK_STATE_SENSITIVE, states.enabled);
    AddState(set, ATK_STATE_VISIBLE, states.visible);
    AddState(set, ATK_STATE_SHOWING, states.showing);
    AddState(set, ATK_STATE_FOCUSABLE, states.focusable);
    AddState(set, ATK_STATE_FOCUSED, states.focused);
    AddState(set, ATK_STATE_CHECKABLE, states.checkable);
    AddState(set, ATK_STATE_CHECKED, states.checked);
    AddState(set, ATK_STATE_SELECTED, states.selected);
    AddState(set, ATK_STATE_BUSY, states.busy);
    AddState(set, ATK_STATE_EDITABLE, states.editable);
    AddState(set, ATK_STATE_SINGLE_LINE, states.editable);
    return set;
}

// A live window is a polite live region: its changes are read when the reader is idle.
AtkAttributeSet* GetAttributes(AtkObject* object) {
    AtkAttributeSet* set = nullptr;
    if (WindowAccessible::InfoOf(object).live) {
        set = AddAttribute(set, "live", "polite");
        set = AddAttribute(set, "container-live", "polite");
    }
    return set;
}

// Declared ahead because class_init needs its address, while its body needs the parent class
// pointer that the type macro below defines.
void Finalize(GObject* object);

void BaseDetach(AtkObject* object) {
    // With a zero handle WindowOf returns null, which turns the getters defunct. The string
    // buffers stay until Finalize.
    Self(object)->handle = 0;
    Self(object)->tree = nullptr;
}

void StatesChanged(AtkObject* object) {
    VerloWindowAccessible* self = Self(object);
    const core::AccessibleStates now = WindowAccessible::InfoOf(object).states;
    const core::AccessibleStates before = self->states;
    // Stored before any signal goes out, so a handler that leads back here compares with the new
    // states and does not announce the same change twice.
    self->states = now;
    // Each row pairs an ATK state with the flag it follows. If only enabled goes from true to
    // false, two signals leave, ENABLED and SENSITIVE, both with false. A further state to
    // announce needs a row here as well as a line in RefStateSet.
    const std::pair<AtkStateType, bool core::AccessibleStates::*> watched[] = {
        {ATK_STATE_ENABLED, &core::AccessibleStates::enabled},
        {ATK_STATE_SENSITIVE, &core::AccessibleStates::enabled},
        {ATK_STATE_VISIBLE, &core::AccessibleStates::visible},
        {ATK_STATE_SHOWING, &core::AccessibleStates::showing},
        {ATK_STATE_FOCUSED, &core::AccessibleStates::focused},
        {ATK_STATE_CHECKED, &core::AccessibleStates::checked},
        {ATK_STATE_SELECTED, &core::AccessibleStates::selected},
        {ATK_STATE_BUSY, &core::AccessibleStates::busy},
        {ATK_STATE_EDITABLE, &core::AccessibleStates::editable},
    };
    for (const auto& [state, member] : watched) {
        if (before.*member != now.*member) {
            atk_object_notify_state_change(object, state, now.*member);
        }
    }
}

// Handles names and states; any other kind of change passes without a signal at this level.
void BaseChanged(AtkObject* object, core::AccessibleChange change) {
    if (change == core::AccessibleChange::Name) {
        g_object_notify(G_OBJECT(object), "accessible-name");
    } else if (change == core::AccessibleChange::States) {
        StatesChanged(object);
    }
}

// AtkComponent: the window's rectangle on the screen, in the top-level or in its parent,
// and taking the focus.
void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                AtkCoordType coordinates) {
    *x = *y = *width = *height = 0;
    core::Window* window = WindowAccessible::WindowOf(ATK_OBJECT(component));
    if (window == nullptr) {
        return;
    }
    // Screen coordinates are the starting point and stay in force for any type other than the two
    // tested below. For a missing window the zeros set above are the answer.
    gfx::Point origin = window->ClientToScreen({0, 0});
    if (coordinates == ATK_XY_WINDOW) {
        origin = window->OffsetInTopLevel();
    } else if (coordinates == ATK_XY_PARENT) {
        // A top-level has no parent window to measure from, so its origin is zero.
        origin = window->IsTopLevel() ? gfx::Point{0, 0} : window->WindowRect().TopLeft();
    }
    *x = origin.x;
    *y = origin.y;
    *width = window->WindowRect().Width();
    *height = window->WindowRect().Height();
}

// Moves the focus to a window that takes it, from the main loop.
gboolean GrabFocus(AtkComponent* component) {
    const core::AccessibleStates states = WindowAccessible::InfoOf(ATK_OBJECT(component)).states;
    if (!states.focusable || !states.enabled) {
        return FALSE;
    }
    WindowAccessible::PerformLater(Self(component)->handle,
                                   core::AccessibleCommand{core::AccessibleCommand::kFocus});
    // TRUE means the request was queued; the window may still vanish before the focus moves.
    return TRUE;
}

void InitComponent(AtkComponentIface* iface) {
    iface->get_extents = GetExtents;
    iface->grab_focus = GrabFocus;
}

// AtkAction: the actions the window offers, carried out from the main loop.
gint GetActionCount(AtkAction* action) {
    return static_cast<gint>(WindowAccessible::InfoOf(ATK_OBJECT(action)).actions.size());
}

const gchar* GetActionName(AtkAction* action, gint index) {
    const std::vector<std::string> actions = WindowAccessible::InfoOf(ATK_OBJECT(action)).actions;
    if (index < 0 || index >= static_cast<gint>(actions.size())) {
        return nullptr;
    }
    // The vector is a local copy that dies on return, so a pointer into it would dangle. An
    // interned string lives as long as the process and the caller frees nothing.
    return g_intern_string(actions[index].c_str());
}

gboolean DoAction(AtkAction* action, gint index) {
    const gchar* name = GetActionName(action, index);
    if (name == nullptr) {
        return FALSE;
    }
    // The index is turned into a name now, so the queued command still means the same action if
    // the window's list changes before the loop runs it.
    WindowAccessible::PerformLater(Self(action)->handle, core::AccessibleCommand{name});
    return TRUE;
}

void InitAction(AtkActionIface* iface) {
    iface->get_n_actions = GetActionCount;
    iface->get_name = GetActionName;
    iface->do_action = DoAction;
}

}  // namespace

// Also defines verlo_window_accessible_get_type and verlo_window_accessible_parent_class, which
// Type and Finalize rely on.
G_DEFINE_TYPE_WITH_CODE(VerloWindowAccessible, verlo_window_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, InitComponent)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, InitAction))

static void verlo_window_accessible_init(VerloWindowAccessible*) {}

static void verlo_window_accessible_class_init(VerloWindowAccessibleClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = GetName;
    atk->get_description = GetDescription;
    atk->get_role = GetRole;
    atk->get_n_children = GetChildCount;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = GetIndexInParent;
    atk->ref_state_set = RefStateSet;
    atk->get_attributes = GetAttributes;
    // GObject copies this class structure into derived classes before their own class_init runs,
    // so a subclass inherits these two slots until it replaces them.
    klass->changed = BaseChanged;
    klass->detach = BaseDetach;
}

namespace {

void Finalize(GObject* object) {
    g_free(Self(object)->name);
    g_free(Self(object)->description);
    // Chained last, because the parent's finalize ends the object and the fields above must be
    // freed while it still exists.
    G_OBJECT_CLASS(verlo_window_accessible_parent_class)->finalize(object);
}

}  // namespace

GType WindowAccessible::Type() {
    return verlo_window_accessible_get_type();
}

AtkObject* WindowAccessible::New(GType type, const core::Window& window, AccessibleTree& tree,
                                 AtkObject* parent) {
    // GObject zero-fills the instance, so both string slots start null and the first Keep or
    // Finalize can pass them to g_free. The type must derive from this one, as Self casts without
    // a check.
    auto* object = ATK_OBJECT(g_object_new(type, nullptr));
    VerloWindowAccessible* self = Self(object);
    self->handle = window.Handle();
    self->tree = &tree;
    // The baseline for StatesChanged: the first announcement covers only what differs from the
    // moment of creation.
    self->states = window.Accessible().states;
    atk_object_set_parent(object, parent);
    atk_object_initialize(object, nullptr);
    return object;
}

core::Window* WindowAccessible::WindowOf(AtkObject* object) {
    core::WindowHandle handle = Self(object)->handle;
    return handle != 0 ? core::Window::FromHandle(handle) : nullptr;
}

core::AccessibleInfo WindowAccessible::InfoOf(AtkObject* object) {
    core::Window* window = WindowOf(object);
    return window != nullptr ? window->Accessible() : core::AccessibleInfo{};
}

void WindowAccessible::Changed(AtkObject* object, core::AccessibleChange change) {
    reinterpret_cast<VerloWindowAccessibleClass*>(G_OBJECT_GET_CLASS(object))
        ->changed(object, change);
}

void WindowAccessible::Detach(AtkObject* object) {
    reinterpret_cast<VerloWindowAccessibleClass*>(G_OBJECT_GET_CLASS(object))->detach(object);
}

void WindowAccessible::PerformLater(core::WindowHandle handle,
                                    const core::AccessibleCommand& command) {
    // Default priority runs ahead of GTK's redraw work, where the usual idle priority would wait
    // behind it. The source owns the PendingAction.
    g_idle_add_full(G_PRIORITY_DEFAULT, RunPendingAction, new PendingAction{handle, command},
                    FreePendingAction);
}

AtkRole WindowAccessible::RoleOf(core::AccessibleRole role) {
    switch (role) {
        case core::AccessibleRole::Frame:
            return ATK_ROLE_FRAME;
        case core::AccessibleRole::PushButton:
            return ATK_ROLE_PUSH_BUTTON;
        case core::AccessibleRole::CheckButton:
            return ATK_ROLE_CHECK_BOX;
        case core::AccessibleRole::Label:
            return ATK_ROLE_LABEL;
        case core::AccessibleRole::Text:
            return ATK_ROLE_ENTRY;
        case core::AccessibleRole::Table:
            return ATK_ROLE_TABLE;
        case core::AccessibleRole::ProgressBar:
            return ATK_ROLE_PROGRESS_BAR;
        case core::AccessibleRole::ScrollBar:
            return ATK_ROLE_SCROLL_BAR;
        case core::AccessibleRole::Slider:
            return ATK_ROLE_SLIDER;
        case core::AccessibleRole::Panel:
            // Shares the final return, which also covers a value outside the enum. Having no
            // default case lets the compiler warn when a new role is not mapped.
            break;
    }
    return ATK_ROLE_PANEL;
}

const gchar* WindowAccessible::Keep(gchar*& slot, const std::string& text) {
    g_free(slot);
    // ATK strings must be UTF-8, so the text is made valid before it is copied.
    slot = g_strdup(gfx::TextLayout::ValidUtf8(text).c_str());
    return slot;
}

}  // namespace host

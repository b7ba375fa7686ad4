// SPDX-License-Identifier: MIT
#include "platform/host/gtk/AccessibleArea.h"

#include <gtk/gtk-a11y.h>

#include "platform/core/UiThread.h"

namespace host {

// Defines a GTK drawing area whose accessible object lists the child windows of a top-level window
// in place of GTK widgets. ATK's queries arrive at the static functions, which go from the
// accessible object to its widget and read topLevel and tree there. Attach sets both; before it,
// and after an Attach with nulls, the area answers with no children. The busy state is read afresh
// for each query, while StatesChanged compares it with the stored flag to announce changes.
struct VerloArea {
    // Has to stay the first member: GObject uses one address for the instance and its parent part,
    // and the casts in this file depend on it.
    GtkDrawingArea parent;
    core::Window* topLevel;
    AccessibleTree* tree;
    bool busy;  // as last announced
};

struct VerloAreaClass {
    GtkDrawingAreaClass parent_class;
};

struct VerloAreaAccessible {
    GtkWidgetAccessible parent;
};

struct VerloAreaAccessibleClass {
    GtkWidgetAccessibleClass parent_class;
};

namespace {

// A reader can hold the accessible object longer than its widget lives; the widget is null then.
// Callers take a null answer as "no children".
VerloArea* AreaOf(AtkObject* object) {
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    auto* area = reinterpret_cast<VerloArea*>(widget);
    return area != nullptr && area->tree != nullptr && area->topLevel != nullptr ? area : nullptr;
}

gint GetChildCount(AtkObject* object) {
    VerloArea* area = AreaOf(object);
    return area != nullptr ? static_cast<gint>(area->topLevel->Children().size()) : 0;
}

AtkObject* RefChild(AtkObject* object, gint index) {
    VerloArea* area = AreaOf(object);
    if (area == nullptr || index < 0 ||
        index >= static_cast<gint>(area->topLevel->Children().size())) {
        return nullptr;
    }
    // The tree keeps its own reference and lends the node; ref_child has to hand one to the
    // caller, hence the extra g_object_ref.
    return ATK_OBJECT(
        g_object_ref(area->tree->NodeFor(*area->topLevel->Children()[index], object)));
}

bool IsBusy(const VerloArea* area) {
    return area != nullptr && area->topLevel != nullptr && area->topLevel->Accessible().states.busy;
}

bool HasFocusedChild(const VerloArea* area) {
    if (area == nullptr || area->topLevel == nullptr || area->topLevel->Ui() == nullptr) {
        return false;
    }
    core::Window* focus = area->topLevel->Ui()->GetFocus();
    // Focus on the top-level window itself does not count, nor does focus in another top-level
    // window.
    return focus != nullptr && focus != area->topLevel && &focus->TopLevel() == area->topLevel;
}

// Declared ahead because class init needs its address, while its body needs the parent class
// pointer that G_DEFINE_TYPE brings.
AtkStateSet* RefStateSet(AtkObject* object);

}  // namespace

G_DEFINE_TYPE(VerloAreaAccessible, verlo_area_accessible, GTK_TYPE_WIDGET_ACCESSIBLE)

static void verlo_area_accessible_init(VerloAreaAccessible*) {}

static void verlo_area_accessible_class_init(VerloAreaAccessibleClass* klass) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = GetChildCount;
    atk->ref_child = RefChild;
    atk->ref_state_set = RefStateSet;
}

namespace {

AtkStateSet* RefStateSet(AtkObject* object) {
    // The parent's set is new and belongs to the caller, so it can be changed here and returned.
    AtkStateSet* set = ATK_OBJECT_CLASS(verlo_area_accessible_parent_class)->ref_state_set(object);
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    auto* area = reinterpret_cast<VerloArea*>(widget);
    if (IsBusy(area)) {
        atk_state_set_add_state(set, ATK_STATE_BUSY);
    }
    // The area holds GTK's focus for the controls drawn in it: while one of them has the
    // focus, that control is the focused object, and a reader should not stop at the area.
    if (HasFocusedChild(area)) {
        atk_state_set_remove_state(set, ATK_STATE_FOCUSED);
    }
    return set;
}

}  // namespace

G_DEFINE_TYPE(VerloArea, verlo_area, GTK_TYPE_DRAWING_AREA)

static void verlo_area_init(VerloArea*) {}

static void verlo_area_class_init(VerloAreaClass* klass) {
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), verlo_area_accessible_get_type());
    gtk_widget_class_set_accessible_role(GTK_WIDGET_CLASS(klass), ATK_ROLE_PANEL);
}

GtkWidget* AccessibleArea::New() {
    return GTK_WIDGET(g_object_new(verlo_area_get_type(), nullptr));
}

void AccessibleArea::Attach(GtkWidget* area, core::Window* topLevel, AccessibleTree* tree) {
    auto* self = reinterpret_cast<VerloArea*>(area);
    self->topLevel = topLevel;
    self->tree = tree;
    // Taken over without an announcement, so StatesChanged later reports a change since attaching.
    // With a null top-level window this is false.
    self->busy = IsBusy(self);
}

void AccessibleArea::StatesChanged(GtkWidget* area) {
    auto* self = reinterpret_cast<VerloArea*>(area);
    bool busy = IsBusy(self);
    if (busy != self->busy) {
        self->busy = busy;
        atk_object_notify_state_change(gtk_widget_get_accessible(area), ATK_STATE_BUSY, busy);
    }
}

}  // namespace host

// SPDX-License-Identifier: MIT
#include "platform/host/gtk/ValueAccessible.h"

namespace host {

namespace {

// Answers ATK's value queries for a window that has a number in a range. Each query reads the
// window's current info, so no value is stored here, and a window without one gets a default-made
// value. When the window reports a change of value, ValueChanged emits the ATK notifications and
// then passes the change to the parent class.
core::AccessibleValue ValueOf(gpointer object) {
    return WindowAccessible::InfoOf(ATK_OBJECT(object)).value.value_or(core::AccessibleValue{});
}

void SetDouble(GValue* value, double number) {
    // Sets the type before the number; g_value_init needs a GValue that holds no type yet.
    g_value_init(value, G_TYPE_DOUBLE);
    g_value_set_double(value, number);
}

void GetCurrentValue(AtkValue* object, GValue* value) {
    SetDouble(value, ValueOf(object).current);
}

void GetMinimumValue(AtkValue* object, GValue* value) {
    SetDouble(value, ValueOf(object).minimum);
}

void GetMaximumValue(AtkValue* object, GValue* value) {
    SetDouble(value, ValueOf(object).maximum);
}

void GetValueAndText(AtkValue* object, gdouble* value, gchar** text) {
    *value = ValueOf(object).current;
    // The text is optional for the caller; null says that there is no description beside the
    // number.
    if (text != nullptr) {
        *text = nullptr;
    }
}

AtkRange* GetRange(AtkValue* object) {
    core::AccessibleValue value = ValueOf(object);
    // The caller owns the new range and frees it; it carries no description.
    return atk_range_new(value.minimum, value.maximum, nullptr);
}

void InitValue(AtkValueIface* iface) {
    iface->get_current_value = GetCurrentValue;
    iface->get_minimum_value = GetMinimumValue;
    iface->get_maximum_value = GetMaximumValue;
    iface->get_value_and_text = GetValueAndText;
    iface->get_range = GetRange;
}

// Declared ahead: class_init refers to it, and its body needs the parent class pointer from the
// macro below.
void ValueChanged(AtkObject* object, core::AccessibleChange change);

}  // namespace

G_DEFINE_TYPE_WITH_CODE(VerloValueAccessible, verlo_value_accessible, WindowAccessible::Type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_VALUE, InitValue))

static void verlo_value_accessible_init(VerloValueAccessible*) {}

static void verlo_value_accessible_class_init(VerloValueAccessibleClass* klass) {
    reinterpret_cast<VerloWindowAccessibleClass*>(klass)->changed = ValueChanged;
}

namespace {

void ValueChanged(AtkObject* object, core::AccessibleChange change) {
    if (change == core::AccessibleChange::Value) {
        // The signal carries the new number itself, while the property notification only says that
        // the value changed, so listeners to either one are told.
        g_signal_emit_by_name(object, "value-changed", ValueOf(object).current, "");
        g_object_notify(G_OBJECT(object), "accessible-value");
    }
    // Runs for every kind of change, because this override replaces the window's own handler.
    reinterpret_cast<VerloWindowAccessibleClass*>(verlo_value_accessible_parent_class)
        ->changed(object, change);
}

}  // namespace

GType ValueAccessible::Type() {
    return verlo_value_accessible_get_type();
}

}  // namespace host

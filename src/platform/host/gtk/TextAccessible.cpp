// SPDX-License-Identifier: MIT
#include "platform/host/gtk/TextAccessible.h"

#include <algorithm>

#include "platform/gfx/TextLayout.h"

namespace host {

namespace {

VerloTextAccessible* Self(gpointer object) {
    return reinterpret_cast<VerloTextAccessible*>(object);
}

std::string TextOf(gpointer object) {
    return gfx::TextLayout::ValidUtf8(WindowAccessible::InfoOf(ATK_OBJECT(object)).text);
}

gchar* GetText(AtkText* object, gint start, gint end) {
    std::string text = TextOf(object);
    glong count = g_utf8_strlen(text.c_str(), -1);
    glong last = end < 0 || end > count ? count : end;
    glong first = std::clamp<glong>(start, 0, last);
    return g_utf8_substring(text.c_str(), first, last);
}

gint GetCharacterCount(AtkText* object) {
    return static_cast<gint>(g_utf8_strlen(TextOf(object).c_str(), -1));
}

gunichar GetCharacterAtOffset(AtkText* object, gint offset) {
    std::string text = TextOf(object);
    if (offset < 0 || offset >= g_utf8_strlen(text.c_str(), -1)) {
        return 0;
    }
    return g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), offset));
}

gint GetCaretOffset(AtkText*) {
    return 0;
}

void InitText(AtkTextIface* iface) {
    iface->get_text = GetText;
    iface->get_character_count = GetCharacterCount;
    iface->get_character_at_offset = GetCharacterAtOffset;
    iface->get_caret_offset = GetCaretOffset;
}

void Finalize(GObject* object);
void TextChanged(AtkObject* object, core::AccessibleChange change);

}  // namespace

G_DEFINE_TYPE_WITH_CODE(VerloTextAccessible, verlo_text_accessible, WindowAccessible::Type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, InitText))

static void verlo_text_accessible_init(VerloTextAccessible*) {}

static void verlo_text_accessible_class_init(VerloTextAccessibleClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    reinterpret_cast<VerloWindowAccessibleClass*>(klass)->changed = TextChanged;
}

namespace {

void Finalize(GObject* object) {
    g_free(Self(object)->text);
    G_OBJECT_CLASS(verlo_text_accessible_parent_class)->finalize(object);
}

// The old text goes, the new text comes: what a screen reader reads of a changed line.
void TextChanged(AtkObject* object, core::AccessibleChange change) {
    if (change == core::AccessibleChange::Name) {
        std::string now = TextOf(object);
        std::string before = Self(object)->text != nullptr ? Self(object)->text : "";
        if (now != before) {
            g_free(Self(object)->text);
            Self(object)->text = g_strdup(now.c_str());
            if (!before.empty()) {
                g_signal_emit_by_name(object, "text-remove", 0,
                                      static_cast<gint>(g_utf8_strlen(before.c_str(), -1)),
                                      before.c_str());
            }
            if (!now.empty()) {
                g_signal_emit_by_name(object, "text-insert", 0,
                                      static_cast<gint>(g_utf8_strlen(now.c_str(), -1)),
                                      now.c_str());
            }
        }
    }
    reinterpret_cast<VerloWindowAccessibleClass*>(verlo_text_accessible_parent_class)
        ->changed(object, change);
}

}  // namespace

GType TextAccessible::Type() {
    return verlo_text_accessible_get_type();
}

}  // namespace host

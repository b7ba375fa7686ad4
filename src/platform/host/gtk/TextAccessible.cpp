// SPDX-License-Identifier: MIT
#include "platform/host/gtk/TextAccessible.h"

#include <algorithm>
#include <vector>

#include "platform/gfx/TextLayout.h"

namespace host {

namespace {

VerloTextAccessible* Self(gpointer object) {
    return reinterpret_cast<VerloTextAccessible*>(object);
}

std::string TextOf(gpointer object) {
    return gfx::TextLayout::ValidUtf8(WindowAccessible::InfoOf(ATK_OBJECT(object)).text);
}

glong Length(const std::string& text) {
    return g_utf8_strlen(text.c_str(), -1);
}

// The characters first (inclusive) to last (exclusive) of the text, clamped to it.
gchar* Substring(const std::string& text, glong first, glong last) {
    glong count = Length(text);
    last = last < 0 || last > count ? count : last;
    first = std::clamp<glong>(first, 0, last);
    return g_utf8_substring(text.c_str(), first, last);
}

std::vector<gunichar> Characters(const std::string& text) {
    std::vector<gunichar> characters;
    for (const gchar* p = text.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
        characters.push_back(g_utf8_get_char(p));
    }
    return characters;
}

// The word around offset as a screen reader moves by words: from the start of the word
// the offset is in (or of the one before the spaces it is in) to the start of the next.
std::pair<glong, glong> WordAt(const std::vector<gunichar>& characters, glong offset) {
    auto isSpace = [&](glong i) { return g_unichar_isspace(characters[i]) != 0; };
    glong count = static_cast<glong>(characters.size());
    glong start = std::clamp<glong>(offset, 0, count);
    while (start > 0 && start < count && isSpace(start)) {
        --start;
    }
    while (start > 0 && !isSpace(start - 1)) {
        --start;
    }
    glong end = start;
    while (end < count && !isSpace(end)) {
        ++end;
    }
    while (end < count && isSpace(end)) {
        ++end;
    }
    return {start, end};
}

gchar* GetText(AtkText* object, gint start, gint end) {
    return Substring(TextOf(object), start, end);
}

gint GetCharacterCount(AtkText* object) {
    return static_cast<gint>(Length(TextOf(object)));
}

gunichar GetCharacterAtOffset(AtkText* object, gint offset) {
    std::string text = TextOf(object);
    if (offset < 0 || offset >= Length(text)) {
        return 0;
    }
    return g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), offset));
}

gint GetCaretOffset(AtkText* object) {
    return std::clamp(WindowAccessible::InfoOf(ATK_OBJECT(object)).caret, 0,
                      GetCharacterCount(object));
}

// The character, word or line at offset. The text is one line, so a line, sentence or
// paragraph is all of it.
gchar* GetStringAtOffset(AtkText* object, gint offset, AtkTextGranularity granularity, gint* start,
                         gint* end) {
    std::string text = TextOf(object);
    glong count = Length(text);
    std::pair<glong, glong> range{0, count};
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        glong at = std::clamp<glong>(offset, 0, count);
        range = {at, std::min(at + 1, count)};
    } else if (granularity == ATK_TEXT_GRANULARITY_WORD) {
        range = WordAt(Characters(text), offset);
    }
    *start = static_cast<gint>(range.first);
    *end = static_cast<gint>(range.second);
    return Substring(text, range.first, range.second);
}

gchar* GetTextAtOffset(AtkText* object, gint offset, AtkTextBoundary boundary, gint* start,
                       gint* end) {
    AtkTextGranularity granularity = ATK_TEXT_GRANULARITY_LINE;
    if (boundary == ATK_TEXT_BOUNDARY_CHAR) {
        granularity = ATK_TEXT_GRANULARITY_CHAR;
    } else if (boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END) {
        granularity = ATK_TEXT_GRANULARITY_WORD;
    }
    return GetStringAtOffset(object, offset, granularity, start, end);
}

void InitText(AtkTextIface* iface) {
    iface->get_text = GetText;
    iface->get_character_count = GetCharacterCount;
    iface->get_character_at_offset = GetCharacterAtOffset;
    iface->get_caret_offset = GetCaretOffset;
    iface->get_string_at_offset = GetStringAtOffset;
    iface->get_text_at_offset = GetTextAtOffset;
}

void Initialize(AtkObject* object, gpointer data);
void Finalize(GObject* object);
void TextChanged(AtkObject* object, core::AccessibleChange change);

}  // namespace

G_DEFINE_TYPE_WITH_CODE(VerloTextAccessible, verlo_text_accessible, WindowAccessible::Type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, InitText))

static void verlo_text_accessible_init(VerloTextAccessible*) {}

static void verlo_text_accessible_class_init(VerloTextAccessibleClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    ATK_OBJECT_CLASS(klass)->initialize = Initialize;
    reinterpret_cast<VerloWindowAccessibleClass*>(klass)->changed = TextChanged;
}

namespace {

// What a reader may already have read: later changes are told against it.
void Initialize(AtkObject* object, gpointer data) {
    ATK_OBJECT_CLASS(verlo_text_accessible_parent_class)->initialize(object, data);
    Self(object)->text = g_strdup(TextOf(object).c_str());
    Self(object)->caret = GetCaretOffset(ATK_TEXT(object));
}

void Finalize(GObject* object) {
    g_free(Self(object)->text);
    G_OBJECT_CLASS(verlo_text_accessible_parent_class)->finalize(object);
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The bytes at the start and at the end that the text before and now share, each whole
// characters, not overlapping.
std::pair<size_t, size_t> SharedEnds(const std::string& before, const std::string& now) {
    size_t head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) {
        ++head;
    }
    while (head > 0 && head < before.size() && IsContinuationByte(before[head])) {
        --head;
    }
    size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail]) {
        ++tail;
    }
    while (tail > 0 && IsContinuationByte(before[before.size() - tail])) {
        --tail;
    }
    return {head, tail};
}

// Tells the text removed and the text inserted in its place. A field the user edits
// tells only the characters that changed, so that typing one announces that one, not the
// whole line again; a label's text is a message of its own and is told whole.
void AnnounceTextChange(AtkObject* object, const std::string& before, const std::string& now) {
    bool edited = WindowAccessible::InfoOf(object).role == core::AccessibleRole::Text;
    auto [head, tail] = edited ? SharedEnds(before, now) : std::pair<size_t, size_t>{0, 0};
    std::string removed = before.substr(head, before.size() - head - tail);
    std::string inserted = now.substr(head, now.size() - head - tail);
    auto position = static_cast<gint>(Length(before.substr(0, head)));
    if (!removed.empty()) {
        g_signal_emit_by_name(object, "text-remove", position, static_cast<gint>(Length(removed)),
                              removed.c_str());
    }
    if (!inserted.empty()) {
        g_signal_emit_by_name(object, "text-insert", position, static_cast<gint>(Length(inserted)),
                              inserted.c_str());
    }
}

// A live window is a notification to the reader (see WindowAccessible): each new text
// shows it anew, which is what makes a reader speak it.
void AnnounceLiveText(AtkObject* object, const std::string& now) {
    const core::AccessibleInfo info = WindowAccessible::InfoOf(object);
    if (info.live && info.states.showing && !now.empty()) {
        atk_object_notify_state_change(object, ATK_STATE_SHOWING, TRUE);
    }
}

void TextChanged(AtkObject* object, core::AccessibleChange change) {
    VerloTextAccessible* self = Self(object);
    if (change == core::AccessibleChange::Name) {
        std::string now = TextOf(object);
        std::string before = self->text;
        if (now != before) {
            g_free(self->text);
            self->text = g_strdup(now.c_str());
            AnnounceTextChange(object, before, now);
            AnnounceLiveText(object, now);
        }
    } else if (change == core::AccessibleChange::Caret) {
        gint caret = GetCaretOffset(ATK_TEXT(object));
        if (caret != self->caret) {
            self->caret = caret;
            g_signal_emit_by_name(object, "text-caret-moved", caret);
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

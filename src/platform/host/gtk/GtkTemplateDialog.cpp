#include "platform/host/gtk/GtkTemplateDialog.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayout.h"

namespace host {
namespace {

// Pixels per dialog unit from the 8-point dialog font (about 11 pixels high): a quarter
// of its average character width across, an eighth of its line height down.
struct DialogUnits {
    double x;
    double y;
};

DialogUnits Units() {
    gfx::Font font("Sans", -11, false, false);
    const char* sample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    double average = font.TextWidth(sample) / 52.0;
    return {average / 4.0, font.LineHeight() / 8.0};
}

}  // namespace

GtkTemplateDialog::GtkTemplateDialog(GtkWindow* parent, const DialogTemplate& dialog,
                                     DialogController& controller)
    : controller_(controller), window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
    DialogUnits units = Units();
    GtkWindow* window = GTK_WINDOW(window_);
    gtk_window_set_title(window, gfx::TextLayout::ValidUtf8(dialog.title).c_str());
    gtk_window_set_modal(window, TRUE);
    gtk_window_set_resizable(window, FALSE);
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
    if (parent != nullptr) {
        gtk_window_set_transient_for(window, parent);
        gtk_window_set_position(window, GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    }
    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, static_cast<int>(dialog.width * units.x),
                                static_cast<int>(dialog.height * units.y));
    gtk_container_add(GTK_CONTAINER(window_), fixed);
    for (const DialogControl& control : dialog.controls) {
        GtkWidget* widget = MakeControl(control);
        gtk_widget_set_size_request(widget, static_cast<int>(control.rect.Width() * units.x),
                                    static_cast<int>(control.rect.Height() * units.y));
        gtk_fixed_put(GTK_FIXED(fixed), widget, static_cast<int>(control.rect.left * units.x),
                      static_cast<int>(control.rect.top * units.y));
        if (control.id > 0) {
            controls_[control.id] = widget;
        }
    }
    g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKey), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
    controller_.OnInit(*this);
    if (!result_) {
        gtk_widget_show_all(window_);
    }
}

GtkTemplateDialog::~GtkTemplateDialog() {
    gtk_widget_destroy(window_);
}

GtkWidget* GtkTemplateDialog::MakeControl(const DialogControl& control) {
    std::string text = gfx::TextLayout::ValidUtf8(control.text);
    switch (control.kind) {
        case ControlKind::Edit: {
            GtkWidget* entry = gtk_entry_new();
            gtk_entry_set_text(GTK_ENTRY(entry), text.c_str());
            gtk_entry_set_visibility(GTK_ENTRY(entry), !control.password);
            return entry;
        }
        case ControlKind::DefaultPushButton:
            defaultId_ = control.id;
            [[fallthrough]];
        case ControlKind::PushButton: {
            GtkWidget* button = gtk_button_new_with_label(text.c_str());
            g_object_set_data(G_OBJECT(button), "command", GINT_TO_POINTER(control.id));
            g_signal_connect(button, "clicked", G_CALLBACK(OnClicked), this);
            return button;
        }
        case ControlKind::Icon:
            return gtk_image_new_from_icon_name("dialog-information", GTK_ICON_SIZE_DIALOG);
        case ControlKind::GroupBox:
            return gtk_frame_new(text.empty() ? nullptr : text.c_str());
        case ControlKind::Static:
            break;
    }
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    return label;
}

std::string GtkTemplateDialog::GetText(int id) const {
    auto it = controls_.find(id);
    if (it == controls_.end()) {
        return {};
    }
    GtkWidget* widget = it->second;
    if (GTK_IS_ENTRY(widget)) {
        return gtk_entry_get_text(GTK_ENTRY(widget));
    }
    if (GTK_IS_BUTTON(widget)) {
        return gtk_button_get_label(GTK_BUTTON(widget));
    }
    if (GTK_IS_LABEL(widget)) {
        return gtk_label_get_text(GTK_LABEL(widget));
    }
    return {};
}

void GtkTemplateDialog::SetText(int id, const std::string& text) {
    auto it = controls_.find(id);
    if (it == controls_.end()) {
        return;
    }
    std::string valid = gfx::TextLayout::ValidUtf8(text);
    GtkWidget* widget = it->second;
    if (GTK_IS_ENTRY(widget)) {
        gtk_entry_set_text(GTK_ENTRY(widget), valid.c_str());
    } else if (GTK_IS_BUTTON(widget)) {
        gtk_button_set_label(GTK_BUTTON(widget), valid.c_str());
    } else if (GTK_IS_LABEL(widget)) {
        gtk_label_set_text(GTK_LABEL(widget), valid.c_str());
    }
}

void GtkTemplateDialog::End(int result) {
    result_ = result;
    gtk_widget_hide(window_);
}

void GtkTemplateDialog::Command(int id) {
    if (!result_) {
        controller_.OnCommand(*this, id);
    }
}

void GtkTemplateDialog::OnClicked(GtkButton* button, gpointer data) {
    static_cast<GtkTemplateDialog*>(data)->Command(
        GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "command")));
}

gboolean GtkTemplateDialog::OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* self = static_cast<GtkTemplateDialog*>(data);
    if (event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter) {
        self->Command(self->defaultId_);
        return TRUE;
    }
    if (event->keyval == GDK_KEY_Escape) {
        self->Command(IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

gboolean GtkTemplateDialog::OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<GtkTemplateDialog*>(data)->Command(IDCANCEL);
    return TRUE;
}

}  // namespace host

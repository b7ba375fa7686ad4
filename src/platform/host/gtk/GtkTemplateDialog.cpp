// SPDX-License-Identifier: MIT
#include "platform/host/gtk/GtkTemplateDialog.h"

#include <algorithm>

#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayout.h"
#include "platform/host/gtk/GtkPixbuf.h"

namespace host {
namespace {

// Pixels per dialog unit from the 8-point dialog font (about 11 pixels high): a quarter
// of its average character width across, an eighth of its line height down.
struct DialogUnits {
    // Scale factors, kept as doubles so that the fraction survives until a whole rectangle edge is
    // multiplied; only the product is cut to an int.
    double x;
    double y;
};

DialogUnits Units() {
    gfx::Font font("Sans", -11, false, false);
    const char* sample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The sample holds 52 letters, so this is the mean width of one letter.
    double average = font.TextWidth(sample) / 52.0;
    return {average / 4.0, font.LineHeight() / 8.0};
}

}  // namespace

// Builds the whole widget tree before the controller sees the dialog. The controller is kept by
// reference and must outlive the dialog; the template is read here only, apart from the copied
// background.
GtkTemplateDialog::GtkTemplateDialog(GtkWindow* parent, const DialogTemplate& dialog,
                                     DialogController& controller)
    : controller_(controller),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      background_(dialog.background) {
    DialogUnits units = Units();
    GtkWindow* window = GTK_WINDOW(window_);
    // GTK takes only valid UTF-8, so text from the template is passed through ValidUtf8 first, as
    // SetText does too.
    gtk_window_set_title(window, gfx::TextLayout::ValidUtf8(dialog.title).c_str());
    gtk_window_set_resizable(window, FALSE);
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
    PlaceOver(window, parent);
    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, static_cast<int>(dialog.width * units.x),
                                static_cast<int>(dialog.height * units.y));
    gtk_container_add(GTK_CONTAINER(window_), fixed);
    // OnDrawBackground dereferences background_ without a check, so it may be connected only when
    // there is a colour.
    if (background_) {
        g_signal_connect(fixed, "draw", G_CALLBACK(OnDrawBackground), this);
    }
    // Labels are tied in a second pass, since a label usually comes before its field in the
    // template and the field has no entry in controls_ until its own turn.
    std::vector<std::pair<GtkWidget*, int>> labels;
    for (const DialogControl& control : dialog.controls) {
        int width = static_cast<int>(control.rect.Width() * units.x);
        int height = static_cast<int>(control.rect.Height() * units.y);
        GtkWidget* widget = MakeControl(control, width, height);
        // A size request is a minimum: a theme that needs more room for a control makes it larger
        // than its template rectangle.
        gtk_widget_set_size_request(widget, width, height);
        gtk_fixed_put(GTK_FIXED(fixed), widget, static_cast<int>(control.rect.left * units.x),
                      static_cast<int>(control.rect.top * units.y));
        // Controls with an id of 0 or below are shown but cannot be reached through GetText or
        // SetText. When two share an id, the later one takes the entry.
        if (control.id > 0) {
            controls_[control.id] = widget;
        }
        if (control.kind == ControlKind::Static && control.labelFor > 0) {
            labels.emplace_back(widget, control.labelFor);
        }
    }
    for (const auto& [label, field] : labels) {
        TieLabel(label, field);
    }
    g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKey), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
    // Comes after the controls and signals are in place, because OnInit may already call GetText,
    // SetText or End.
    controller_.OnInit(*this);
    // If OnInit called End, the result is already set and the window is never shown.
    if (!result_) {
        gtk_widget_show_all(window_);
    }
}

// The label becomes the field's mnemonic label: the field's accessible name and its
// labelled-by relation come from it.
void GtkTemplateDialog::TieLabel(GtkWidget* label, int fieldId) {
    // A labelFor that names no registered control leaves the label untied.
    auto it = controls_.find(fieldId);
    if (it != controls_.end()) {
        gtk_label_set_mnemonic_widget(GTK_LABEL(label), it->second);
    }
}

// Static and free of template state, so it serves other dialogs as well. A null parent is allowed
// and clears the transient link.
void GtkTemplateDialog::PlaceOver(GtkWindow* dialog, GtkWindow* parent) {
    gtk_window_set_modal(dialog, TRUE);
    gtk_window_set_transient_for(dialog, parent);
    gtk_window_set_position(dialog,
                            parent != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
}

GtkTemplateDialog::~GtkTemplateDialog() {
    // A toplevel window belongs to GTK until it is destroyed explicitly. This also destroys the
    // child widgets, so the pointers in controls_ are borrowed and valid only as long as window_.
    gtk_widget_destroy(window_);
}

// Returns a new widget that the constructor puts into the fixed container, which then owns it. The
// size matters only to icons here; the caller requests it for every kind.
GtkWidget* GtkTemplateDialog::MakeControl(const DialogControl& control, int width, int height) {
    std::string text = gfx::TextLayout::ValidUtf8(control.text);
    switch (control.kind) {
        case ControlKind::Edit: {
            GtkWidget* entry = gtk_entry_new();
            gtk_entry_set_text(GTK_ENTRY(entry), text.c_str());
            // A password field hides what is typed on screen only; GetText still returns the real
            // characters.
            gtk_entry_set_visibility(GTK_ENTRY(entry), !control.password);
            return entry;
        }
        case ControlKind::DefaultPushButton:
            // Remembered for Enter, which OnKey turns into this id. With several default buttons
            // the last one wins; with none it stays IDOK.
            defaultId_ = control.id;
            [[fallthrough]];
        case ControlKind::PushButton: {
            GtkWidget* button = gtk_button_new_with_label(text.c_str());
            // The id itself is stored in the pointer, so there is nothing to allocate or free;
            // OnClicked unpacks it the same way.
            g_object_set_data(G_OBJECT(button), "command", GINT_TO_POINTER(control.id));
            g_signal_connect(button, "clicked", G_CALLBACK(OnClicked), this);
            return button;
        }
        case ControlKind::Icon:
            return MakeIcon(control.image, width, height);
        case ControlKind::GroupBox:
            // A null label gives a plain frame with no gap for a caption.
            return gtk_frame_new(text.empty() ? nullptr : text.c_str());
        case ControlKind::Static:
            break;
    }
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    if (background_) {
        // The theme's text colour is meant for its own background, not for the dialog's.
        PangoAttrList* attributes = pango_attr_list_new();
        // The list takes over the attribute, and the label takes its own reference to the list, so
        // only the list is released here.
        pango_attr_list_insert(attributes, pango_attr_foreground_new(0, 0, 0));
        gtk_label_set_attributes(GTK_LABEL(label), attributes);
        pango_attr_list_unref(attributes);
    }
    return label;
}

// The picture scaled to fit the control (keeping its proportions); the stock icon when
// there is none or it cannot be decoded.
GtkWidget* GtkTemplateDialog::MakeIcon(const std::string& image, int width, int height) {
    GdkPixbuf* picture = GtkPixbuf::FromBytes(image);
    if (picture == nullptr) {
        return gtk_image_new_from_icon_name("dialog-information", GTK_ICON_SIZE_DIALOG);
    }
    int pictureWidth = gdk_pixbuf_get_width(picture);
    int pictureHeight = gdk_pixbuf_get_height(picture);
    // The smaller ratio makes both sides fit: a 64 by 32 picture in a 32 by 32 control gets
    // min(0.5, 1) = 0.5 and becomes 32 by 16.
    double scale = std::min(static_cast<double>(width) / pictureWidth,
                            static_cast<double>(height) / pictureHeight);
    // A control without width or height gives a scale of 0; the picture then keeps its own size.
    if (scale > 0 && scale != 1.0) {
        // At least one pixel each way, since a very flat picture could round to 0: 100 by 1 scaled
        // by 0.2 becomes 20 by 1.
        GdkPixbuf* scaled = gdk_pixbuf_scale_simple(
            picture, std::max(1, static_cast<int>(pictureWidth * scale)),
            std::max(1, static_cast<int>(pictureHeight * scale)), GDK_INTERP_BILINEAR);
        // Scaling returns null when memory runs out; the unscaled picture is then used.
        if (scaled != nullptr) {
            g_object_unref(picture);
            picture = scaled;
        }
    }
    GtkWidget* icon = gtk_image_new_from_pixbuf(picture);
    // The image widget holds its own reference, so the one from FromBytes or the scaling is
    // dropped.
    g_object_unref(picture);
    return icon;
}

// The widget's type decides where the text is read from. Unknown ids, icons and group boxes give
// an empty string.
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

// Mirrors GetText: an unknown id, an icon or a group box is left as it is.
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

gfx::Bitmap GtkTemplateDialog::Snapshot() const {
    // An unmapped window has nothing on screen to draw, for example before it is shown or after
    // End.
    if (gtk_widget_get_mapped(window_) == 0) {
        return {};
    }
    gfx::Bitmap picture(gtk_widget_get_allocated_width(window_),
                        gtk_widget_get_allocated_height(window_));
    if (!picture.IsEmpty()) {
        cairo_t* cr = cairo_create(picture.Surface());
        gtk_widget_draw(window_, cr);
        cairo_destroy(cr);
        // Finishes pending drawing so that the pixels can be read from the surface directly.
        cairo_surface_flush(picture.Surface());
    }
    return picture;
}

// Only hides the window: End may run inside a handler of one of its widgets, and the controls stay
// readable until the destructor.
void GtkTemplateDialog::End(int result) {
    result_ = result;
    gtk_widget_hide(window_);
}

// The one way from buttons, keys and closing to the controller. Once there is a result, later
// commands are dropped.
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
    // This handler runs before the window passes the key to the focused widget, so TRUE means
    // Enter sends the default id even when another button has the focus.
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

gboolean GtkTemplateDialog::OnDrawBackground(GtkWidget* widget, cairo_t* cr, gpointer data) {
    gfx::Colour colour = *static_cast<GtkTemplateDialog*>(data)->background_;
    // Cairo takes colour parts from 0 to 1, so 255 becomes 1.0.
    cairo_set_source_rgb(cr, gfx::RedOf(colour) / 255.0, gfx::GreenOf(colour) / 255.0,
                         gfx::BlueOf(colour) / 255.0);
    cairo_rectangle(cr, 0, 0, gtk_widget_get_allocated_width(widget),
                    gtk_widget_get_allocated_height(widget));
    cairo_fill(cr);
    return FALSE;  // the controls are drawn on top
}

gboolean GtkTemplateDialog::OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<GtkTemplateDialog*>(data)->Command(IDCANCEL);
    // TRUE stops GTK from destroying the window on its own; the controller decides whether to end
    // the dialog, and the destructor destroys it.
    return TRUE;
}

}  // namespace host

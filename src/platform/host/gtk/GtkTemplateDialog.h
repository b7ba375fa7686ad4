// SPDX-License-Identifier: MIT
#pragma once

#include <gtk/gtk.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/host/Dialog.h"
#include "platform/host/DialogController.h"
#include "platform/host/DialogTemplate.h"

namespace host {

// A dialog template shown as a GTK dialog: controls placed at their dialog-unit
// rectangles, push buttons sending their ids to the controller, Enter the default button's
// id (IDOK without one) and Escape or closing IDCANCEL. A template's background colour
// is painted under the controls, with its static texts in black. Shown on construction;
// the owner runs a modal loop until Result has a value.
class GtkTemplateDialog : public Dialog {
public:
    GtkTemplateDialog(GtkWindow* parent, const DialogTemplate& dialog,
                      DialogController& controller);
    ~GtkTemplateDialog() override;
    GtkTemplateDialog(const GtkTemplateDialog&) = delete;
    GtkTemplateDialog& operator=(const GtkTemplateDialog&) = delete;

    std::string GetText(int id) const override;
    void SetText(int id, const std::string& text) override;
    void End(int result) override;
    const std::optional<int>& Result() const { return result_; }
    // Makes a dialog modal and, with a parent, transient for it and centred on it; without
    // one, centred on the screen.
    static void PlaceOver(GtkWindow* dialog, GtkWindow* parent);
    // The dialog's client area drawn as it looks now; empty while it is not on the screen.
    gfx::Bitmap Snapshot() const;

private:
    GtkWidget* MakeControl(const DialogControl& control, int width, int height);
    static GtkWidget* MakeIcon(const std::string& image, int width, int height);
    void TieLabel(GtkWidget* label, int fieldId);
    void Command(int id);

    static void OnClicked(GtkButton* button, gpointer data);
    static gboolean OnKey(GtkWidget* widget, GdkEventKey* event, gpointer data);
    static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer data);
    static gboolean OnDrawBackground(GtkWidget* widget, cairo_t* cr, gpointer data);

    DialogController& controller_;
    GtkWidget* window_;
    std::map<int, GtkWidget*> controls_;
    std::optional<gfx::Colour> background_;
    int defaultId_ = IDOK;
    std::optional<int> result_;
};

}  // namespace host

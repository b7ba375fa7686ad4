// SPDX-License-Identifier: MIT
// Shows the password dialog and the about box on the desktop and saves a picture of each
// dialog's client area (the title bar belongs to the window manager), for the documentation:
//
//     verlo-dialog-shots FOLDER    writes FOLDER/dialog-password.png and dialog-about.png
//
// The exit status is 0 when both pictures were written, 1 otherwise.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/AboutDialog.h"
#include "app/PasswordDialog.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/host/gtk/GtkTemplateDialog.h"
#include "res/Resources.h"

namespace {

// A dialog that, once on the screen, saves its picture and closes; it gives up after
// about five seconds.
template <class Dlg>
class Shot : public Dlg {
public:
    template <class... Args>
    Shot(std::string path, Args&&... args)
        : Dlg(std::forward<Args>(args)...), path_(std::move(path)) {}

    void OnInit(host::Dialog& dialog) override {
        Dlg::OnInit(dialog);
        // Typed text shows as bullets in the password field.
        dialog.SetText(res::kPasswordEdit, "password");
        dialog_ = dynamic_cast<host::GtkTemplateDialog*>(&dialog);
        if (dialog_ != nullptr) {
            g_timeout_add(50, Poll, this);
        }
    }
    bool saved = false;

private:
    static gboolean Poll(gpointer data) {
        auto* self = static_cast<Shot*>(data);
        gfx::Bitmap picture = self->dialog_->Snapshot();
        if (picture.IsEmpty() && ++self->ticks_ < 100) {
            return G_SOURCE_CONTINUE;
        }
        self->saved = !picture.IsEmpty() && picture.SavePng(self->path_);
        self->dialog_->End(host::IDCANCEL);
        return G_SOURCE_REMOVE;
    }

    std::string path_;
    host::GtkTemplateDialog* dialog_ = nullptr;
    int ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: verlo-dialog-shots FOLDER\n");
        return 2;
    }
    std::string error;
    std::unique_ptr<host::GtkHost> desktop = host::GtkHost::Create(error);
    if (desktop == nullptr) {
        std::fprintf(stderr, "verlo-dialog-shots: %s\n", error.c_str());
        return 1;
    }
    std::string folder = argv[1];
    Shot<app::PasswordDialog> password(folder + "/dialog-password.png", *desktop, nullptr, "");
    password.DoModal();
    Shot<app::AboutDialog> about(folder + "/dialog-about.png", *desktop, nullptr);
    about.DoModal();
    for (bool saved : {password.saved, about.saved}) {
        if (!saved) {
            std::fprintf(stderr, "verlo-dialog-shots: a dialog did not show\n");
            return 1;
        }
    }
    return 0;
}

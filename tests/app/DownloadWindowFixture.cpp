// SPDX-License-Identifier: MIT
#include "DownloadWindowFixture.h"

#include <stdlib.h>

#include <filesystem>

// Writes a package with a real skin to disk, opens a download window on it under a headless host,
// and lets tests click through that window and read back what it shows. A test fills the result of
// Package through AddItem and hands it to Open. The helpers that click, wait or read rows and
// labels go through the window Open leaves behind, so they need it to have run first. Both
// environment variables point into the fixture's own folders from before the window exists until
// after it is gone.
DownloadWindowFixture::DownloadWindowFixture() {
    ::setenv("TMPDIR", tmp.Path().c_str(), 1);
    ::setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
}

DownloadWindowFixture::~DownloadWindowFixture() {
    // Destroyed by hand so that it goes while both variables are still set and the host is still
    // alive.
    window.reset();
    ::unsetenv("TMPDIR");
    ::unsetenv("XDG_STATE_HOME");
}

TestPackage DownloadWindowFixture::Package(const std::string& skinName) const {
    TestPackage package;
    package.Files.clear();
    const std::string skin = VERLO_SKINS_DIR "/" + skinName + "/";
    package.Files.push_back({"skin.ini", TempDir::ReadFile(skin + "skin.ini")});
    // Directory order is unspecified, so skin.ini was added before this loop and is skipped in it,
    // which keeps it first.
    for (const auto& entry : std::filesystem::directory_iterator(skin)) {
        std::string name = entry.path().filename().string();
        if (name != "skin.ini") {
            package.Files.push_back({name, TempDir::ReadFile(entry.path().string())});
        }
    }
    package.Header.PackedFileCount = static_cast<int32_t>(package.Files.size());
    package.Header.DestinationFolder = dest.Path();
    package.Header.Revision = "";  // no restart pass unless a test asks for one
    return package;
}

transfer::DownloadItem& DownloadWindowFixture::AddItem(TestPackage& package, const std::string& url,
                                                       int64_t size, bool threaded) {
    transfer::DownloadItem& item = package.AddItem(url);
    item.Id = item.Index + 1;
    item.Size = size;
    item.Threaded = threaded;
    item.ShowFileNameOnly = true;
    return item;
}

namespace {

// Posts itself a message and, each time it handles one, acts and posts the next.
class RepeatedInput : public core::MessageTarget {
public:
    RepeatedInput(core::MessageLoop& loop, const std::function<void(int)>& act) : act_(act) {
        // With an empty function no message is ever posted, so OnMessage and its call of act_ are
        // never reached.
        if (act_ && Register(loop)) {
            core::PostMessage(Handle(), core::WM_APP, 0, 0);
        }
    }

    intptr_t OnMessage(uint32_t, uintptr_t, intptr_t) override {
        act_(calls_++);
        // Posted only after act_ returns, so at most one of these messages is pending and an act
        // that handles messages itself is not entered again.
        core::PostMessage(Handle(), core::WM_APP, 0, 0);
        return 0;
    }

private:
    // A reference, not a copy: the caller's function must outlive this object.
    const std::function<void(int)>& act_;
    int calls_ = 0;
};

}  // namespace

app::DownloadWindow& DownloadWindowFixture::Open(const TestPackage& package,
                                                 const std::function<void(int)>& duringStartup) {
    const std::string path = files.File("setup");
    TempDir::WriteFile(path, package.Bytes());
    // On a second Open the new window is constructed before the assignment destroys the old one.
    window = std::make_unique<app::DownloadWindow>(host, path);
    EXPECT_TRUE(window->Create());
    host.Activate(window.get());
    // The input ends with this call, so messages handled by the Settle below no longer reach
    // duringStartup.
    WithInput([this] { window->OnInitDialog(); }, duringStartup);
    host.Settle();
    return *window;
}

void DownloadWindowFixture::WaitForItems() {
    host.Ui().RunModal([this] { return window->Job()->RunsInFlight() == 0; });
    host.Settle();
}

std::vector<std::string> DownloadWindowFixture::BoxTexts() const {
    std::vector<std::string> texts;
    for (const host::Question& question : host.Questions()) {
        // Positions differ from host.Questions(): after an about box, the first message box is 0
        // here but 1 there.
        if (question.kind == host::Question::Kind::MessageBox) {
            texts.push_back(question.text);
        }
    }
    return texts;
}

std::string DownloadWindowFixture::RowText(int row, int column) const {
    std::string ignored;
    controls::SkinListView* list = window->FindListView("LIST_URL", ignored);
    return list != nullptr ? list->GetItemText(row, column) : std::string();
}

std::string DownloadWindowFixture::LabelText(const std::string& name) const {
    std::string ignored;
    controls::SkinLabel* text = window->FindText(name, ignored);
    // Empty while the label does not exist, so a start-up callback can poll it from its first
    // call.
    return text != nullptr ? text->LabelText() : std::string();
}

controls::SkinButton& DownloadWindowFixture::Button(const std::string& name) const {
    std::string ignored;
    controls::SkinButton* button = window->FindButton(name, ignored);
    EXPECT_NE(button, nullptr) << name;
    return *button;
}

void DownloadWindowFixture::ClickButton(const std::string& name) {
    // Called only for its check, since ClickButtonNow skips a missing button silently.
    Button(name);
    ClickButtonNow(name);
    host.Settle();
}

void DownloadWindowFixture::ClickButtonNow(const std::string& name) {
    std::string ignored;
    if (controls::SkinButton* button = window->FindButton(name, ignored)) {
        gfx::Rect r = button->WindowRect();
        // The centre: left 10 and width 81 give x 50.
        host.Click(*window, {r.left + r.Width() / 2, r.top + r.Height() / 2});
    }
}

void DownloadWindowFixture::WithInput(const std::function<void()>& work,
                                      const std::function<void(int)>& input) {
    RepeatedInput repeated(host.Ui(), input);
    work();
}

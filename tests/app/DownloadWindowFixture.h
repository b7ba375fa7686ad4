// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/DownloadWindow.h"
#include "platform/host/headless/HeadlessHost.h"
#include "support/TempDir.h"
#include "support/TestPackages.h"

// The download window on the headless host, built from a package that carries the full
// default skin, with the private temporary folder and the destination in test folders.
// Message boxes get their default answers (OK, No) unless a test scripts others.
class DownloadWindowFixture : public testing::Test {
protected:
    DownloadWindowFixture();
    ~DownloadWindowFixture() override;

    // A package with a default skin (full unless named) and the destination folder of the
    // test.
    TestPackage Package(const std::string& skinName = "full") const;
    // Adds an item with the next index and Id; sync unless told otherwise.
    static transfer::DownloadItem& AddItem(TestPackage& package, const std::string& url,
                                           int64_t size, bool threaded = false);
    // Writes the package as the stub's file and opens the window on it. With duringStartup,
    // a user acts while the window initialises: it is called, with how many times it was
    // called before, each time the window's thread handles a message until initialisation
    // has ended.
    app::DownloadWindow& Open(const TestPackage& package,
                              const std::function<void(int)>& duringStartup = {});
    // Does the work while a user acts: input is called, with how many times it was called
    // before, each time the window's thread handles a message until the work has ended.
    void WithInput(const std::function<void()>& work, const std::function<void(int)>& input);
    static host::HeadlessHost::Answer Reply(int result, std::string text = "",
                                            std::map<int, std::string> fields = {}) {
        return {result, std::move(text), std::move(fields)};
    }
    // Handles messages until the window has handled the end of every item run.
    void WaitForItems();

    // What the window asked and showed.
    std::vector<std::string> BoxTexts() const;
    std::string RowText(int row, int column) const;
    std::string LabelText(const std::string& name) const;
    controls::SkinButton& Button(const std::string& name) const;
    void ClickButton(const std::string& name);
    // Clicks the button, if the skin has made it yet, and handles nothing else meanwhile.
    void ClickButtonNow(const std::string& name);
    std::string Dest(const std::string& name) const { return dest.File(name); }

    host::HeadlessHost host;
    TempDir tmp;
    TempDir files;
    TempDir dest;
    TempDir state;  // the user's state folder, where revision markers are kept
    std::unique_ptr<app::DownloadWindow> window;
};

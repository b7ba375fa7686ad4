// SPDX-License-Identifier: MIT
#include <glib.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "DownloadWindowFixture.h"
#include "app/ShownText.h"
#include "peers/NginxServer.h"
#include "peers/SilentListener.h"
#include "peers/SuiteServer.h"
#include "res/Resources.h"
#include "support/ScopedEnvironment.h"
#include "transfer/TransferClient.h"

namespace {

// Ends the test program with a message when the step it guards on this thread has not
// returned within the limit: a deadlock fails the run instead of hanging it.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, const char* step)
        : thread_([this, limit, step] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!returned_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "%s has not returned within %lld s\n", step,
                               static_cast<long long>(limit.count()));
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        returned_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable returned_;
    bool done_ = false;
    std::thread thread_;
};

// The window's commands and dialogs: buttons by name, the destination folder, the
// comment line, the password, the about box and the context menu. Items are served by
// one nginx for the whole suite.
class DownloadWindowTest : public SuiteServer<NginxServer, DownloadWindowFixture> {
protected:
    static void SetUpTestSuite() {
        SuiteServer::SetUpTestSuite();
        server->Serve("one.bin", std::string(3000, 'a'));
        server->Serve("two.bin", std::string(5000, 'b'));
    }

    // Two items on nginx: one.bin with a comment, two.bin.
    TestPackage TwoItems() const {
        TestPackage package = Package();
        AddItem(package, server->Url("one.bin"), 3000).Comment = "The first file";
        AddItem(package, server->Url("two.bin"), 5000).Comment = "The second file";
        return package;
    }

    // Types a destination into the edit field and presses Download.
    void DownloadInto(const std::string& folder) {
        std::string ignored;
        window->FindEditText("EDIT_DESTFOLDER", ignored)->SetText(folder);
        ClickButton("BUTTON_DOWNLOAD");
        WaitForItems();
    }

    bool RunControlsEnabled() const {
        std::string ignored;
        return Button("BUTTON_DOWNLOAD").IsEnabled() && Button("BUTTON_BROWSE").IsEnabled() &&
               Button("BUTTON_RESTART").IsEnabled() && Button("BUTTON_OVERWRITE").IsEnabled() &&
               window->FindEditText("EDIT_DESTFOLDER", ignored)->IsEnabled();
    }
};

TEST_F(DownloadWindowTest, OpensWithTheItemsCheckedAndTheFirstRowSelected) {
    app::DownloadWindow& dlg = Open(TwoItems());
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_EQ(dlg.Text(), "Verlo test");
    EXPECT_EQ(LabelText("TEXT_TITLE"), "Verlo test");
    EXPECT_EQ(RowText(0, 0), "one.bin");
    EXPECT_EQ(RowText(0, 3), "Not Started");
    EXPECT_EQ(RowText(1, 1), "5,000");
    EXPECT_EQ(RowText(1, 2), "0");
    EXPECT_EQ(RowText(1, 3), "Not Started");
    EXPECT_EQ(LabelText("TEXT_TOTDOWNLOAD"), "8,000 bytes to download");
    EXPECT_EQ(LabelText("TEXT_BYTESDOWNLOADED"), "0 bytes downloaded");
    // The line belongs to the selected row; it used to show the row whose size the status
    // pass filled in last.
    EXPECT_EQ(LabelText("TEXT_URLCOMMENT"), "The first file");
    EXPECT_EQ(LabelText("TEXT_STATUS"), "");
    EXPECT_TRUE(Button("BUTTON_DOWNLOAD").IsEnabled());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_FALSE(host.Ui().QuitPosted());
    EXPECT_NE(host.Shape(dlg), nullptr) << "the window takes the mask's shape";
    ASSERT_NE(host.WindowIcon(dlg), nullptr);
    EXPECT_EQ(*host.WindowIcon(dlg), res::AppIconPng());
}

TEST_F(DownloadWindowTest, ButtonsByName) {
    Open(TwoItems());
    ClickButton("BUTTON_MINIMIZE");
    EXPECT_EQ(host.Minimized(), 1);

    ClickButton("BUTTON_ABOUT");
    ASSERT_FALSE(host.Questions().empty());
    EXPECT_EQ(host.Questions().back().kind, host::Question::Kind::Dialog);
    EXPECT_EQ(host.Questions().back().caption, "About Verlo");
    EXPECT_EQ(host.Questions().back().owner, window->Handle());

    ClickButton("BUTTON_BROWSE");
    EXPECT_EQ(host.Questions().back().kind, host::Question::Kind::Folder);
    // A screen reader says the picker's title when it opens; without one it says nothing.
    EXPECT_EQ(host.Questions().back().caption, "Choose the destination folder");

    for (const char* toggle : {"BUTTON_RESTART", "BUTTON_OVERWRITE", "BUTTON_ALLOWOPEN"}) {
        size_t asked = host.Questions().size();
        ClickButton(toggle);
        EXPECT_TRUE(Button(toggle).IsChecked()) << toggle;
        EXPECT_EQ(host.Questions().size(), asked) << toggle << " only flips";
        ClickButton(toggle);
        EXPECT_FALSE(Button(toggle).IsChecked()) << toggle;
    }
    EXPECT_FALSE(host.Ui().QuitPosted());

    ClickButton("BUTTON_DOWNLOAD");
    EXPECT_EQ(BoxTexts().back(), "Download completed!");
    EXPECT_EQ(TempDir::ReadFile(Dest("two.bin")), std::string(5000, 'b'));

    ClickButton("BUTTON_EXIT2");
    EXPECT_TRUE(host.Ui().QuitPosted());
    EXPECT_EQ(host.Ui().ExitCode(), 0);
}

// Commands that start or change a run are taken only once the window's initialisation has
// ended. A Download pressed during the restart pass of a new revision started a run inside
// that pass, and the pass then deleted the files the run had written.
TEST_F(DownloadWindowTest, DownloadPressedDuringStartupIsNotTaken) {
    TestPackage package = TwoItems();
    package.Header.Revision = "1";
    Open(package);  // leaves the marker of revision 1: only another revision discards
    package.Header.Revision = "2";
    TempDir::WriteFile(Dest("tmp_one.bin"), "left by an earlier revision");
    bool pressedDuringRestartPass = false;
    Open(package, [&](int) {
        pressedDuringRestartPass |= !std::filesystem::exists(Dest("tmp_one.bin"));
        ClickButtonNow("BUTTON_DOWNLOAD");
    });
    EXPECT_TRUE(pressedDuringRestartPass);
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();
    EXPECT_FALSE(std::filesystem::exists(Dest("one.bin")));
    EXPECT_EQ(RowText(0, 3), "Not Started");
    EXPECT_TRUE(RunControlsEnabled()) << "taken once the start-up has ended";

    ClickButton("BUTTON_DOWNLOAD");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Download completed!"});
    EXPECT_EQ(TempDir::ReadFile(Dest("one.bin")), std::string(3000, 'a'));
}

// A close request during the start-up (Escape, the desktop's close, Exit while nothing
// runs), before or during the status pass, ends the start-up and closes the window; Exit
// during the status pass stops the pass (a first Exit stops what runs) and the window stays.
// Either way the automatic start does not run: it used to run anyway and end with
// "Download incomplete!".
TEST_F(DownloadWindowTest, ACloseRequestOrExitDuringStartupEndsIt) {
    struct Case {
        const char* name;
        std::function<void()> close;
        int at;  // the message handled during the start-up: 1 before, 60 in the status pass
        bool closes;
    } cases[] = {
        {"Escape", [this] { host.Ui().KeyDown(core::VK_ESCAPE, 0); }, 1, true},
        {"Escape", [this] { host.Ui().KeyDown(core::VK_ESCAPE, 0); }, 60, true},
        {"close request", [this] { window->RequestClose(); }, 1, true},
        {"close request", [this] { window->RequestClose(); }, 60, true},
        {"Exit", [this] { ClickButtonNow("BUTTON_EXIT"); }, 1, true},
        {"Exit", [this] { ClickButtonNow("BUTTON_EXIT"); }, 60, false},
    };
    for (const Case& t : cases) {
        const std::string name = t.name + std::string(" at ") + std::to_string(t.at);
        TestPackage package = TwoItems();
        package.Header.AutoStart = true;
        bool inStatusPass = false;
        Open(package, [&](int call) {
            if (call == t.at) {
                inStatusPass = window->Job()->Running();
                t.close();
            }
        });
        EXPECT_EQ(inStatusPass, t.at == 60) << name;
        EXPECT_EQ(host.Ui().QuitPosted(), t.closes) << name;
        EXPECT_TRUE(BoxTexts().empty()) << name << ": " << BoxTexts().front();
        EXPECT_FALSE(std::filesystem::exists(Dest("one.bin"))) << name;
        EXPECT_FALSE(std::filesystem::exists(Dest("tmp_one.bin"))) << name;
        if (t.closes) {
            EXPECT_EQ(host.Ui().ExitCode(), 0) << name;
            host.Ui().Run();  // takes the quit request
        } else {
            EXPECT_TRUE(RunControlsEnabled()) << name;
        }
        window.reset();
    }
}

// The comment line shows the selected row's comment, or its error, whatever row's text
// changes meanwhile.
// A server that never answers the size query keeps the status pass waiting up to its time
// limit. The window handles its messages meanwhile (it used to freeze), and Exit stops
// the pass at once: the next item is not checked and the window stays open.
TEST_F(DownloadWindowTest, TheWindowStaysResponsiveDuringTheSizeChecksAndExitStopsThem) {
    SilentListener silent;
    ASSERT_TRUE(silent.Full());
    TestPackage package = Package();
    AddItem(package, "http://127.0.0.1:" + std::to_string(silent.Port()) + "/never.bin", 10);
    AddItem(package, server->Url("one.bin"), 3000);
    package.Header.AutoStart = true;
    int handledDuringTheWait = 0;
    Open(package, [&](int) {
        if (LabelText("TEXT_STATUS") == " Validating never.bin.  Please Wait... " &&
            ++handledDuringTheWait == 20) {
            ClickButtonNow("BUTTON_EXIT");
        }
    });
    EXPECT_GE(handledDuringTheWait, 20);
    EXPECT_FALSE(host.Ui().QuitPosted()) << "a first Exit stops what runs";
    EXPECT_EQ(RowText(1, 3), "") << "the next item was not checked";
    EXPECT_EQ(RowText(0, 3), "") << "no error from a stopped check";
    EXPECT_TRUE(BoxTexts().empty()) << "no automatic start after Exit";
    EXPECT_TRUE(RunControlsEnabled());
}

// The totals are what the rows show. Exit during the checks that Download starts leaves
// the rows not checked again as the first pass filled them (they used to drop out of the
// totals), and a row whose server failed counts no more of the file under its name than
// its size (a file another job left there used to count in full).
TEST_F(DownloadWindowTest, TheTotalsFollowTheRows) {
    TempDir::WriteFile(Dest("gone.bin"), std::string(2000, 'x'));
    TestPackage package = TwoItems();
    AddItem(package, server->Url("gone.bin"), 0);
    Open(package);
    EXPECT_EQ(RowText(2, 3), "Error");
    EXPECT_EQ(RowText(2, 2), "0");
    EXPECT_EQ(LabelText("TEXT_TOTDOWNLOAD"), "8,000 bytes to download");
    EXPECT_EQ(LabelText("TEXT_BYTESDOWNLOADED"), "0 bytes downloaded");

    bool exited = false;
    WithInput(
        [this] { ClickButton("BUTTON_DOWNLOAD"); },
        [&](int) {
            if (!exited && LabelText("TEXT_STATUS") == " Validating two.bin.  Please Wait... ") {
                exited = true;
                ClickButtonNow("BUTTON_EXIT");
            }
        });
    ASSERT_TRUE(exited);
    EXPECT_FALSE(host.Ui().QuitPosted());
    EXPECT_EQ(RowText(1, 1), "5,000");
    EXPECT_EQ(LabelText("TEXT_TOTDOWNLOAD"), "8,000 bytes to download");
    EXPECT_EQ(LabelText("TEXT_BYTESDOWNLOADED"), "0 bytes downloaded");
}

TEST_F(DownloadWindowTest, TheCommentLineShowsTheSelectedRowOrItsError) {
    TestPackage package = Package();
    AddItem(package, server->Url("missing.bin"), 10).Comment = "Not on the server";
    AddItem(package, server->Url("one.bin"), 3000).Comment = "The first file";
    AddItem(package, server->Url("two.bin"), 5000).Comment = "The second file";
    Open(package);
    // The error reads as one line. (The composed text with its carriage returns used to be
    // shown, cut after "Error: 404".)
    const std::string missing = "File does not exist on the server (HTTP 404)";
    EXPECT_EQ(LabelText("TEXT_URLCOMMENT"), missing)
        << "the status pass found the selected row's error after it was selected";
    EXPECT_EQ(RowText(0, 3), "Error");
    std::string ignored;
    controls::SkinListView& list = *window->FindListView("LIST_URL", ignored);
    list.SetItemState(1, widgets::ListItemSelected, widgets::ListItemSelected);
    EXPECT_EQ(LabelText("TEXT_URLCOMMENT"), "The first file");
    list.SetItemText(2, 3, "Partial");
    EXPECT_EQ(LabelText("TEXT_URLCOMMENT"), "The first file") << "another row's text changed";
    list.SetItemState(2, widgets::ListItemSelected, widgets::ListItemSelected);
    EXPECT_EQ(LabelText("TEXT_URLCOMMENT"), "The second file");
    list.SetItemState(0, widgets::ListItemSelected, widgets::ListItemSelected);
    EXPECT_EQ(LabelText("TEXT_URLCOMMENT"), missing);
}

// A failed item's error is longer than the comment line: the line scrolls it, so that its
// cause at the end shows too (it used to be cut at "try again later. Last").
TEST_F(DownloadWindowTest, TheCommentLineScrollsALongErrorToItsCause) {
    TestPackage package = Package();
    AddItem(package, server->Url("missing.bin"), 10);
    Open(package);
    ClickButton("BUTTON_DOWNLOAD");
    WaitForItems();
    std::string ignored;
    controls::SkinLabel& line = *window->FindText("TEXT_URLCOMMENT", ignored);
    const std::string error = LabelText("TEXT_URLCOMMENT");
    ASSERT_NE(error.find("Last error: File does not exist on the server (HTTP 404)."),
              std::string::npos)
        << error;
    ASSERT_TRUE(line.IsMarqueeRunning());
    bool causeShown = false;
    for (size_t step = 0; step < error.size() && !causeShown; ++step) {
        causeShown = line.ShownText().find("(HTTP 404)") != std::string::npos;
        host.Advance(controls::MarqueeLabel::kStepMs);
    }
    EXPECT_TRUE(causeShown);
}

// Every box the window shows stands over it, the overwrite question of a restart too (it
// had no owner and appeared at the screen's corner).
TEST_F(DownloadWindowTest, EveryBoxIsOwnedByTheWindow) {
    Open(TwoItems());
    ClickButton("BUTTON_DOWNLOAD");
    ClickButton("BUTTON_RESTART");
    ClickButton("BUTTON_DOWNLOAD");
    ASSERT_EQ(BoxTexts().size(), 4u);
    EXPECT_EQ(host.Questions().at(1).caption, "Warning");
    for (const host::Question& question : host.Questions()) {
        EXPECT_EQ(question.owner, window->Handle()) << question.text;
    }
}

// A megabyte of title or comment is laid out only as far as a window could show it (it
// used to be laid out whole, which froze the window); the package keeps the whole text.
// The texts are two-byte characters after one one-byte character, so that a cut at the
// limit would fall inside a character.
TEST_F(DownloadWindowTest, HugeTextsAreShownCutAtACharacter) {
    std::string title = "x";
    for (int i = 0; i < 1 << 19; ++i) {
        title += "\xc3\xa9";
    }
    TestPackage package = Package();
    package.Header.Title = title;
    AddItem(package, server->Url("one.bin"), 3000).Comment = title;
    Open(package);

    EXPECT_EQ(window->Package()->Title, title) << "the package keeps the whole text";
    for (const std::string& shown :
         {window->Text(), LabelText("TEXT_TITLE"), LabelText("TEXT_URLCOMMENT")}) {
        EXPECT_LE(shown.size(), app::kShownTextLimit);
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "\xe2\x80\xa6") << "ends with an ellipsis";
        EXPECT_TRUE(g_utf8_validate(shown.data(), static_cast<gssize>(shown.size()), nullptr))
            << "cut between characters";
    }
}

TEST_F(DownloadWindowTest, ABlankDestinationIsRefused) {
    Open(TwoItems());
    DownloadInto("");
    EXPECT_EQ(BoxTexts().back(), "Destination folder should not be blank!");
    EXPECT_EQ(host.Questions().back().caption, "Error");
    EXPECT_TRUE(RunControlsEnabled());
    EXPECT_EQ(host.CurrentCursor(), host::Cursor::Arrow) << "the busy cursor used to stay";
    EXPECT_FALSE(std::filesystem::exists(Dest("one.bin")));
}

TEST_F(DownloadWindowTest, AMissingDestinationIsCreatedLevelByLevelAfterYes) {
    Open(TwoItems());
    ASSERT_EQ(::mkdir(Dest("a").c_str(), 0755), 0);
    host.Script(Reply(host::IDYES));
    const std::string folder = Dest("a/b/c");
    DownloadInto(folder);
    EXPECT_EQ(BoxTexts().at(0),
              "Destination folder " + folder + " does not exist!  Would you like to create it?");
    EXPECT_EQ(host.Questions().at(0).buttons, host::MessageBoxButtons::YesNo);
    EXPECT_EQ(host.Questions().at(0).caption, "Message");
    EXPECT_EQ(TempDir::ReadFile(folder + "/one.bin"), std::string(3000, 'a'));
    EXPECT_EQ(BoxTexts().back(), "Download completed!");
}

// A folder typed from the home folder, as a desktop user writes it: "~/" is the home
// folder (a folder named "~" used to be made in the working folder).
TEST_F(DownloadWindowTest, ATildeDestinationIsUnderTheHomeFolder) {
    ScopedEnvironment home("HOME", dest.Path().c_str());
    Open(TwoItems());
    host.Script(Reply(host::IDYES));
    DownloadInto("~/sub");
    EXPECT_EQ(BoxTexts().at(0), "Destination folder " + Dest("sub") +
                                    " does not exist!  Would you like to create it?");
    EXPECT_EQ(TempDir::ReadFile(Dest("sub/one.bin")), std::string(3000, 'a'));
    EXPECT_FALSE(std::filesystem::exists("~")) << "a folder named ~";
}

TEST_F(DownloadWindowTest, NoToTheQuestionOrAFolderOfSpacesStartsNothing) {
    Open(TwoItems());
    for (const std::string& folder : {Dest("x/y"), std::string("   ")}) {
        host.Script(Reply(host::IDNO));
        DownloadInto(folder);
        EXPECT_EQ(BoxTexts().back(), "Destination folder " + folder +
                                         " does not exist!  Would you like to create it?");
        EXPECT_FALSE(std::filesystem::exists(folder));
        EXPECT_TRUE(RunControlsEnabled());
        EXPECT_EQ(host.CurrentCursor(), host::Cursor::Arrow);
        EXPECT_FALSE(window->Job()->Running());
    }
}

TEST_F(DownloadWindowTest, AFolderThatCannotBeCreatedMarksTheFirstRow) {
    Open(TwoItems());
    TempDir::WriteFile(Dest("file"), "a file, not a folder");
    host.Script(Reply(host::IDYES));
    const std::string folder = Dest("file/sub");
    DownloadInto(folder);
    EXPECT_EQ(BoxTexts().back(), "Error creating destination directory " + folder);
    EXPECT_EQ(host.Questions().back().icon, host::MessageBoxIcon::Error);
    EXPECT_EQ(RowText(0, 3), "Error");
    EXPECT_TRUE(RunControlsEnabled());
    EXPECT_EQ(host.CurrentCursor(), host::Cursor::Arrow);
}

TEST_F(DownloadWindowTest, TheFolderPickerFillsTheFieldButOnlyDownloadAppliesIt) {
    Open(TwoItems());
    std::string ignored;
    controls::SkinEdit& field = *window->FindEditText("EDIT_DESTFOLDER", ignored);
    ClickButton("BUTTON_BROWSE");  // cancelled by default
    EXPECT_EQ(field.Text(), dest.Path());

    const std::string picked = Dest("picked");
    host.Script(Reply(host::IDOK, picked));
    ClickButton("BUTTON_BROWSE");
    EXPECT_EQ(field.Text(), picked);
    EXPECT_EQ(window->Package()->DestinationFolder, picked);
    EXPECT_EQ(window->Package()->Items[0]->Folder, dest.Path()) << "items keep their folder";
    ClickButton("BUTTON_EXIT");
    EXPECT_TRUE(host.Ui().QuitPosted());
    EXPECT_EQ(window->Package()->Items[0]->Folder, dest.Path());
}

struct PasswordCase {
    const char* name;
    int command;
    const char* typed;
    bool accepted;
};

class PasswordTest : public DownloadWindowTest, public testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordTest, OneAttemptComparedExactly) {
    TestPackage package = TwoItems();
    package.Header.PackagePassword = "Secret";
    package.Header.AutoStart = true;
    host.Script(Reply(GetParam().command, "", {{res::kPasswordEdit, GetParam().typed}}));
    Open(package);
    const host::Question& asked = host.Questions().at(0);
    EXPECT_EQ(asked.kind, host::Question::Kind::Dialog);
    EXPECT_EQ(asked.caption, "Enter Package Password");
    if (GetParam().accepted) {
        EXPECT_FALSE(host.Ui().QuitPosted());
        EXPECT_EQ(BoxTexts().back(), "Download completed!") << "the automatic start ran";
    } else {
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid password!"});
        EXPECT_TRUE(host.Ui().QuitPosted());
        EXPECT_EQ(host.Ui().ExitCode(), -1);
        EXPECT_FALSE(std::filesystem::exists(Dest("one.bin"))) << "no automatic start";
        EXPECT_EQ(RowText(0, 0), "") << "nothing after the password runs";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, PasswordTest,
    testing::Values(PasswordCase{"Right", host::IDOK, "Secret", true},
                    PasswordCase{"WrongCase", host::IDOK, "secret", false},
                    PasswordCase{"TrailingSpace", host::IDOK, "Secret ", false},
                    PasswordCase{"LeadingSpace", host::IDOK, " Secret", false},
                    PasswordCase{"Empty", host::IDOK, "", false},
                    PasswordCase{"Cancelled", host::IDCANCEL, "Secret", false}),
    [](const testing::TestParamInfo<PasswordCase>& info) { return info.param.name; });

TEST_F(DownloadWindowTest, NoPasswordNoDialog) {
    Open(TwoItems());
    for (const host::Question& question : host.Questions()) {
        EXPECT_NE(question.kind, host::Question::Kind::Dialog);
    }
}

TEST_F(DownloadWindowTest, TheContextMenuOffersTheAboutBox) {
    Open(TwoItems());
    host.Script(Reply(res::kCommandAbout));
    gfx::Point background{5, 200};
    host.Press(*window, background, core::MouseButton::Right);
    host.Release(*window, background, core::MouseButton::Right);
    host.Settle();
    ASSERT_GE(host.Questions().size(), 2u);
    const host::Question& menu = host.Questions().at(host.Questions().size() - 2);
    EXPECT_EQ(menu.kind, host::Question::Kind::Menu);
    EXPECT_EQ(menu.items, std::vector<std::string>{"About Verlo"});
    EXPECT_EQ(host.Questions().back().caption, "About Verlo");
}

// The about box is modal, but threaded transfers go on meanwhile: their notifications
// are handled while it is open, and the run can end under it.
TEST_F(DownloadWindowTest, ThreadedNotificationsAreHandledUnderTheAboutBox) {
    server->Serve("big.bin", std::string(4 << 20, 'z'));
    TestPackage package = Package();
    AddItem(package, server->Url("big.bin"), 4 << 20, true);
    Open(package);
    bool endedUnderTheBox = false;
    host.SetResponder(
        [&](const host::Question& question) -> std::optional<host::HeadlessHost::Answer> {
            if (question.caption != "About Verlo") {
                return Reply(host::IDOK);
            }
            if (window->Package()->AnyBusy()) {
                return std::nullopt;  // keep the box open while the transfer runs
            }
            endedUnderTheBox = true;
            return Reply(host::IDOK);
        });
    window->Job()->Download();  // returns with the worker started, waiting for this thread
    EXPECT_TRUE(window->Package()->AnyBusy());
    window->OnCommand(res::kCommandAbout);
    EXPECT_TRUE(endedUnderTheBox);
    WaitForItems();
    EXPECT_EQ(std::filesystem::file_size(Dest("big.bin")), 4u << 20);
    EXPECT_TRUE(window->Package()->Items[0]->Completed());
}

// Closing the window (the desktop's close, Escape, the Exit menu command) while threaded
// transfers run stops them and closes only once their workers have ended. (Enter is no
// longer one of them: it used to close too, and now does nothing while a run goes; see
// KeyboardTest.)
TEST_F(DownloadWindowTest, ClosingDuringThreadedTransfersWaitsForTheirWorkers) {
    server->Serve("big.bin", std::string(4 << 20, 'z'));
    const std::vector<std::function<void()>> closers = {
        [this] { window->RequestClose(); },
        // The key goes straight to the window: pressing it through the host would also
        // pump messages, and the stopped workers could end in that pump.
        [this] { host.Ui().KeyDown(core::VK_ESCAPE, 0); },
        [this] { window->OnCommand(res::kCommandExit); },
    };
    for (size_t i = 0; i < closers.size(); ++i) {
        TestPackage package = Package();
        AddItem(package, server->Url("big.bin"), 4 << 20, true);
        Open(package);
        window->Job()->Download();
        ASSERT_TRUE(window->Package()->AnyBusy()) << i;
        window->SetFocus();
        closers[i]();
        EXPECT_FALSE(host.Ui().QuitPosted()) << i << ": not while a worker runs";
        WaitForItems();
        EXPECT_TRUE(host.Ui().QuitPosted()) << i;
        EXPECT_EQ(host.Ui().ExitCode(), 0);
        EXPECT_FALSE(window->Package()->Items[0]->Completed()) << i;
        host.Ui().Run();  // takes the quit request
        std::filesystem::remove(Dest("tmp_big.bin"));
        std::filesystem::remove(Dest("big.bin"));
    }
}

// Destroying the window while threaded transfers run and wait for it to handle their
// notifications (the program ends with runs going) stops them and joins their workers: the
// destruction returns although the window handles nothing any more, and no transfer is
// left running.
TEST_F(DownloadWindowTest, DestroyingTheWindowDuringThreadedTransfersJoinsTheirWorkers) {
    server->Serve("big.bin", std::string(4 << 20, 'z'));
    server->Serve("big2.bin", std::string(4 << 20, 'y'));
    TestPackage package = Package();
    AddItem(package, server->Url("big.bin"), 4 << 20, true);
    AddItem(package, server->Url("big2.bin"), 4 << 20, true);
    Open(package);
    window->Job()->Download();  // returns with the workers started, waiting for this thread
    ASSERT_TRUE(window->Package()->AnyBusy());
    // Time for the workers to connect and wait with a notification for this thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        Watchdog watchdog(std::chrono::seconds(60), "destroying the window");
        window.reset();
    }
    EXPECT_EQ(transfer::TransferClient::SocketStartCount(), 0) << "a transfer still runs";
    EXPECT_FALSE(std::filesystem::exists(Dest("big.bin")));
    EXPECT_FALSE(std::filesystem::exists(Dest("big2.bin")));
    EXPECT_TRUE(std::filesystem::exists(Dest("tmp_big.bin"))) << "kept for a resume";
}

// Download pressed again after a threaded run ended runs the item on a new worker, which
// the item starts once it has joined the worker of the first run.
TEST_F(DownloadWindowTest, DownloadAgainAfterAStoppedThreadedRunCompletesTheItem) {
    server->Serve("big.bin", std::string(4 << 20, 'z'));
    TestPackage package = Package();
    AddItem(package, server->Url("big.bin"), 4 << 20, true);
    Open(package);
    window->Job()->Download();
    ASSERT_TRUE(window->Package()->AnyBusy());
    window->Job()->Exit();  // the first press only stops the run
    WaitForItems();
    EXPECT_FALSE(window->Package()->Items[0]->Completed());
    EXPECT_EQ(BoxTexts().back(), "Download incomplete!");

    window->Job()->Download();
    WaitForItems();
    EXPECT_TRUE(window->Package()->Items[0]->Completed());
    EXPECT_EQ(BoxTexts().back(), "Download completed!");
    EXPECT_EQ(TempDir::ReadFile(Dest("big.bin")), std::string(4 << 20, 'z'));
    EXPECT_FALSE(host.Ui().QuitPosted());
}

}  // namespace

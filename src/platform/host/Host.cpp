// SPDX-License-Identifier: MIT
#include "platform/host/Host.h"

#include <errno.h>

#include <algorithm>
#include <cstdio>

namespace host {
namespace {

// Holds the part of a host that needs no toolkit: it makes the window thread and turns a message
// box call into a line on standard error and a Question, which the derived host's ShowMessageBox
// shows and answers.
std::string OnOneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

}  // namespace

Host::Host()
    : ui_(std::make_unique<core::UiThread>(*this)), programName_(program_invocation_short_name) {}

Host::~Host() = default;

int Host::MessageBox(core::Window* owner, const std::string& text, const std::string& caption,
                     MessageBoxButtons buttons, MessageBoxIcon icon) {
    // A text that starts with its caption ("Error: ..." in a box titled "Error") says it
    // once.
    const std::string head = text.starts_with(caption) ? "" : OnOneLine(caption) + ": ";
    // Program "app", caption "Error" and text "Disk\nfull" give "app: Error: Disk full". An empty
    // caption counts as a prefix of any text, so no head is added.
    std::string line = programName_ + ": " + head + OnOneLine(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    Question question;
    question.kind = Question::Kind::MessageBox;
    question.owner = owner != nullptr ? owner->Handle() : 0;
    question.caption = caption;
    question.text = text;
    question.buttons = buttons;
    question.icon = icon;
    return ShowMessageBox(question);
}

}  // namespace host

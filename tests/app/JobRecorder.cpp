// SPDX-License-Identifier: MIT
#include "JobRecorder.h"

#include "transfer/DownloadItem.h"

// Turns a job's calls into plain data: rows, status and bar hold the latest values, while the log
// keeps the sequence.
void JobRecorder::SetRowText(int row, int column, const std::string& text) {
    rows[{row, column}] = text;
}

void JobRecorder::SetStatus(const std::string& text) {
    status = text;
    log.push_back("status: " + text);
}

void JobRecorder::SetProgressRange(std::uint64_t maximum) {
    barMaximum = maximum;
    // A position from the previous range would be meaningless against the new maximum.
    barPosition = 0;
}

bool JobRecorder::Ask(const std::string& text) {
    return Answer("ask: " + text);
}

bool JobRecorder::AskYesNo(const std::string& text, const std::string& caption) {
    return Answer("ask " + caption + ": " + text);
}

bool JobRecorder::Answer(const std::string& entry) {
    log.push_back(entry);
    // With answers {true}, the first question returns true and the second false; both are logged.
    if (answers.empty()) {
        return false;
    }
    bool yes = answers.front();
    answers.pop_front();
    return yes;
}

void JobRecorder::OpenFile(const std::string& path, const std::string& folder) {
    log.push_back("open: " + path + " in " + folder);
}

// A cell never set reads as empty text, and looking it up adds no entry to rows.
std::string JobRecorder::Row(int row, int column) const {
    auto found = rows.find({row, column});
    return found == rows.end() ? "" : found->second;
}

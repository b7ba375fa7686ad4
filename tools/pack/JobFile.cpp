// SPDX-License-Identifier: MIT
#include "pack/JobFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <set>

#include "pack/InstalledFiles.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TrimmedText.h"
#include "transfer/MakeTransferClient.h"
#include "transfer/ParsedUrl.h"
#include "transfer/UrlScheme.h"

namespace {

// The prefix of the name a download item writes to until its file is complete.
constexpr char kTemporaryPrefix[] = "tmp_";

// A job line or value without its white space at either end.
std::string TrimLine(const std::string& text) {
    // The carriage return is in the set because the job file is read in binary mode: a line ending
    // in CR LF still carries its CR after getline.
    return sys::Trimmed(text, " \t\r\n");
}

// The line without an inline comment: from a ';' or '#' that follows white space to the
// end. A ';' or '#' right after other text (a URL's fragment, "a;b") stays in the value.
std::string WithoutInlineComment(const std::string& line) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        if ((line[i] == ';' || line[i] == '#') && (line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return TrimLine(line.substr(0, i));
        }
    }
    return line;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 can be in a plain char.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Accepts a text only when it is a number from end to end and fits Number. A number that is out of
// range leaves value alone, but "12x" stores 12 before it is refused, so callers must not use
// value after false.
template <typename Number>
bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [rest, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && rest == end && !text.empty();
}

// Takes the numbers 0 to 255, and any but 0 sets the flag: "2" is true, while "256" and "yes" are
// refused and leave the flag as it was.
bool ParseFlag(const std::string& text, bool& flag) {
    unsigned value = 0;
    if (!ParseNumber(text, value) || value > 255) {
        return false;
    }
    flag = value != 0;
    return true;
}

// The names work in any case, so "FTP" and "1" store the same value. Other text has to be a
// number, whose range is not checked here.
bool ParseProtocol(const std::string& text, std::int32_t& protocol) {
    std::string name = Lower(text);
    if (name == "http") {
        protocol = 0;
        return true;
    }
    if (name == "ftp") {
        protocol = 1;
        return true;
    }
    return ParseNumber(text, protocol);
}

// Setters for the key tables: each stores a checked value into its field.
std::function<bool(const std::string&)> TextSetter(std::string& field) {
    // The setter holds a reference to the field, not a copy, so it must not outlive the record.
    // The key tables meet this by living for a single call.
    return [&field](const std::string& value) {
        field = value;
        return true;
    };
}

std::function<bool(const std::string&)> FlagSetter(bool& field) {
    return [&field](const std::string& value) { return ParseFlag(value, field); };
}

std::function<bool(const std::string&)> NumberSetter(std::uint32_t& field) {
    return [&field](const std::string& value) { return ParseNumber(value, field); };
}

// Signed record fields also take the unsigned spelling of their bits (4294967295 is -1).
std::function<bool(const std::string&)> NumberSetter(std::int32_t& field) {
    return [&field](const std::string& value) {
        std::uint32_t bits = 0;
        // The signed reading comes first. For 4294967295 it fails as out of range, then the
        // unsigned reading succeeds and the cast gives -1. Text such as "-5" is settled by the
        // first reading, since an unsigned one takes no minus sign.
        if (ParseNumber(value, field)) {
            return true;
        }
        if (!ParseNumber(value, bits)) {
            return false;
        }
        field = static_cast<std::int32_t>(bits);
        return true;
    };
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes, while a folder does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// Gives a prefix such as "job.ini:12: " for the line being read. Checks that run after the last
// line use path_ alone, because lineNumber_ then says nothing about the item at fault.
std::string JobFile::Here() const {
    return path_ + ":" + std::to_string(lineNumber_) + ": ";
}

// Works in two phases: ParseLine fills Package and items_ line by line, then CollectItems numbers,
// moves and checks the items. The first error ends the load. The line count and items_ are not
// reset here, so each load needs a fresh JobFile.
bool JobFile::Load(const std::string& path, std::string& error) {
    path_ = path;
    folder_ = sys::FolderOf(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the job file";
        return false;
    }
    Package.Version = 3;
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber_;
        if (!ParseLine(line, error)) {
            return false;
        }
    }
    // This can be decided only after the last line, since [Package] may stand anywhere in the
    // file, even after the items.
    if (SkinPath.empty()) {
        error = path + ": [Package] names no Skin";
        return false;
    }
    return CollectItems(error);
}

bool JobFile::ParseLine(const std::string& raw, std::string& error) {
    std::string line = TrimLine(raw);
    if (line.empty() || line[0] == ';' || line[0] == '#') {
        return true;
    }
    // Inline comments go before the bracket test, so "[Item1] ; first" still opens its section.
    // Something is left for front() and back(), because the line starts with a character that is
    // neither white space nor a comment sign.
    line = WithoutInlineComment(line);
    if (line.front() == '[' && line.back() == ']') {
        return OpenSection(TrimLine(line.substr(1, line.size() - 2)), error);
    }
    auto equals = line.find('=');
    if (equals == std::string::npos) {
        error = Here() + "expected KEY=VALUE";
        return false;
    }
    std::string key = Lower(TrimLine(line.substr(0, equals)));
    std::string value = TrimLine(line.substr(equals + 1));
    if (section_ == "package") {
        return SetPackageKey(key, value, error);
    }
    if (section_.empty()) {
        error = Here() + "a key outside of any section";
        return false;
    }
    // Here section_ can only be an item's, and OpenSection created that item's entry before any of
    // its keys could arrive, so the pointer is set.
    return SetItemKey(*items_[itemNumber_], key, value, error);
}

bool JobFile::OpenSection(const std::string& name, std::string& error) {
    std::string lower = Lower(name);
    if (lower == "package") {
        section_ = lower;
        return true;
    }
    int number = 0;
    // The prefix test comes first, which keeps substr(4) within the text. Comparing with the
    // number written back allows one spelling per item: "Item01" reads as 1 but differs from "1"
    // and is unknown, while "ITEM2" passes because the name was lowered.
    if (lower.rfind("item", 0) == 0 && ParseNumber(lower.substr(4), number) && number >= 1 &&
        lower.substr(4) == std::to_string(number)) {
        section_ = lower;
        itemNumber_ = number;
        // An item section may be opened once, whereas a second [Package] simply continues the
        // first.
        if (items_.count(number) != 0) {
            error = Here() + "[" + name + "] appears twice";
            return false;
        }
        items_[number] = std::make_unique<transfer::DownloadItem>();
        return true;
    }
    error = Here() + "unknown section [" + name + "]";
    return false;
}

bool JobFile::SetByTable(const std::map<std::string, Setter>& setters, const std::string& key,
                         const std::string& value, std::string& error) {
    auto setter = setters.find(key);
    if (setter == setters.end()) {
        error = Here() + "unknown key " + key;
        return false;
    }
    if (!setter->second(value)) {
        // Setters that look for files write a more exact error themselves, and that one is kept.
        // This relies on error being empty when the load begins.
        if (error.empty()) {
            error = Here() + "bad value for " + key + ": " + value;
        }
        return false;
    }
    return true;
}

bool JobFile::SetPackageKey(const std::string& key, const std::string& value, std::string& error) {
    package::Package& p = Package;
    // The table is built anew for each key, because some setters refer to this call's error. Keys
    // are listed in lower case, as ParseLine lowers them before the lookup.
    const std::map<std::string, Setter> setters = {
        {"title", TextSetter(p.Title)},
        {"revision", TextSetter(p.Revision)},
        {"password", TextSetter(p.PackagePassword)},
        {"destinationkind", NumberSetter(p.DestinationKind)},
        {"destinationfolder", TextSetter(p.DestinationFolder)},
        {"exitwhendone", FlagSetter(p.ExitWhenDone)},
        {"autostart", FlagSetter(p.AutoStart)},
        {"overwritewithoutasking", FlagSetter(p.OverwriteWithoutAsking)},
        {"openwithoutasking", FlagSetter(p.OpenWithoutAsking)},
        {"listmode", NumberSetter(p.ListMode)},
        {"skin", [&](const std::string& v) { return FindSkin(v, error); }},
        {"files",
         [&](const std::string& v) {
             // Cuts one name off the front per round. Blank pieces are skipped, so "a.txt, ,b.txt"
             // adds two files, and a further Files= line adds to the list. Without a comma, substr
             // takes the whole rest and the loop ends.
             std::string rest = v;
             while (!rest.empty()) {
                 auto comma = rest.find(',');
                 std::string name = TrimLine(rest.substr(0, comma));
                 rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
                 std::string resolved;
                 if (!name.empty() && !ExistingFile(name, resolved, error)) {
                     return false;
                 }
                 if (!name.empty()) {
                     ExtraFiles.push_back(resolved);
                 }
             }
             return true;
         }},
    };
    return SetByTable(setters, key, value, error);
}

bool JobFile::SetItemKey(transfer::DownloadItem& item, const std::string& key,
                         const std::string& value, std::string& error) {
    const std::map<std::string, Setter> setters = {
        {"id",
         [&](const std::string& v) {
             // Noted even for a value of 0, so that GiveMissingIds leaves the item alone and
             // CheckDistinctIds can refuse what the job says.
             idGiven_[itemNumber_] = true;
             return NumberSetter(item.Id)(v);
         }},
        {"index",
         [&](const std::string& v) {
             // Without this mark CollectItems would replace the given value by the item's place in
             // the list.
             indexGiven_[itemNumber_] = true;
             return NumberSetter(item.Index)(v);
         }},
        {"url", TextSetter(item.Url)},
        {"size",
         [&](const std::string& v) {
             // Reading into 32 unsigned bits sets the limit: 4294967295 is accepted, while
             // 4294967296 and negative sizes are bad values.
             std::uint32_t size = 0;
             if (!ParseNumber(v, size)) {
                 return false;
             }
             item.Size = size;
             return true;
         }},
        {"showfilenameonly", FlagSetter(item.ShowFileNameOnly)},
        {"sparenumber", NumberSetter(item.SpareNumber)},
        {"folder", TextSetter(item.Folder)},
        {"protocol", [&](const std::string& v) { return ParseProtocol(v, item.Protocol); }},
        {"user", TextSetter(item.User)},
        {"password", TextSetter(item.Password)},
        {"transfertype", TextSetter(item.TransferType)},
        {"threaded", FlagSetter(item.Threaded)},
        {"afterdownload", NumberSetter(item.AfterDownload)},
        {"comment", TextSetter(item.Comment)},
    };
    return SetByTable(setters, key, value, error);
}

// Moves the items from items_ into Package.Items, so the order is fixed: GiveMissingIds needs them
// still in items_, the three checks need them in Package. Afterwards items_ holds empty pointers.
// A job without items passes here.
bool JobFile::CollectItems(std::string& error) {
    GiveMissingIds();
    int position = 0;
    for (auto& [number, item] : items_) {
        ++position;
        // The map yields the numbers in ascending order whatever their order in the file, so the
        // first gap shows as a mismatch: with sections 1 and 3, position 2 meets number 3 and
        // [Item2] is reported missing.
        if (number != position) {
            error = path_ + ": [Item" + std::to_string(position) + "] is missing";
            return false;
        }
        // A missing Index counts from 0: [Item1] gets 0 and [Item2] gets 1.
        if (!indexGiven_[number]) {
            item->Index = position - 1;
        }
        // Done only now because Url may be any of the section's keys; CheckDistinctFiles depends
        // on the derived name.
        item->DeriveFileName();
        Package.Items.push_back(std::move(item));
    }
    return CheckDistinctFiles(error) && CheckUrlSchemes(error) && CheckDistinctIds(error);
}

// Takes a position in Package.Items, counted from 0. It equals the section number less one because
// CollectItems refuses gaps.
std::string JobFile::ItemName(std::size_t at) const {
    return "[Item" + std::to_string(at + 1) + "]";
}

// The stub records a server's size by Id, and a row without an Id of 1 or more shows no
// size: items without Id= take the lowest Ids that no item names, in list order.
void JobFile::GiveMissingIds() {
    // The given Ids are gathered in a pass of their own, since a later item may name one that an
    // earlier item would otherwise get. If only [Item2] of three has an Id, and it is 1, then
    // [Item1] gets 2 and [Item3] gets 3.
    std::set<std::int32_t> taken;
    for (const auto& [number, item] : items_) {
        if (idGiven_[number]) {
            taken.insert(item->Id);
        }
    }
    std::int32_t next = 1;
    for (auto& [number, item] : items_) {
        if (idGiven_[number]) {
            continue;
        }
        // next only grows, so no Id is handed out twice, and the taken ones are stepped over.
        while (taken.count(next) != 0) {
            ++next;
        }
        item->Id = next++;
    }
}

// The stub takes an item's Id to find whose size a server answered: the second item of
// one Id would never get its size and would be refused as invalid at every run.
bool JobFile::CheckDistinctIds(std::string& error) const {
    std::map<std::int32_t, std::size_t> firstWithId;
    for (std::size_t at = 0; at < Package.Items.size(); ++at) {
        std::int32_t id = Package.Items[at]->Id;
        if (id < 1) {
            error = path_ + ": " + ItemName(at) + " has Id=" + std::to_string(id) +
                    "; an Id is 1 or more (leave Id= out to have one given)";
            return false;
        }
        // emplace leaves an existing entry as it is, so on a clash first still points to the
        // earlier item and the message can name both.
        auto [first, added] = firstWithId.emplace(id, at);
        if (!added) {
            error = path_ + ": " + ItemName(first->second) + " and " + ItemName(at) +
                    " both have Id=" + std::to_string(id) + "; give each item an Id of its own";
            return false;
        }
    }
    return true;
}

// Compares each URL's scheme with the item's protocol, so that a mismatch stops the job here and
// not at the user's download.
bool JobFile::CheckUrlSchemes(std::string& error) const {
    for (std::size_t at = 0; at < Package.Items.size(); ++at) {
        const transfer::DownloadItem& item = *Package.Items[at];
        transfer::ParsedUrl url;
        // Only the scheme matters here, so the parse result is dropped and Check judges whatever
        // url.Scheme holds.
        static_cast<void>(transfer::ParsedUrl::Parse(item.Url, url));
        std::string here = path_ + ": " + ItemName(at) + " ";
        switch (transfer::UrlScheme::Check(item.Protocol, url.Scheme)) {
            case transfer::UrlScheme::Fit::Speaks:
                // Goes on with the next item of the loop around the switch.
                continue;
            case transfer::UrlScheme::Fit::Unknown:
                error = here + "has a URL the stub cannot fetch: " +
                        transfer::UrlScheme::Refusal(url.Scheme);
                return false;
            case transfer::UrlScheme::Fit::OtherProtocol:
                error = here + "has a " + url.Scheme + ":// URL but Protocol=" +
                        (item.Protocol == transfer::kProtocolHttp ? "HTTP" : "FTP") +
                        "; give it the protocol its URL names";
                return false;
        }
    }
    return true;
}

// The stub puts every item into one destination folder, so two items with one file name
// would write one file. Each item needs a file of its own, and a name the stub can write
// to: a URL without one is refused by the stub at run time.
bool JobFile::CheckDistinctFiles(std::string& error) const {
    // Names are compared byte for byte, so "A.zip" and "a.zip" count as two files. The finished
    // map also serves the check for temporary names.
    std::map<std::string, std::size_t> firstWithName;
    for (std::size_t at = 0; at < Package.Items.size(); ++at) {
        const transfer::DownloadItem& item = *Package.Items[at];
        const std::string& name = item.FileName();
        // "." and ".." stand for folders, so they are no more use as a file name than an empty
        // one.
        if (name.empty() || name == "." || name == "..") {
            error = path_ + ": " + ItemName(at) + " has a URL without a file name: " + item.Url +
                    "; end it in the name of the file to download";
            return false;
        }
        auto [first, added] = firstWithName.emplace(name, at);
        if (!added) {
            error = path_ + ": " + ItemName(first->second) + " and " + ItemName(at) +
                    " both download to the file " + name +
                    "; give each item a URL that ends in a file name of its own";
            return false;
        }
    }
    return CheckNoTemporaryNames(firstWithName, error);
}

// An item downloads into "tmp_" and its file name first: an item whose file has that name
// would take the other's partial download for its own finished file.
bool JobFile::CheckNoTemporaryNames(const std::map<std::string, std::size_t>& itemOfName,
                                    std::string& error) const {
    for (const auto& [name, at] : itemOfName) {
        // With "a.zip" and "tmp_a.zip" in one job, the round for "a.zip" finds "tmp_a.zip" as
        // owner. One lookup per name is enough because the caller has already refused equal names.
        auto owner = itemOfName.find(std::string(kTemporaryPrefix) + name);
        if (owner != itemOfName.end()) {
            error = path_ + ": " + ItemName(owner->second) + " downloads to the file " +
                    owner->first + ", which is the temporary file of " + ItemName(at) + " (" +
                    name + "); give " + ItemName(owner->second) +
                    " a URL that ends in another file name";
            return false;
        }
    }
    return true;
}

// A file beside the job wins over a default skin of the same name. If neither is found, the error
// that ExistingFile wrote stands as the message.
bool JobFile::FindSkin(const std::string& name, std::string& error) {
    if (ExistingFile(name, SkinPath, error)) {
        return true;
    }
    // A plain name that is no file beside the job names one of the default skins.
    std::string defaultSkin = InstalledFiles::DefaultSkinPath(name);
    if (defaultSkin.empty()) {
        return false;
    }
    // Drops the text left by the failed file lookup, since the skin has been found after all.
    error.clear();
    SkinPath = defaultSkin;
    return true;
}

// Relative names are taken from the job file's folder, not from the working directory, so a job
// can be run from anywhere. resolved is written even when the file is missing, so it counts only
// after true.
bool JobFile::ExistingFile(const std::string& name, std::string& resolved, std::string& error) {
    resolved = name.empty() || name.front() == '/' || folder_.empty() ? name : folder_ + "/" + name;
    if (name.empty() || !IsRegularFile(resolved)) {
        error = Here() + "no such file: " + name;
        return false;
    }
    return true;
}

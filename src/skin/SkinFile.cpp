// SPDX-License-Identifier: MIT
#include "skin/SkinFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "skin/SkinError.h"
#include "skin/SkinText.h"

namespace skin {

namespace {

// Parses the INI text once, at construction, into sections held by lower-case name, and answers
// later lookups from them. Each section stores its keys twice: as a list in file order and
// original spelling for listing, and as a map by lower-case name for reading values. A lookup has
// to lower-case its names the same way, or it misses.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    if (in) {
        data << in.rdbuf();
    }
    return data.str();
}

bool IsCommentOrBlank(std::string_view line) {
    return line.empty() || line.front() == ';' || line.front() == '#';
}

std::string_view Unquote(std::string_view value) {
    // The length test keeps a lone quote as it is, since it would otherwise match itself as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

SkinFile::SkinFile(std::string path) : path_(std::move(path)) {
    Parse(ReadWholeFile(path_));
}

void SkinFile::Parse(const std::string& text) {
    std::string_view rest(text);
    if (rest.starts_with("\xEF\xBB\xBF")) {
        rest.remove_prefix(3);
    }
    // Null before the first header and throughout a repeated section, so the key lines there are
    // dropped. The pointer stays valid as sections are added, because an unordered_map does not
    // move its elements.
    Section* current = nullptr;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = skintext::Trim(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (IsCommentOrBlank(line)) {
            continue;
        }
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            if (close != std::string_view::npos) {
                auto [it, added] = sections_.try_emplace(
                    skintext::Lower(skintext::Trim(line.substr(1, close - 1))));
                current = added ? &it->second : nullptr;
            }
            continue;
        }
        std::size_t equals = line.find('=');
        std::string_view key = skintext::Trim(line.substr(0, equals));
        // A missing '=' must be caught here: npos + 1 below would wrap to 0 and take the whole
        // line as the value.
        if (current == nullptr || equals == std::string_view::npos || key.empty()) {
            continue;
        }
        current->keys.emplace_back(key);
        std::string_view value = Unquote(skintext::Trim(line.substr(equals + 1)));
        current->values.try_emplace(skintext::Lower(key), value.substr(0, MaxValueLength));
    }
}

const SkinFile::Section* SkinFile::FindSection(const std::string& name) const {
    auto it = sections_.find(skintext::Lower(name));
    return it == sections_.end() ? nullptr : &it->second;
}

std::string SkinFile::ReadValue(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    std::string value;
    if (const Section* found = FindSection(section)) {
        auto it = found->values.find(skintext::Lower(key));
        if (it != found->values.end()) {
            value = it->second;
        }
    }
    // Quotes are already removed, so a key written with an empty quoted value also takes the
    // default.
    if (value.empty()) {
        value = defaultValue.substr(0, MaxValueLength);
    }
    if (value.empty()) {
        throw SkinError(key + " item not specified in skin file section " + section);
    }
    return value;
}

bool SkinFile::ListKeys(const std::string& section, std::vector<std::string>& keys) const {
    keys.clear();
    const Section* found = FindSection(section);
    if (found == nullptr) {
        return false;
    }
    std::size_t used = 1;  // the zero byte that ends the list
    for (const std::string& key : found->keys) {
        used += key.size() + 1;
        // Keys "a" and "bc" bring the count to 1 + 2 + 3 = 6 bytes. The first name that does not
        // fit ends the list, even if a shorter one follows.
        if (used > KeyListBytes) {
            break;
        }
        keys.push_back(key);
    }
    return !keys.empty();
}

std::string SkinFile::Folder() const {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path_, error);
    if (error) {
        full = path_;  // the current folder is unknown: keep the path as given
    }
    // Normalising resolves dot segments by text alone: "/skins/a/../b/x.ini" gives the folder
    // "/skins/b/".
    std::string text = full.lexically_normal().string();
    std::size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string("./") : text.substr(0, slash) + "/";
}

}  // namespace skin

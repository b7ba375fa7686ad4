// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace skin {

// Reader of a skin's INI file. The file is read once, when the object is made; a file
// that cannot be read reads as one without sections, so every key is missing.
//
// Rules:
// - "[name]" opens a section; "key=value" gives a key its value (the text after the
//   first '='). Names are trimmed and compared without regard to ASCII case.
// - A value is trimmed; when the whole value is enclosed in a pair of '"' or '\'' the
//   pair is removed; at most MaxValueLength characters of it are seen.
// - Blank lines, lines whose first non-blank character is ';' or '#', lines without
//   '=' or with an empty key name, and lines before the first section are skipped.
// - A section that appears twice is read from its first appearance only; a key that
//   appears twice in a section is listed twice and reads the first value.
// - A UTF-8 byte order mark at the start of the file is skipped.
class SkinFile {
public:
    static constexpr std::size_t MaxValueLength = 2047;
    // The key list is laid out as names each followed by a zero byte, plus one final
    // zero byte; names that do not fit in this many bytes are left out.
    static constexpr std::size_t KeyListBytes = 16384;

    explicit SkinFile(std::string path);

    const std::string& Path() const { return path_; }

    // The key's value. A key that is missing or empty takes `defaultValue`; when that is
    // empty too, raises SkinError "<key> item not specified in skin file section <section>".
    std::string ReadValue(const std::string& section, const std::string& key,
                          const std::string& defaultValue = {}) const;
    // Replaces `keys` with the section's key names in file order; true when there is
    // at least one.
    bool ListKeys(const std::string& section, std::vector<std::string>& keys) const;
    // The folder of the skin file as a full path with exactly one '/' at its end: image
    // names in the skin are relative to it.
    std::string Folder() const;

private:
    struct Section {
        std::vector<std::string> keys;
        std::unordered_map<std::string, std::string> values;  // by lower-case key name
    };

    void Parse(const std::string& text);
    const Section* FindSection(const std::string& name) const;

    std::string path_;
    std::unordered_map<std::string, Section> sections_;  // by lower-case section name
};

}  // namespace skin

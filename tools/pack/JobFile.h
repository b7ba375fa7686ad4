// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "package/Package.h"

// A job description for `verlo-pack build`: an INI file with a [Package] section and
// [Item1], [Item2], ... sections in list order. Reading is strict: an unknown section
// or key, a bad number or a missing file is an error naming the file and the line.
class JobFile {
public:
    [[nodiscard]] bool Load(const std::string& path, std::string& error);

    package::Package Package;
    // The skin INI and the further files to pack, as paths usable from here.
    std::string SkinPath;
    std::vector<std::string> ExtraFiles;

private:
    using Setter = std::function<bool(const std::string& value)>;

    bool ParseLine(const std::string& line, std::string& error);
    bool OpenSection(const std::string& name, std::string& error);
    bool SetPackageKey(const std::string& key, const std::string& value, std::string& error);
    bool SetItemKey(transfer::DownloadItem& item, const std::string& key, const std::string& value,
                    std::string& error);
    bool SetByTable(const std::map<std::string, Setter>& setters, const std::string& key,
                    const std::string& value, std::string& error);
    bool CollectItems(std::string& error);
    // Every item's URL names a scheme its protocol speaks, or none.
    bool CheckUrlSchemes(std::string& error) const;
    bool CheckDistinctFiles(std::string& error) const;
    // No item's file is another item's temporary file; `itemOfName` maps each file name
    // to its item's position.
    bool CheckNoTemporaryNames(const std::map<std::string, std::size_t>& itemOfName,
                               std::string& error) const;
    void GiveMissingIds();
    bool CheckDistinctIds(std::string& error) const;
    // "[ItemN]" for the item at position `at` from 0.
    std::string ItemName(std::size_t at) const;
    bool FindSkin(const std::string& name, std::string& error);
    bool ExistingFile(const std::string& name, std::string& resolved, std::string& error);
    std::string Here() const;

    std::string path_;
    std::string folder_;
    int lineNumber_ = 0;
    std::string section_;
    std::map<int, std::unique_ptr<transfer::DownloadItem>> items_;
    std::map<int, bool> indexGiven_;
    std::map<int, bool> idGiven_;
    int itemNumber_ = 0;
};

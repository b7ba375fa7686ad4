// SPDX-License-Identifier: MIT
#include "app/PackageReport.h"

#include "app/FormatCount.h"
#include "app/ProgramVersion.h"
#include "package/PrintableText.h"
#include "transfer/MakeTransferClient.h"

namespace app {

namespace {

using package::PrintableText;

// Tells only whether a password is there, so that the report can be shown or logged without its
// value.
const char* SetOrUnset(const std::string& secret) {
    return secret.empty() ? "unset" : "set";
}

const char* YesOrNo(bool flag) {
    return flag ? "yes" : "no";
}

}  // namespace

void PackageReport::PrintVersion(const package::Package* package, std::ostream& out) {
    out << "Verlo " << ProgramVersion() << "\n";
    if (package != nullptr) {
        out << "Title: " << PrintableText(package->Title) << "\n"
            << "Revision: " << PrintableText(package->Revision) << "\n";
    }
}

// Texts from the package pass through PrintableText before they reach the output; DestinationKind
// and ListMode are printed as the bare numbers the package holds.
void PackageReport::PrintInfo(const package::Package& p, std::ostream& out) {
    out << "Title: " << PrintableText(p.Title) << "\n"
        << "Revision: " << PrintableText(p.Revision) << "\n"
        << "Password: " << SetOrUnset(p.PackagePassword) << "\n"
        << "DestinationKind: " << p.DestinationKind << "\n"
        << "DestinationFolder: " << PrintableText(p.DestinationFolder) << "\n"
        << "AutoStart: " << YesOrNo(p.AutoStart) << "\n"
        << "ExitWhenDone: " << YesOrNo(p.ExitWhenDone) << "\n"
        << "OverwriteWithoutAsking: " << YesOrNo(p.OverwriteWithoutAsking) << "\n"
        << "OpenWithoutAsking: " << YesOrNo(p.OpenWithoutAsking) << "\n"
        << "ListMode: " << p.ListMode << "\n"
        << "Skin: " << PrintableText(p.SkinIniName) << "\n"
        << "Items: " << p.Items.size() << "\n";
    for (const auto& item : p.Items) {
        PrintItem(*item, out);
    }
}

void PackageReport::PrintItem(const transfer::DownloadItem& item, std::ostream& out) {
    // The leading blank line sets each item apart from the settings or the item before it. A Size
    // of 0 means that the package gives none, so words replace the number; 1234567 prints as
    // "1,234,567 bytes". A protocol other than kProtocolHttp is shown as FTP.
    out << "\n"
        << PrintableText(item.DisplayName()) << "\n"
        << "  URL: " << PrintableText(item.Url) << "\n"
        << "  Size: "
        << (item.Size == 0 ? std::string("as the server says")
                           : FormatCount(static_cast<std::uint64_t>(item.Size)) + " bytes")
        << "\n"
        << "  Protocol: " << (item.Protocol == transfer::kProtocolHttp ? "HTTP" : "FTP") << "\n"
        << "  Threaded: " << YesOrNo(item.Threaded) << "\n"
        << "  User: " << PrintableText(item.User) << "\n"
        << "  Password: " << SetOrUnset(item.Password) << "\n";
}

bool PackageReport::PrintFiles(package::Package& package, sys::ByteSource& source,
                               std::ostream& out, std::string& error) {
    // The records are read one after another from where `source` stands, so it must already be
    // behind the items. A count of zero prints nothing and succeeds.
    for (std::int32_t i = 0; i < package.PackedFileCount; ++i) {
        std::string data;
        // This read comes before the printing because the line below takes LastExtractedName and
        // the data's size from the record just read. On failure the lines of earlier records have
        // already been printed.
        if (!package.ReadPackedFile(source, data, error)) {
            return false;
        }
        out << PrintableText(package.LastExtractedName) << "  " << FormatCount(data.size())
            << " bytes\n";
        // A name the start refuses ends the list as it ends the start.
        if (!package.CheckPackedName(error)) {
            // The refused name has been printed by now, so the list's last line shows which file
            // ended it.
            return false;
        }
    }
    return true;
}

}  // namespace app

#include "support/TestPackages.h"

TestPackage::TestPackage() {
    Header.Version = 3;
    Header.Title = "Verlo test";
    Header.Revision = "1";
    Header.SkinIniName = "skin.ini";
    Files.push_back({"skin.ini", "[SCREEN]\nMain=main.jpg\n"});
    Header.PackedFileCount = 1;
}

CDownloadItem& TestPackage::AddItem(const std::string& url) {
    Header.Items.push_back(std::make_unique<CDownloadItem>());
    CDownloadItem& item = *Header.Items.back();
    item.Url = url;
    item.Index = static_cast<std::int32_t>(Header.Items.size() - 1);
    return item;
}

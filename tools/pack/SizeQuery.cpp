// SPDX-License-Identifier: MIT
#include "pack/SizeQuery.h"

#include <memory>

#include "transfer/MakeTransferClient.h"

// Makes one size query with a fresh client, which fills Size and DocumentType. FinalUrl is taken
// from the client after a failure too; the item's URL remains only when no client could be made.
bool SizeQuery::Ask(const transfer::DownloadItem& item) {
    FinalUrl = item.Url;
    std::unique_ptr<transfer::TransferClient> client = transfer::MakeTransferClient(item.Protocol);
    if (client == nullptr) {
        Error.SetMessage("out of memory");
        return false;
    }
    bool answered = client->QueryFileInfo(item.Url, item.User, item.Password, Size, DocumentType,
                                          item.TransferType) == 0;
    FinalUrl = client->Url;
    if (!answered) {
        Error = client->Error();
    }
    return answered;
}

/*
 * Reads a download's stored record from a byte source, copies it between items and derives the
 * file name and paths of the download. ReadRecord fills the stored fields in a fixed order and
 * then sets FileName from the URL. CopyRecordTo passes on the stored fields only, so the copy
 * needs BuildPaths before its file name and paths match.
 */
#include "transfer/CDownloadItem.h"

#include "platform/sys/ByteSource.h"
#include "platform/sys/Paths.h"

bool CDownloadItem::ReadRecord(sys::ByteSource& source) {
    std::uint32_t size = 0;
    std::uint8_t showFileNameOnly = 0;
    std::uint8_t threaded = 0;
    // The chain stops at the first failed read, leaving later fields untouched. Size and the two
    // flags go through locals and are assigned even then, so an item whose read failed must not be
    // used as a whole record.
    bool complete = source.ReadI32(Id) && source.ReadI32(Index) && source.ReadCountedText(Url) &&
                    source.ReadU32(size) && source.ReadU8(showFileNameOnly) &&
                    source.ReadI32(SpareNumber) && source.ReadCountedText(Folder) &&
                    source.ReadI32(Protocol) && source.ReadCountedText(User) &&
                    source.ReadCountedText(Password) && source.ReadCountedText(TransferType) &&
                    source.ReadU8(threaded) && source.ReadI32(AfterDownload) &&
                    source.ReadCountedText(Comment);
    Size = size;
    ShowFileNameOnly = showFileNameOnly != 0;
    Threaded = threaded != 0;
    FileName = FileNameFromUrl(Url);
    return complete;
}

void CDownloadItem::CopyRecordTo(CDownloadItem& record) const {
    record.Id = Id;
    record.Index = Index;
    record.Url = Url;
    record.Size = Size;
    record.ShowFileNameOnly = ShowFileNameOnly;
    record.SpareNumber = SpareNumber;
    record.Folder = Folder;
    record.Protocol = Protocol;
    record.User = User;
    record.Password = Password;
    record.TransferType = TransferType;
    record.Threaded = Threaded;
    record.AfterDownload = AfterDownload;
    record.Comment = Comment;
}

std::string CDownloadItem::FileNameFromUrl(const std::string& url) {
    return sys::FileNameOf(url);
}

std::string CDownloadItem::DisplayName() const {
    return ShowFileNameOnly ? FileNameFromUrl(Url) : Url;
}

void CDownloadItem::ResolveFolder() {
    // The program folder is written into Folder itself, so later copies of the record carry it
    // too.
    if (Folder.empty()) {
        Folder = sys::ProgramFolder();
    }
}

void CDownloadItem::BuildPaths() {
    FileName = FileNameFromUrl(Url);
    // Must come before the joins, or an empty folder would give a path at the root, such as
    // "/a.zip".
    ResolveFolder();
    FinalPath = Folder + "/" + FileName;
    TempPath = Folder + "/tmp_" + FileName;
}

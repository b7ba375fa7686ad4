// SPDX-License-Identifier: MIT
#include "support/JobFixture.h"

#include <filesystem>

#include "support/TestImages.h"

// Builds a complete job folder on disk: a skin INI, its window images, a text file and job.ini.
// The constructor writes them all into the temporary folder `dir`, which removes them again when
// the fixture goes. It ends with WriteJob and its default arguments; a test that needs other
// settings calls WriteJob again, which replaces job.ini and leaves the rest alone. The control
// sections stand apart from the [SCREEN] section, which the constructor puts in front of them.
const char* const JobFixture::kWindowControls =
    "[BUTTONS]\n1=BUTTON_RESTART,0,0,2,2,TRUE,\n2=BUTTON_OVERWRITE,2,0,2,2,TRUE,\n"
    "3=BUTTON_ALLOWOPEN,4,0,2,2,TRUE,\n4=BUTTON_DOWNLOAD,0,2,2,2,FALSE,\n"
    "5=BUTTON_BROWSE,2,2,2,2,FALSE,\n"
    "[TEXT]\n1=TEXT_TITLE,0,4,8,1,Sans,FALSE,FALSE,LEFT,-1,0,0,0,N,\n"
    "2=TEXT_BYTESDOWNLOADED,0,4,8,1,Sans,FALSE,FALSE,LEFT,-1,0,0,0,N,\n"
    "3=TEXT_DOWNLOADRATE,0,4,8,1,Sans,FALSE,FALSE,LEFT,-1,0,0,0,N,\n"
    "4=TEXT_COMMENT,0,4,8,1,Sans,FALSE,FALSE,LEFT,-1,0,0,0,N,\n"
    "5=TEXT_STATUS,0,4,8,1,Sans,FALSE,FALSE,LEFT,-1,0,0,0,N,\n"
    "6=TEXT_URLCOMMENT,0,4,8,1,Sans,FALSE,FALSE,LEFT,-1,0,0,0,N,\n"
    "[EDITTEXT]\n1=EDIT_DESTFOLDER,0,5,8,1,Sans,FALSE,FALSE,LEFT,-1,0,0,0,\n"
    "[PROGRESS]\n1=PROGRESS_BAR,6,0,2,4,H,\n"
    "[LISTVIEWS]\n1=LIST_URL,0,0,8,4,Sans,FALSE,FALSE,-1,0,0,0,1,File,8,L,-,-,-\n";

JobFixture::JobFixture() {
    // WriteFile only opens a file and makes no folders, so the subfolder has to exist before the
    // first skin file is written.
    std::filesystem::create_directory(dir.File("skin"));
    TempDir::WriteFile(dir.File("skin/skin.ini"),
                       std::string("[SCREEN]\nMain=main.jpg\nMask=mask.bmp\nOver=over.jpg\n"
                                   "Down=down.jpg\nDisabled=disabled.jpg\n") +
                           kWindowControls);
    // Each window image in its own colour; the mask without white keeps the whole window.
    const struct {
        // The format goes to the encoder as it stands and is not taken from the file name, so the
        // two must agree in each row.
        const char* name;
        const char* format;
        gfx::Colour colour;
    } images[] = {{"main.jpg", "jpeg", gfx::Rgb(200, 40, 40)},
                  {"mask.bmp", "bmp", gfx::Rgb(0, 0, 0)},
                  {"over.jpg", "jpeg", gfx::Rgb(40, 200, 40)},
                  {"down.jpg", "jpeg", gfx::Rgb(40, 40, 200)},
                  {"disabled.jpg", "jpeg", gfx::Rgb(128, 128, 128)}};
    for (const auto& image : images) {
        TempDir::WriteFile(
            dir.File(std::string("skin/") + image.name),
            testimages::Encode(testimages::Solid(kImageWidth, kImageHeight, image.colour),
                               image.format));
    }
    TempDir::WriteFile(dir.File("readme.txt"), "read me");
    WriteJob();
}

// Both arguments are spliced in at the end of an open section: `packageLines` still belongs to
// [Package] and `itemLines` to [Item1]. A newline follows each, so the last added line needs none
// of its own: "Threaded=0" as `itemLines` becomes the line after Size=1000, and [Item2] still
// starts on a fresh line.
void JobFixture::WriteJob(const std::string& packageLines, const std::string& itemLines) const {
    TempDir::WriteFile(JobPath(),
                       "; a test job\n"
                       "[Package]\n"
                       "Title=Verlo test\n"
                       "Revision=3\n"
                       "DestinationKind=2\n"
                       "Skin=skin/skin.ini\n"
                       "Files=readme.txt\n" +
                           packageLines +
                           "\n[Item1]\n"
                           "Id=1\n"
                           "Url=http://127.0.0.1/a.bin\n"
                           "Size=1000\n" +
                           itemLines +
                           "\n[Item2]\n"
                           "Id=2\n"
                           "Url=ftp://127.0.0.1/b.bin\n"
                           "Protocol=ftp\n"
                           "User=anna\n"
                           "Password=secret\n"
                           "Threaded=0\n");
}

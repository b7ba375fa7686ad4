#include "support/JobFixture.h"

#include <filesystem>

#include "support/TestImages.h"

JobFixture::JobFixture() {
    std::filesystem::create_directory(dir.File("skin"));
    TempDir::WriteFile(dir.File("skin/skin.ini"),
                       "[SCREEN]\nMain=main.jpg\nMask=mask.bmp\nOver=over.jpg\nDown=down.jpg\n"
                       "Disabled=disabled.jpg\n");
    // Each window image in its own colour; the mask without white keeps the whole window.
    const struct {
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

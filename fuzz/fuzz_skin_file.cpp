// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes as a skin INI file to the reader and every section parser, and
// makes the font of every entry that names one, as the window does. The font is made
// but not laid out: fontconfig's caches would grow with every new face name.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "skin/SkinError.h"
#include "skin/SkinFonts.h"
#include "skin/SkinImageFiles.h"
#include "skin/SkinSections.h"

namespace {

class FontMaker : public skin::SkinEntryHandler {
public:
    void OnTextEntry(const skin::TextEntry& entry) override { Make(entry); }
    void OnEditEntry(const skin::EditEntry& entry) override { Make(entry); }
    void OnListViewEntry(const skin::ListViewEntry& entry) override { Make(entry); }

private:
    static void Make(const skin::SkinFontFields& fields) {
        skin::SkinFonts::Of(fields).PixelSize();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/fuzz_skin_file." + std::to_string(::getpid()) + ".ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    skin::SkinFile file(path);
    FontMaker fonts;
    for (auto read :
         {skin::ReadButtons, skin::ReadTexts, skin::ReadEditTexts, skin::ReadProgressBars,
          skin::ReadSliders, skin::ReadScrollers, skin::ReadListViews}) {
        try {
            read(file, fonts);
        } catch (const skin::SkinError&) {
        }
    }
    try {
        skin::SkinImageFiles(file);
    } catch (const skin::SkinError&) {
    }
    std::remove(path.c_str());
    return 0;
}

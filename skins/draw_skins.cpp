// SPDX-License-Identifier: MIT
// verlo-draw-skins OUTDIR [PREVIEWDIR]: draws the default skins into OUTDIR/classic and
// OUTDIR/full, and, when PREVIEWDIR is given, a picture of each skin as it looks at run time
// into PREVIEWDIR/skin-<name>-preview.png. The drawn skins are kept in the source tree
// (skins/classic, skins/full); run this after changing a design and commit what it writes.

#include <iostream>
#include <string>

#include "DefaultSkins.h"
#include "FontCaches.h"
#include "SkinPreview.h"
#include "SkinWriter.h"

namespace {

bool DrawAll(const std::string& outDir, const std::string& previewDir, std::string& error) {
    for (const SkinDesign& design : {ClassicSkin(), FullSkin()}) {
        if (!SkinWriter::Write(design, outDir, error)) {
            return false;
        }
        const std::string preview = previewDir + "/skin-" + design.folder + "-preview.png";
        if (!previewDir.empty() && !SkinPreview::Write(design, preview, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: verlo-draw-skins OUTDIR [PREVIEWDIR]\n";
        return 2;
    }
    std::string error;
    const bool drawn = DrawAll(argv[1], argc == 3 ? argv[2] : "", error);
    if (!drawn) {
        std::cerr << "verlo-draw-skins: " << error << "\n";
    }
#ifdef VERLO_LEAK_CHECKED
    // Only for the leak checker of the sanitizer build: the caches would be reported.
    FontCaches::Release(5000);
#endif
    return drawn ? 0 : 1;
}

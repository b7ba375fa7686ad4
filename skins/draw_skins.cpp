// verlo-draw-skins OUTDIR [PREVIEWDIR]: draws the default skins into OUTDIR/classic and
// OUTDIR/full, and, when PREVIEWDIR is given, a picture of each skin as it looks at run time
// into PREVIEWDIR/skin-<name>-preview.png. The drawn skins are kept in the source tree
// (skins/classic, skins/full); run this after changing a design and commit what it writes.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <iostream>
#include <string>

#include "DefaultSkins.h"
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
    // Release the font caches so that leak checkers see only real leaks.
    pango_cairo_font_map_set_default(nullptr);
    cairo_debug_reset_static_data();
    FcFini();
    return drawn ? 0 : 1;
}

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Where verlo-pack finds the stub it copies and the default skins. Both are looked up
// relative to verlo-pack's own folder, so that an installed tree works under any prefix:
// first where `cmake --install` puts them (<prefix>/libexec/verlo/verlo-stub,
// <prefix>/share/verlo/skins/NAME), then beside verlo-pack as in a build tree
// (build/verlo-stub, build/skins/NAME).
class InstalledFiles {
public:
    // The installed stub when there is one, otherwise the verlo-stub beside verlo-pack.
    static std::string DefaultStubPath();
    // The skin INI of the default skin called name ("full", "classic"); empty when name is
    // not a plain name or no such skin is there.
    static std::string DefaultSkinPath(const std::string& name);
};

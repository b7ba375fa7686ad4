// SPDX-License-Identifier: MIT
// The URI reference splitter and resolver, fed with whatever a Location header might
// hold: splitting and joining again gives the text back, and resolving against a base,
// or against the reference itself, ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "transfer/UriReference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const transfer::UriReference reference = transfer::UriReference::Split(text);
    if (reference.Text() != text) {
        std::abort();
    }
    static const transfer::UriReference base =
        transfer::UriReference::Split("https://host:8443/a/b/c;p?q#f");
    static_cast<void>(reference.ResolvedAgainst(base).Text());
    static_cast<void>(reference.ResolvedAgainst(reference).Text());
    return 0;
}

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace transfer {

// A URI or relative reference split into its five components (RFC 3986 section 3), and
// a reference resolved against a base URI (section 5.2). An absent component differs
// from an empty one: "http://h/p?" has an empty query, "http://h/p" none.
class UriReference {
public:
    // Splits any text, as the regular expression of RFC 3986 appendix B does.
    static UriReference Split(const std::string& text);

    // The target URI of this reference seen from `base`, which should have a scheme.
    UriReference ResolvedAgainst(const UriReference& base) const;
    // The components joined again (section 5.3).
    std::string Text() const;

    std::optional<std::string> Scheme;
    std::optional<std::string> Authority;
    std::string Path;
    std::optional<std::string> Query;
    std::optional<std::string> Fragment;

private:
    // Section 5.2.3: the reference's path appended to the base's path without its last
    // segment.
    std::string MergedWith(const UriReference& base) const;
    // Section 5.2.4: the path with its "." and ".." segments applied.
    static std::string WithoutDotSegments(std::string path);
};

}  // namespace transfer

// SPDX-License-Identifier: MIT
// Relative references resolved against a base: the examples of RFC 3986 section 5.4.
#include <gtest/gtest.h>

#include "transfer/UriReference.h"

namespace {

using transfer::UriReference;

// Resolves references against a base and compares the recomposed text, then checks the splitting
// on its own. A reference passes through `Split`, `ResolvedAgainst` and `Text`, so a table row
// fails if any of the three goes wrong. The last test reads the components directly, because an
// absent component and an empty one are different things.
struct ResolveCase {
    const char* reference;
    const char* target;
};

TEST(UriReference, ResolvesAgainstABase) {
    // The last segment `d;p` gives way to the reference's path, which leaves /b/c/ to merge with:
    // "../g" becomes /b/c/../g and then /b/g. Surplus ".." segments stop at the root, so
    // "../../../g" is still /g.
    const UriReference base = UriReference::Split("http://a/b/c/d;p?q");
    const ResolveCase cases[] = {
        // Normal examples (section 5.4.1).
        {"g:h", "g:h"},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"},
        {"g?y#s", "http://a/b/c/g?y#s"},
        {";x", "http://a/b/c/;x"},
        {"g;x", "http://a/b/c/g;x"},
        {"g;x?y#s", "http://a/b/c/g;x?y#s"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../", "http://a/"},
        {"../../g", "http://a/g"},
        // Abnormal examples (section 5.4.2).
        {"../../../g", "http://a/g"},
        {"../../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {".g", "http://a/b/c/.g"},
        {"g..", "http://a/b/c/g.."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g?y/../x", "http://a/b/c/g?y/../x"},
        {"g#s/./x", "http://a/b/c/g#s/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
        {"http:g", "http:g"},
    };
    // EXPECT lets the remaining rows run after a failure, and the streamed reference tells which
    // row it was.
    for (const auto& c : cases) {
        EXPECT_EQ(UriReference::Split(c.reference).ResolvedAgainst(base).Text(), c.target)
            << c.reference;
    }
}

// A base with an authority and no path gains the "/" the reference's path is put under.
TEST(UriReference, ResolvesUnderAnAuthorityWithoutPath) {
    EXPECT_EQ(UriReference::Split("g").ResolvedAgainst(UriReference::Split("http://a")).Text(),
              "http://a/g");
}

TEST(UriReference, SplitKeepsAbsentAndEmptyComponentsApart) {
    // The colons inside the brackets belong to the host. The bare "?" and "#" give components that
    // are present but empty: comparing with "" would fail on an optional without a value.
    const UriReference empty = UriReference::Split("https://[::1]:8443?#");
    EXPECT_EQ(empty.Scheme, "https");
    EXPECT_EQ(empty.Authority, "[::1]:8443");
    EXPECT_EQ(empty.Path, "");
    EXPECT_EQ(empty.Query, "");
    EXPECT_EQ(empty.Fragment, "");
    // The colon comes after a slash, so "a/b" cannot be a scheme and the whole string is path.
    const UriReference absent = UriReference::Split("a/b:c");
    EXPECT_FALSE(absent.Scheme.has_value());
    EXPECT_FALSE(absent.Authority.has_value());
    EXPECT_EQ(absent.Path, "a/b:c");
    EXPECT_FALSE(absent.Query.has_value());
    EXPECT_FALSE(absent.Fragment.has_value());
}

}  // namespace

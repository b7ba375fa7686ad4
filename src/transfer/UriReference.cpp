// SPDX-License-Identifier: MIT
#include "transfer/UriReference.h"

#include <algorithm>

namespace transfer {

namespace {

// Takes a URI text apart, joins it again and works out what a relative reference means seen from a
// base. Split moves one offset from left to right, so each component starts where the one before
// it ended. ResolvedAgainst fills a new target from two split values and changes neither, with
// MergedWith and WithoutDotSegments preparing the path. Text writes a delimiter wherever an
// optional is set, even to "", which keeps an empty query apart from none.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Takes the last segment and its leading "/" off the end of `output`.
void DropLastSegment(std::string& output) {
    auto slash = output.rfind('/');
    output.erase(slash == std::string::npos ? 0 : slash);
}

}  // namespace

UriReference UriReference::Split(const std::string& text) {
    UriReference reference;
    auto end = text.find_first_of("/?#");
    auto colon = text.find(':');
    std::size_t at = 0;
    // A colon ends a scheme only before the first "/", "?" or "#": "a/b:c" has none. Without such
    // a delimiter `end` is npos, which is above every position.
    if (colon != std::string::npos && colon > 0 && colon < end) {
        reference.Scheme = text.substr(0, colon);
        at = colon + 1;
    }
    if (text.compare(at, 2, "//") == 0) {
        auto authorityEnd = text.find_first_of("/?#", at + 2);
        reference.Authority = text.substr(at + 2, authorityEnd - (at + 2));
        at = authorityEnd == std::string::npos ? text.size() : authorityEnd;
    }
    auto pathEnd = std::min(text.find_first_of("?#", at), text.size());
    reference.Path = text.substr(at, pathEnd - at);
    at = pathEnd;
    auto hash = text.find('#', at);
    // A "?" behind the "#" belongs to the fragment, since the path then ended at the "#".
    if (at < text.size() && text[at] == '?') {
        reference.Query = text.substr(at + 1, std::min(hash, text.size()) - (at + 1));
    }
    if (hash != std::string::npos) {
        reference.Fragment = text.substr(hash + 1);
    }
    return reference;
}

UriReference UriReference::ResolvedAgainst(const UriReference& base) const {
    UriReference target;
    target.Fragment = Fragment;
    if (Scheme || Authority) {
        target.Scheme = Scheme ? Scheme : base.Scheme;
        target.Authority = Authority;
        target.Path = WithoutDotSegments(Path);
        target.Query = Query;
        return target;
    }
    target.Scheme = base.Scheme;
    target.Authority = base.Authority;
    if (Path.empty()) {
        target.Path = base.Path;
        target.Query = Query ? Query : base.Query;
        return target;
    }
    target.Path = WithoutDotSegments(Path.front() == '/' ? Path : MergedWith(base));
    target.Query = Query;
    return target;
}

std::string UriReference::Text() const {
    std::string text;
    if (Scheme) {
        text += *Scheme + ":";
    }
    if (Authority) {
        text += "//" + *Authority;
    }
    text += Path;
    if (Query) {
        text += "?" + *Query;
    }
    if (Fragment) {
        text += "#" + *Fragment;
    }
    return text;
}

std::string UriReference::MergedWith(const UriReference& base) const {
    if (base.Authority && base.Path.empty()) {
        return "/" + Path;
    }
    auto slash = base.Path.rfind('/');
    return (slash == std::string::npos ? "" : base.Path.substr(0, slash + 1)) + Path;
}

std::string UriReference::WithoutDotSegments(std::string path) {
    std::string output;
    while (!path.empty()) {
        if (StartsWith(path, "../") || StartsWith(path, "./")) {
            path.erase(0, path.find('/') + 1);
        } else if (StartsWith(path, "/./") || path == "/.") {
            // Here "/./x" becomes "/x", but "/." becomes empty and needs its "/" put back.
            path.replace(0, 2, "");
            path.insert(0, path.empty() || path.front() != '/' ? "/" : "");
        } else if (StartsWith(path, "/../") || path == "/..") {
            path.replace(0, 3, "");
            path.insert(0, path.empty() || path.front() != '/' ? "/" : "");
            DropLastSegment(output);
        } else if (path == "." || path == "..") {
            path.clear();
        } else {
            // Searching from 1 keeps the leading "/" with its segment. "/a/b/../c" builds "/a",
            // "/a/b", drops back to "/a" and ends as "/a/c".
            auto next = path.find('/', 1);
            output += path.substr(0, next);
            path.erase(0, next == std::string::npos ? path.size() : next);
        }
    }
    return output;
}

}  // namespace transfer

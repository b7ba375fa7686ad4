// SPDX-License-Identifier: MIT
// When a TLS client built with its own OpenSSL loads a distribution's trust bundle besides
// OpenSSL's default places, and which one.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "transfer/TrustStore.h"

namespace {

using Environment = std::map<std::string, std::string>;

// Checks which trust bundle `ExtraBundle` picks, with the environment and the file system replaced
// by a map and a set so that no result depends on the machine. Each BundleCase goes through
// TrustBundleTest, whose two lambdas answer the lookups from that case. The result is empty when
// no place holds a certificate, when a default place holds one, or when SSL_CERT_FILE or
// SSL_CERT_DIR is set. Otherwise the order counts: Debian's bundle wins over Fedora's, and
// Fedora's over the extracted one.
struct BundleCase {
    const char* name;
    Environment environment;
    // The paths that hold a certificate.
    std::set<std::string> holding;
    // The bundle chosen, "" for none.
    const char* bundle;
};

const char* const kDefaultFile = "/usr/lib/ssl/cert.pem";
const char* const kDefaultFolder = "/usr/lib/ssl/certs";
const char* const kDebian = "/etc/ssl/certs/ca-certificates.crt";
const char* const kFedora = "/etc/pki/tls/certs/ca-bundle.crt";
const char* const kSuse = "/etc/ssl/ca-bundle.pem";
const char* const kExtracted = "/etc/pki/ca-trust/extracted/pem/tls-ca-bundle.pem";

class TrustBundleTest : public testing::TestWithParam<BundleCase> {};

TEST_P(TrustBundleTest, IsChosenOnlyWhenTheDefaultsHoldNone) {
    const BundleCase& test = GetParam();
    std::string bundle = transfer::TrustStore::ExtraBundle(
        [&test](const char* name) {
            // An unset variable has to come back as nullptr, as with getenv. The pointer to a set
            // one stays valid because the map lives in the test parameter.
            auto found = test.environment.find(name);
            return found == test.environment.end() ? nullptr : found->second.c_str();
        },
        kDefaultFile, kDefaultFolder,
        [&test](const std::string& path) { return test.holding.count(path) > 0; });
    EXPECT_EQ(bundle, test.bundle);
}

// The last two rows leave the path named by the variable out of `holding`, so the variable alone
// is enough to keep kFedora from being chosen.
INSTANTIATE_TEST_SUITE_P(
    Places, TrustBundleTest,
    testing::Values(BundleCase{"NothingAnywhere", {}, {}, ""},
                    BundleCase{"DefaultFolderHolds", {}, {kDefaultFolder, kFedora}, ""},
                    BundleCase{"DefaultFileHolds", {}, {kDefaultFile, kFedora}, ""},
                    BundleCase{"DebianBundle", {}, {kDebian, kFedora}, kDebian},
                    BundleCase{"FedoraBundle", {}, {kFedora, kExtracted}, kFedora},
                    BundleCase{"SuseBundle", {}, {kSuse}, kSuse},
                    BundleCase{"ExtractedBundle", {}, {kExtracted}, kExtracted},
                    BundleCase{"CertFileSet", {{"SSL_CERT_FILE", "/tmp/ca.pem"}}, {kFedora}, ""},
                    BundleCase{"CertDirSet", {{"SSL_CERT_DIR", "/tmp/certs"}}, {kFedora}, ""}),
    [](const testing::TestParamInfo<BundleCase>& info) { return std::string(info.param.name); });

TEST(TrustStoreTest, KnowsTheCommonBundlesDebiansFirst) {
    const auto& bundles = transfer::TrustStore::KnownBundles();
    // ASSERT rather than EXPECT, so that `front()` is not reached on an empty list.
    ASSERT_EQ(bundles.size(), 4u);
    EXPECT_EQ(bundles.front(), kDebian);
}

}  // namespace

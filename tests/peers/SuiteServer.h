// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

// A fixture with one server of a kind for its whole test suite: started before the
// suite's first test and stopped after its last; every test first checks that it runs.
// A suite adds its files in its own SetUpTestSuite, after calling this one.
template <typename Server, typename Fixture = ::testing::Test>
class SuiteServer : public Fixture {
protected:
    static void SetUpTestSuite() { server = new Server(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        Fixture::SetUp();
        ASSERT_TRUE(server->Running());
    }

    static inline Server* server = nullptr;
};

// SPDX-License-Identifier: MIT
// Connecting to a host that never answers.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "peers/SilentListener.h"
#include "transfer/HttpClient.h"

namespace {

// The listener's full accept queue leaves a connection attempt pending, so ConnectHost can end
// only through its own wait or a cancel.
class ConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(listener.Full()) << "the accept queue could not be filled";
        http.Host = "127.0.0.1:" + std::to_string(listener.Port());
    }

    SilentListener listener;
    transfer::HttpClient http;
};

TEST_F(ConnectTest, GivesUpAfterTheWait) {
    http.TimeoutSeconds = 1;

    EXPECT_EQ(http.ConnectHost(80), -1);

    EXPECT_EQ(http.Error().Message, "Error while connecting to the socket.");
    EXPECT_EQ(http.Error().Kind, transfer::TransferError::NetworkError);
    EXPECT_EQ(http.Error().Code, ETIMEDOUT);
    EXPECT_FALSE(http.ControlSocket.IsOpen());
}

TEST_F(ConnectTest, StopsEarlyWhenCancelled) {
    // The pause lets ConnectHost reach its wait before Cancel comes from the other thread.
    std::thread canceller([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        http.Cancel();
    });

    EXPECT_EQ(http.ConnectHost(80), -1);
    // A std::thread destroyed while still joinable ends the program.
    canceller.join();

    EXPECT_EQ(http.Error().Message, "Error while connecting to the socket.");
    // The message equals that of the timeout; the code tells the two apart.
    EXPECT_EQ(http.Error().Code, ECANCELED);
}

}  // namespace

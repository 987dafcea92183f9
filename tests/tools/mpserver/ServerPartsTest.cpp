// The server's parts on their own: the seat map, the limits per sender
// and the log held to a rate.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "SeatMap.h"
#include "SenderLimits.h"
#include "ServerLog.h"
#include "engine/core/Log.h"
#include "net/transport/IPAddress.h"

namespace {

unsigned Host(const char* dotted) {
    IPAddress address;
    address.Set(dotted, 0);
    return address.host;
}

// Log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const engine::LogLine& line) { lines.push_back(line.text); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    std::vector<std::string> lines;
};

std::string WriteFile(const std::string& text) {
    char path[] = "/tmp/seatmapXXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    std::ofstream(path) << text;
    return path;
}

TEST(SeatMapTest, SeatsFromTheFileAndTheFlight) {
    const std::string path = WriteFile("# cabin of TP 101\nflight TP101\n10.0.3.14 12C\n10.0.3.15   12D  # aisle\n\n");
    SeatMap map;
    std::string error;
    ASSERT_TRUE(map.Load(path, &error)) << error;
    EXPECT_EQ(map.Flight(), "TP101");
    EXPECT_EQ(map.Seats(), 2);
    EXPECT_EQ(map.Assign(Host("10.0.3.15")), "12D");
    EXPECT_EQ(map.Assign(Host("10.0.3.14")), "12C");
    EXPECT_EQ(map.Assign(Host("10.0.3.99")), "");  // not in the cabin
    std::remove(path.c_str());
}

TEST(SeatMapTest, AFaultyMapIsRefusedWithItsLine) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"10.0.3.14\n", ":1: expected"},
        {"flight\n", ":1: expected"},
        {"10.0.3.14 12C extra\n", ":1: expected"},
        {"\nten.0.3.14 12C\n", ":2: 'ten.0.3.14' is not"},
        {"10.0.3.14 12C\n10.0.3.14 12D\n", ":2: address or seat given twice"},
        {"10.0.3.14 12C\n10.0.3.15 12C\n", ":2: address or seat given twice"},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile(c.text);
        SeatMap map;
        std::string error;
        EXPECT_FALSE(map.Load(path, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_FALSE(map.IsLoaded());
        std::remove(path.c_str());
    }
    SeatMap map;
    std::string error;
    EXPECT_FALSE(map.Load("/nonexistent/seats.txt", &error));
}

TEST(SeatMapTest, WithoutAMapSeatsGoInOrderAndComeBack) {
    SeatMap map;
    std::vector<std::string> seats;
    for (int i = 0; i < 8; ++i) seats.push_back(map.Assign(Host("127.0.0.2")));
    EXPECT_EQ(seats, (std::vector<std::string>{"1A", "1B", "1C", "1D", "1E", "1F", "2A", "2B"}));
    map.Release("1C");
    EXPECT_EQ(map.Assign(Host("127.0.0.9")), "1C");
    EXPECT_EQ(map.Assign(Host("127.0.0.9")), "2C");
}

TEST(SenderLimitsTest, BurstsThenTheRateAndOneLinePerSpell) {
    LogCapture log;
    ServerLog serverLog(100);
    const int perSecond[SenderLimits::kKinds] = {1, 5, 100};
    SenderLimits limits(perSecond, 16);
    const unsigned a = Host("10.0.0.1"), b = Host("10.0.0.2");
    // Chat: a burst of twice the rate, then nothing until tokens come back.
    int allowed = 0;
    for (int i = 0; i < 50; ++i) allowed += limits.Allow(a, SenderLimits::kChatLine, 1000, serverLog);
    EXPECT_EQ(allowed, 10);
    EXPECT_EQ(limits.Refused(SenderLimits::kChatLine), 40);
    EXPECT_EQ(log.lines.size(), 1u) << "one line for the spell";
    // Another host and another kind are not held back.
    EXPECT_TRUE(limits.Allow(b, SenderLimits::kChatLine, 1000, serverLog));
    EXPECT_TRUE(limits.Allow(a, SenderLimits::kPacket, 1000, serverLog));
    // 200 ms give one line back; a new spell is told again.
    EXPECT_TRUE(limits.Allow(a, SenderLimits::kChatLine, 1200, serverLog));
    EXPECT_FALSE(limits.Allow(a, SenderLimits::kChatLine, 1200, serverLog));
    EXPECT_EQ(log.lines.size(), 2u);
    // Registrations: at least four at once.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(limits.Allow(b, SenderLimits::kRegistration, 1000, serverLog));
    EXPECT_FALSE(limits.Allow(b, SenderLimits::kRegistration, 1000, serverLog));
}

TEST(SenderLimitsTest, TheTableOfSendersIsBounded) {
    ServerLog serverLog(100);
    const int perSecond[SenderLimits::kKinds] = {1, 5, 100};
    SenderLimits limits(perSecond, 4);
    for (int i = 1; i <= 4; ++i) {
        const std::string host = "10.0.1." + std::to_string(i);
        EXPECT_TRUE(limits.Allow(Host(host.c_str()), SenderLimits::kPacket, 0, serverLog));
    }
    // Full of senders that have just sent: a fifth is refused.
    EXPECT_FALSE(limits.Allow(Host("10.0.1.5"), SenderLimits::kPacket, 0, serverLog));
    EXPECT_EQ(limits.Senders(), 4);
    // Once they have been quiet long enough, their places are free again.
    EXPECT_TRUE(limits.Allow(Host("10.0.1.5"), SenderLimits::kPacket, 60000, serverLog));
    EXPECT_LE(limits.Senders(), 4);
}

TEST(ServerLogTest, HeldToARateWithTheLinesLeftOutCounted) {
    LogCapture log;
    ServerLog serverLog(5);
    for (int i = 0; i < 50; ++i) serverLog.Print(engine::LogPriority::Warn, "line %d", i);
    ASSERT_EQ(log.lines.size(), 5u);
    EXPECT_EQ(log.lines.front(), "line 0");
    EXPECT_EQ(serverLog.Suppressed(), 45);
    // The next second's first line comes after the count of those left out.
    std::this_thread::sleep_for(std::chrono::milliseconds(1010));
    serverLog.Print(engine::LogPriority::Warn, "later");
    ASSERT_EQ(log.lines.size(), 7u);
    EXPECT_EQ(log.lines[5], "(45 log lines left out)");
    EXPECT_EQ(log.lines[6], "later");
}

}  // namespace

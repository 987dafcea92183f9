#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "net/transport/CAppPorts.h"
#include "net/transport/CBitStream.h"
#include "net/transport/CVersion.h"
#include "net/transport/IPAddress.h"
#include "net/transport/StringCompare.h"

namespace {

using Bytes = std::vector<unsigned char>;

// What a value packed into a fresh stream looks like on the wire.
template <typename T>
Bytes Packed(const T& value) {
    CBitStream stream;
    EXPECT_TRUE(value.PackThis(&stream));
    Bytes bytes(stream.GetBytePosition());
    stream.SetMaxReadBytePosition(stream.GetBytePosition());
    stream.SetBytePosition(0);
    stream.Read(static_cast<unsigned>(bytes.size()), bytes.data());
    return bytes;
}

// Packs behind a flag, so that the value lies off any byte boundary, then
// reads it back.
template <typename T>
T RoundTrip(const T& value) {
    CBitStream stream;
    stream.WriteFlag(true);
    value.PackThis(&stream);
    stream.SetMaxBitSizes(stream.GetBitPosition(), stream.GetMaxWriteBits());
    stream.SetBytePosition(0);
    stream.ReadFlag();
    T read;
    EXPECT_TRUE(read.UnpackThis(&stream));
    EXPECT_EQ(stream.GetReadBitsLeft(), 0u);
    return read;
}

// Unpacking from one byte too few fails, and leaves the value blank.
template <typename T>
void ExpectTruncatedFails(const T& value, const T& blank) {
    Bytes bytes = Packed(value);
    ASSERT_FALSE(bytes.empty());
    CBitStream stream(bytes.data(), static_cast<unsigned>(bytes.size() - 1));
    T read = value;
    EXPECT_FALSE(read.UnpackThis(&stream));
    EXPECT_TRUE(stream.IsError());
    EXPECT_EQ(read, blank);
}

class NetValueTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const engine::LogLine& line) { mLog.push_back(line.text); });
    }
    void TearDown() override { engine::setLogSink({}); }
    std::vector<std::string> mLog;
};

IPAddress Address(const char* text, unsigned short port) {
    IPAddress address;
    EXPECT_TRUE(address.Set(text, port));
    return address;
}

TEST_F(NetValueTypesTest, AddressKeepsNetworkOrderInTextAndOnTheWire) {
    const IPAddress address = Address("10.0.0.7", 5000);
    EXPECT_STREQ(address.GetString(), "[10.0.0.7,5000]");
    EXPECT_EQ(Packed(address), (Bytes{0x0A, 0x00, 0x00, 0x07, 0x13, 0x88}));
    const unsigned char* host = reinterpret_cast<const unsigned char*>(&address.host);
    EXPECT_EQ(host[0], 10);
    EXPECT_EQ(host[3], 7);

    EXPECT_STREQ(Address("255.255.255.255", 65535).GetString(), "[255.255.255.255,65535]");
    EXPECT_STREQ(IPAddress().GetString(), "[0.0.0.0,0]");
    EXPECT_EQ(RoundTrip(Address("192.168.1.200", 1)), Address("192.168.1.200", 1));
    ExpectTruncatedFails(address, IPAddress());
}

TEST_F(NetValueTypesTest, AddressRefusesAnythingButDottedDecimal) {
    for (const char* text : {"10.0.0", "abc", "", "256.0.0.1", "1.2.3.4.5", "10.0.0.7 ", "localhost", "0x0a.0.0.7"}) {
        SCOPED_TRACE(text);
        IPAddress address = Address("1.2.3.4", 9);
        mLog.clear();
        EXPECT_FALSE(address.Set(text, 5000));
        EXPECT_EQ(address, Address("1.2.3.4", 9));
        ASSERT_EQ(mLog.size(), 1u);
        EXPECT_EQ(mLog[0], std::string("Ip Not proper ") + text);
    }
    IPAddress address;
    EXPECT_FALSE(address.Set(nullptr, 5000));
    EXPECT_EQ(address, IPAddress());
}

TEST_F(NetValueTypesTest, AddressesEqualOnlyInHostAndPort) {
    EXPECT_EQ(Address("10.0.0.7", 5000), Address("10.0.0.7", 5000));
    EXPECT_NE(Address("10.0.0.7", 5000), Address("10.0.0.7", 5001));
    EXPECT_NE(Address("10.0.0.7", 5000), Address("10.0.0.8", 5000));
}

TEST_F(NetValueTypesTest, TextBuffersAreSharedWithinAThreadOnly) {
    const IPAddress first = Address("10.0.0.7", 5000);
    const IPAddress second = Address("10.0.0.8", 6000);
    const char* a = first.GetString();
    const char* b = second.GetString();
    EXPECT_EQ(a, b);
    EXPECT_STREQ(a, "[10.0.0.8,6000]");

    CVersion one(1, 2, 3), two(4, 5, 6);
    EXPECT_EQ(one.GetString(), two.GetString());

    // The transport's threads log addresses too: each has its own text.
    std::string fromThread;
    std::thread other([&] {
        for (int i = 0; i < 1000; ++i) fromThread = second.GetString();
    });
    for (int i = 0; i < 1000; ++i) ASSERT_STREQ(first.GetString(), "[10.0.0.7,5000]");
    other.join();
    EXPECT_EQ(fromThread, "[10.0.0.8,6000]");
}

TEST_F(NetValueTypesTest, PortRangeTestsNetworkOrderPortsInclusively) {
    CAppPorts ports;
    EXPECT_STREQ(ports.GetString(), "[0,0]");
    ports.SetPorts(5000, 5010);
    EXPECT_STREQ(ports.GetString(), "[5000,5010]");
    struct Case {
        unsigned short port;
        bool inRange;
    } cases[] = {{4999, false}, {5000, true}, {5005, true}, {5010, true}, {5011, false}};
    for (const Case& c : cases) EXPECT_EQ(ports.IsPortInRange(Address("1.1.1.1", c.port).port), c.inRange) << c.port;

    EXPECT_EQ(Packed(ports), (Bytes{0x88, 0x13, 0x92, 0x13}));
    const CAppPorts read = RoundTrip(ports);
    EXPECT_EQ(read.GetLow(), 5000);
    EXPECT_EQ(read.GetHigh(), 5010);

    Bytes bytes = Packed(ports);
    CBitStream cut(bytes.data(), 3);
    CAppPorts half = ports;
    EXPECT_FALSE(half.UnpackThis(&cut));
    EXPECT_EQ(half.GetLow(), 0);
    EXPECT_EQ(half.GetHigh(), 0);
}

TEST_F(NetValueTypesTest, VersionsCompareInWholeOrByMajorAndMinor) {
    const CVersion a(1, 1, 0), b(1, 1, 1);
    EXPECT_TRUE(a.IsMajorMinorEqual(b));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(CVersion(1, 2, 1).IsMajorMinorEqual(b));
    EXPECT_FALSE(CVersion(2, 1, 1).IsMajorMinorEqual(b));
    EXPECT_TRUE(CVersion(1, 1, 1) == b);

    CVersion copy(9, 9, 9);
    copy.SetVersion(nullptr);
    EXPECT_EQ(copy, CVersion(9, 9, 9));
    copy.SetVersion(&a);
    EXPECT_EQ(copy, a);

    EXPECT_STREQ(GetNetCoreVersion()->GetString(), "v1.1.1");
    EXPECT_STREQ(CVersion(255, 0, 255).GetString(), "v255.0.255");
    EXPECT_STREQ(CVersion().GetString(), "v0.0.0");
    EXPECT_EQ(Packed(CVersion(1, 2, 3)), (Bytes{1, 2, 3}));
    EXPECT_EQ(RoundTrip(CVersion(7, 8, 9)), CVersion(7, 8, 9));
    ExpectTruncatedFails(CVersion(7, 8, 9), CVersion());
}

TEST(StringCompareIgnoreCaseTest, ComparesLowerCasedWithNullsAtTheEnd) {
    struct Case {
        const char* first;
        const char* second;
        int sign;
    } cases[] = {
        {"Abc", "aBD", -1}, {"abc", "ABC", 0},     {"b", "A", 1},     {"ab", "abc", -1},  {"abc", "ab", 1},
        {"", "", 0},        {nullptr, nullptr, 0}, {nullptr, "a", 1}, {"a", nullptr, -1}, {"[", "a", -1},
    };
    for (const Case& c : cases) {
        const int result = StringCompareIgnoreCase(c.first, c.second);
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << (c.first ? c.first : "null") << " vs " << (c.second ? c.second : "null");
    }
    EXPECT_EQ(StringCompareIgnoreCase("Abc", "aBD"), 'c' - 'd');
}

}  // namespace

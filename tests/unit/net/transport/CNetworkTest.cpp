#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "net/transport/CNetwork.h"
#include "net/transport/SDLNet.h"
#include "net/transport/SDLTicks.h"

namespace {

// Loopback only, and no fixed ports: every port comes from the system or
// from a search next to one it handed out.
int BindUdp(unsigned short port) {
    const int sock = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (sock < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Bound on all interfaces, so the port also counts as taken for a socket that wants it on
    // loopback alone.
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    if (::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

unsigned short BoundPort(int sock) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size);
    // The port is stored in network byte order. Since the address starts zeroed, a failed lookup
    // yields 0.
    return ntohs(address.sin_port);
}

// Sockets holding `count` consecutive ports; the first port is `first`.
class HeldPorts {
public:
    // Takes a port from the system and then tries to bind the ones right after it. It ends with
    // either all of `count` sockets or none, so callers must check Held() before using `first`.
    explicit HeldPorts(int count) {
        for (int attempt = 0; attempt < 100 && mSockets.empty(); ++attempt) {
            const int base = BindUdp(0);
            if (base < 0) continue;
            mSockets.push_back(base);
            first = BoundPort(base);
            // The size check ends the loop at the first gap. With a count of 3, if port first + 1
            // is taken, the size is still 1 when i reaches 2.
            for (int i = 1; i < count && mSockets.size() == static_cast<size_t>(i); ++i) {
                // A base close to the top has no neighbours: after 65535 would come 65536, which
                // would wrap to 0 in the cast and bind some unrelated port.
                const int next = first + i <= 65535 ? BindUdp(static_cast<unsigned short>(first + i)) : -1;
                if (next >= 0) mSockets.push_back(next);
            }
            // Drops an incomplete run. That empties the list, which is also what lets the outer
            // loop make another attempt.
            if (mSockets.size() != static_cast<size_t>(count)) ReleaseAll();
        }
    }
    ~HeldPorts() { ReleaseAll(); }
    bool Held() const { return !mSockets.empty(); }
    // Frees the highest port of the run; `first` keeps its value. At least one socket must be
    // held.
    void ReleaseLast() {
        ::close(mSockets.back());
        mSockets.pop_back();
    }

    unsigned short first = 0;

private:
    void ReleaseAll() {
        for (int sock : mSockets) ::close(sock);
        mSockets.clear();
    }
    std::vector<int> mSockets;
};

class CNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const engine::LogLine& line) { mLog.push_back(line.text); });
    }
    // The sink holds a pointer to this fixture, so it has to go before the fixture does, or later
    // log lines would be written into a destroyed object.
    void TearDown() override { engine::setLogSink({}); }

    // Counts lines equal to the whole text, so a trailing newline in the logged message matters.
    int LogCount(const std::string& text) const {
        int count = 0;
        for (const std::string& line : mLog) count += line == text;
        return count;
    }

    // A socket layer on a port the system picked, waiting `timeout` us.
    bool Start(CNetwork& network, CNetSetting& setting, unsigned timeout) {
        HeldPorts free(1);
        if (!free.Held()) return false;
        const unsigned short port = free.first;
        // The port must be free again before Init can bind it; holding it until now only served to
        // find it.
        free.ReleaseLast();
        setting.mPorts.SetPorts(port, port);
        setting.mSelectTimeOut = timeout;
        return network.Init(setting);
    }

    static IPAddress Loopback(unsigned short port) {
        IPAddress address;
        address.Set("127.0.0.1", port);
        return address;
    }

    std::vector<std::string> mLog;
};

constexpr unsigned kLongWait = 2000000;  // us; only ever waited out when a test fails

TEST_F(CNetworkTest, BindsTheFirstFreePortOfTheRange) {
    HeldPorts held(2);
    ASSERT_TRUE(held.Held());
    // Leaves the range with its first port taken and its second free. Init must log one failed
    // bind and then settle on first + 1.
    held.ReleaseLast();

    CNetSetting setting;
    setting.mPorts.SetPorts(held.first, static_cast<unsigned short>(held.first + 1));
    IPAddress server = Loopback(7);
    setting.mServerAddress = server;
    CNetwork network;
    ASSERT_TRUE(network.Init(setting));
    EXPECT_EQ(setting.mPort, held.first + 1);
    EXPECT_EQ(BoundPort(network.GetSocket()), held.first + 1);
    EXPECT_EQ(network.GetServerAddress(), server);
    EXPECT_EQ(LogCount("bind: FAIL..Exiting.. "), 1);
}

TEST_F(CNetworkTest, FailsWhenEveryPortIsTakenAfterTryingEachOnce) {
    HeldPorts held(3);
    ASSERT_TRUE(held.Held());
    CNetSetting setting;
    setting.mPorts.SetPorts(held.first, static_cast<unsigned short>(held.first + 2));
    // A leftover value, to show that a failed start resets the port to 0 and does not keep what
    // was there.
    setting.mPort = 1234;
    CNetwork network;
    EXPECT_FALSE(network.Init(setting));
    EXPECT_EQ(setting.mPort, 0);
    EXPECT_EQ(network.GetSocket(), -1);
    EXPECT_EQ(LogCount("bind: FAIL..Exiting.. "), 3);
    EXPECT_EQ(LogCount("Invalid port given to listen to\n"), 1);
}

TEST_F(CNetworkTest, ARangeStartingAtZeroFindsNoPortAndKeepsNoSocket) {
    CNetSetting setting;
    CNetwork network;
    EXPECT_FALSE(network.Init(setting));
    EXPECT_EQ(network.GetSocket(), -1);
    EXPECT_EQ(LogCount("Invalid port given to listen to\n"), 1);

    setting.mPorts.SetPorts(20, 10);  // backwards: nothing to try
    EXPECT_FALSE(network.Init(setting));
}

TEST_F(CNetworkTest, DatagramsTravelOverLoopbackWithTheirSender) {
    CNetSetting settingA, settingB;
    CNetwork a, b;
    ASSERT_TRUE(Start(a, settingA, kLongWait));
    ASSERT_TRUE(Start(b, settingB, kLongWait));
    EXPECT_EQ(settingA.mServerAddress.host, 0u);
    EXPECT_EQ(a.GetServerAddress(), IPAddress());

    const IPAddress toB = Loopback(settingB.mPort);
    // Six bytes, as the terminating zero travels too; that is what allows the string comparison on
    // the receiving side.
    a.Send("hello", 6, &toB);
    // Filled with a non-zero byte so that clearing the rest of the buffer can be told from leaving
    // it alone.
    std::vector<unsigned char> buffer(CNetwork::kReceiveBytes, 0xEE);
    IPAddress from;
    ASSERT_EQ(b.Listen(buffer.data(), &from), 6);
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data()), "hello");
    EXPECT_EQ(from, Loopback(settingA.mPort));
    // The rest of the buffer is cleared, not left from before.
    for (size_t i = 6; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0) << i;

    // The answer goes back to the address the datagram came from; the
    // sender may be left out.
    b.Send("x", 1, &from);
    EXPECT_EQ(a.Listen(buffer.data(), nullptr), 1);
    EXPECT_EQ(buffer[0], 'x');
    b.Send("", 0, &from);
    // An empty datagram yields 0, the same value as a timeout.
    EXPECT_EQ(a.Listen(buffer.data(), &from), 0);
}

// More datagrams than one system call takes, to two peers, one of them to
// a port nobody can be sent to: that one is logged and lost, the others
// all arrive, each peer's in order.
TEST_F(CNetworkTest, SeveralDatagramsGoOutTogetherAndAFailureLosesOnlyItsOwn) {
    CNetSetting settingA, settingB, settingC;
    CNetwork a, b, c;
    ASSERT_TRUE(Start(a, settingA, kLongWait));
    ASSERT_TRUE(Start(b, settingB, kLongWait));
    ASSERT_TRUE(Start(c, settingC, kLongWait));
    constexpr int kDatagrams = 21;
    constexpr int kLost = 7;
    std::vector<std::string> texts;
    std::vector<CNetwork::OutgoingDatagram> datagrams(kDatagrams);
    // The texts are completed before any pointer into them is taken: a growing vector moves its
    // strings, and a c_str() taken earlier could then dangle.
    for (int i = 0; i < kDatagrams; ++i) texts.push_back("datagram " + std::to_string(i));
    for (int i = 0; i < kDatagrams; ++i) {
        datagrams[i].data = texts[i].c_str();
        datagrams[i].length = static_cast<int>(texts[i].size() + 1);
        // Even numbers go to b and odd ones to c, except number 7, which is addressed to port 0.
        // That leaves 11 datagrams for b and 9 for c.
        datagrams[i].to = i == kLost ? Loopback(0) : Loopback(i % 2 ? settingC.mPort : settingB.mPort);
    }
    a.SendMany(datagrams.data(), kDatagrams);
    // Error 22 is EINVAL on Linux, the answer to a send to port 0. One line means that the failure
    // was reported once and for that datagram alone.
    EXPECT_EQ(LogCount("\nSENDTO ERROR..errno=22 :\n"), 1);

    std::vector<unsigned char> buffer(CNetwork::kReceiveBytes);
    for (int i = 0; i < kDatagrams; ++i) {
        if (i == kLost) continue;
        CNetwork& to = i % 2 ? c : b;
        // Each socket is read in sending order, so a swapped or missing datagram shows up as a
        // wrong length or text.
        ASSERT_EQ(to.Listen(buffer.data(), nullptr), datagrams[i].length) << i;
        EXPECT_EQ(reinterpret_cast<const char*>(buffer.data()), texts[i]);
    }
    // Nothing more: the lost one went nowhere.
    for (CNetwork* peer : {&b, &c}) EXPECT_EQ(peer->ListenFor(buffer.data(), nullptr, 20000), 0);
}

// One receive takes what is waiting up to the room it is given, in the
// order it came, each datagram with its own length, sender and cleared
// rest; the next receive takes what was left.
TEST_F(CNetworkTest, AReceiveTakesSeveralWaitingDatagramsInOrder) {
    CNetSetting settingA, settingB, settingC;
    CNetwork a, b, c;
    ASSERT_TRUE(Start(a, settingA, kLongWait));
    ASSERT_TRUE(Start(b, settingB, kLongWait));
    ASSERT_TRUE(Start(c, settingC, kLongWait));
    const IPAddress toB = Loopback(settingB.mPort);
    const std::vector<std::string> texts = {"one", "second", "3", "fourth one"};
    for (size_t i = 0; i < texts.size(); ++i)
        (i % 2 ? c : a).Send(texts[i].c_str(), static_cast<int>(texts[i].size()), &toB);

    std::vector<std::vector<unsigned char>> buffers(3, std::vector<unsigned char>(CNetwork::kReceiveBytes, 0xEE));
    CNetwork::IncomingDatagram slots[3];
    for (int i = 0; i < 3; ++i) slots[i].data = buffers[i].data();
    ASSERT_EQ(b.ListenForMany(slots, 3, kLongWait), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(slots[i].length, static_cast<int>(texts[i].size())) << i;
        EXPECT_EQ(std::string(buffers[i].begin(), buffers[i].begin() + slots[i].length), texts[i]);
        EXPECT_EQ(slots[i].from, Loopback(i % 2 ? settingC.mPort : settingA.mPort)) << i;
        EXPECT_TRUE(std::all_of(buffers[i].begin() + slots[i].length, buffers[i].end(), [](unsigned char byte) {
            return byte == 0;
        })) << i;
    }
    ASSERT_EQ(b.ListenForMany(slots, 3, kLongWait), 1);
    EXPECT_EQ(std::string(buffers[0].begin(), buffers[0].begin() + slots[0].length), texts[3]);
    EXPECT_EQ(slots[0].from, Loopback(settingC.mPort));
    EXPECT_EQ(b.ListenForMany(slots, 3, 20000), 0);
}

TEST_F(CNetworkTest, ALongDatagramIsCutToTheReceiveLimit) {
    CNetSetting settingA, settingB;
    CNetwork a, b;
    ASSERT_TRUE(Start(a, settingA, kLongWait));
    ASSERT_TRUE(Start(b, settingB, kLongWait));

    std::vector<unsigned char> datagram(5000);
    // A pattern in which neighbouring bytes differ, so data that arrived shifted would not compare
    // equal.
    for (size_t i = 0; i < datagram.size(); ++i) datagram[i] = static_cast<unsigned char>(i * 7);
    const IPAddress toB = Loopback(settingB.mPort);
    a.Send(datagram.data(), static_cast<int>(datagram.size()), &toB);

    // Guard bytes behind the limit stay untouched.
    std::vector<unsigned char> buffer(CNetwork::kReceiveBytes + 64, 0xEE);
    // The result is the number of bytes stored, not the 5000 that were sent; the tail is lost and
    // the caller gets no length for it.
    ASSERT_EQ(b.Listen(buffer.data(), nullptr), CNetwork::kReceiveBytes);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + CNetwork::kReceiveBytes, datagram.begin()));
    for (size_t i = CNetwork::kReceiveBytes; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xEE) << i;
}

TEST_F(CNetworkTest, ListenWithoutTrafficReturnsNothingAfterTheTimeout) {
    CNetSetting setting;
    CNetwork network;
    ASSERT_TRUE(Start(network, setting, 20000));
    std::vector<unsigned char> buffer(CNetwork::kReceiveBytes, 0xEE);
    IPAddress from = Loopback(9);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(network.Listen(buffer.data(), &from), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Without a datagram neither the buffer nor the sender is touched. The clearing seen in other
    // tests happens only after something was received.
    EXPECT_EQ(buffer[0], 0xEE);
    EXPECT_EQ(from, Loopback(9));
    // A null buffer is answered with 0, just like a wait without traffic.
    EXPECT_EQ(network.Listen(nullptr, &from), 0);
}

// The processing thread's wait: a datagram or a wake-up ends it, whichever
// comes first, and a wake-up given before the wait ends the next one.
TEST_F(CNetworkTest, AWaitEndsWithADatagramOrAWakeUp) {
    CNetSetting settingA, settingB;
    CNetwork a, b;
    ASSERT_TRUE(Start(a, settingA, kLongWait));
    ASSERT_TRUE(Start(b, settingB, kLongWait));
    std::vector<unsigned char> buffer(CNetwork::kReceiveBytes);
    constexpr long long kFiveSeconds = 5000000;
    const auto start = std::chrono::steady_clock::now();

    // Nobody is waiting yet, so this wake-up has to be remembered until the next wait, which then
    // ends at once with 0.
    a.Wake();
    EXPECT_EQ(a.ListenFor(buffer.data(), nullptr, kFiveSeconds), 0);
    std::thread waker([&a] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        a.Wake();
    });
    // The first wake-up was used up by the wait before, so this one has to be ended by the thread.
    EXPECT_EQ(a.ListenFor(buffer.data(), nullptr, kFiveSeconds), 0);
    waker.join();
    // Each of the two waits could last 5 s, so a single missed wake-up would already push the
    // total over the limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));

    const unsigned char hello[] = {1, 2, 3};
    const IPAddress toA = Loopback(settingA.mPort);
    b.Send(hello, 3, &toA);
    IPAddress from;
    EXPECT_EQ(a.ListenFor(buffer.data(), &from, -1), 3);
    EXPECT_EQ(from, Loopback(settingB.mPort));
    // Nothing waiting: a wait of 0 only looks.
    EXPECT_EQ(a.ListenFor(buffer.data(), &from, 0), 0);
}

TEST_F(CNetworkTest, BadArgumentsAndAClosedSocketSendAndReceiveNothing) {
    CNetSetting settingA, settingB;
    CNetwork a, b;
    ASSERT_TRUE(Start(a, settingA, kLongWait));
    // A short wait of 1 ms, because this socket is expected to find nothing and the timeout is
    // waited out.
    ASSERT_TRUE(Start(b, settingB, 1000));
    const IPAddress toB = Loopback(settingB.mPort);

    a.Send("lost", 5, nullptr);
    EXPECT_EQ(LogCount("Invalid address given to send data\n"), 1);
    // A negative length and null data must send nothing, which the empty receive below confirms
    // for all three calls.
    a.Send("lost", -1, &toB);
    a.Send(nullptr, 5, &toB);
    std::vector<unsigned char> buffer(CNetwork::kReceiveBytes);
    EXPECT_EQ(b.Listen(buffer.data(), nullptr), 0);

    a.Close();
    EXPECT_EQ(a.GetSocket(), -1);
    // Sending on a closed layer still reaches the system call, which reports a bad descriptor. The
    // error is logged, and the caller gets no other sign of it.
    a.Send("late", 5, &toB);
    EXPECT_EQ(LogCount("\nSENDTO ERROR..errno=" + std::to_string(EBADF) + " :\n"), 1);
    EXPECT_EQ(b.Listen(buffer.data(), nullptr), 0);
    b.Close();
    EXPECT_EQ(b.Listen(buffer.data(), nullptr), 0);
    // Closing twice has to be harmless.
    b.Close();
}

TEST_F(CNetworkTest, CreateSocketReportsEachOutcome) {
    const int sock = Create_Socket(0);
    ASSERT_GE(sock, 0);
    EXPECT_EQ(LogCount("udp bind success..sockid=" + std::to_string(sock) + "\n"), 1);
    // The parameter is a short, so a port above 32767 is passed as a negative number with the same
    // 16 bits: 40000 becomes -25536. The first socket is still open, so this bind must fail.
    EXPECT_LT(Create_Socket(static_cast<short>(BoundPort(sock))), 0);
    EXPECT_EQ(LogCount("bind: FAIL..Exiting.. "), 1);
    ::close(sock);
}

TEST(SDLTicksTest, CountsMillisecondsTruncatingTowardZero) {
    struct Case {
        long long startS, startUs, nowS, nowUs;
        unsigned ms;
    } cases[] = {
        {100, 0, 100, 0, 0},
        {100, 250000, 101, 750000, 1500},
        {100, 999500, 101, 400, 1},  // 1000 - 999.1
        {100, 400, 100, 1399, 0},    // 0.999 ms
        {100, 900000, 101, 100000, 200},
        {0, 0, 4294967, 296000, 0},  // 2^32 ms wraps to 0
    };
    for (const Case& c : cases) EXPECT_EQ(TicksBetween(c.startS, c.startUs, c.nowS, c.nowUs), c.ms);

    SDL_StartTicks();
    const unsigned first = SDL_GetTicks();
    EXPECT_LT(first, 1000u);
    EXPECT_GE(SDL_GetTicks(), first);
    EXPECT_GE(SDLNet_Init(), 0);
    SDLNet_Quit();
}

}  // namespace

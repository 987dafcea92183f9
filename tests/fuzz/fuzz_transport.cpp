// The transport's receive path over arbitrary datagrams, as from hostile
// peers. The first byte sets the scene (client or server, packets waiting
// for acknowledgement, a watched peer); then each datagram is a source byte,
// a 16-bit length and its bytes. Whatever arrives, nothing is read or
// written outside the buffers (address sanitizer), every step ends, the
// application sees only data, acknowledgements and registrations with
// payloads that fit a datagram, no reliable packet is delivered twice, and
// everything sent in answer is a well-formed datagram within the budget.
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "harness/TransportFakes.h"
#include "net/transport/CPingManager.h"

namespace {

using namespace transport_test;

constexpr int kMaxDatagrams = 64;

const IPAddress& Peer(unsigned choice) {
    static const IPAddress peers[] = {Address("10.0.0.1", 5000), Address("10.0.0.2", 5000), Address("10.0.0.1", 5001),
                                      Address("10.0.0.3", 4000)};
    return peers[choice % 4];
}

void CheckSent(Endpoint& end) {
    for (const Datagram& datagram : end.network.TakeSent()) {
        bool ok = false;
        ParseDatagram(datagram.bytes, &ok);
        FUZZ_CHECK(ok);
        FUZZ_CHECK(datagram.bytes.size() + 12 <= MaxDataSizeFor(end.setting.mPacketSize));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (fuzz::silenceLog(), true);
    (void)silenced;
    if (size == 0) return 0;
    const uint8_t scene = data[0];
    Endpoint end((scene & 1) ? Peer(0) : IPAddress());
    end.setting.mPingPacketTimeOut = 50;
    end.setting.mPingPacketRetry = 2;
    end.setting.mReliablePacketDelay = 20;
    FUZZ_CHECK(end.Start());
    if (scene & 2)
        for (int i = 0; i < 4; ++i) end.sender.SendPacket(PACKET_TYPE_RELIABLE, i % 2 == 0, nullptr, &Peer(i));
    if (scene & 4) end.receiver.GetPingManager()->Register(&Peer(scene >> 4));

    std::set<std::pair<unsigned long long, unsigned>> delivered;
    size_t at = 1;
    for (int count = 0; count < kMaxDatagrams && at + 3 <= size; ++count) {
        const uint8_t source = data[at];
        size_t length = data[at + 1] | (data[at + 2] << 8);
        at += 3;
        if (length > size - at) length = size - at;
        end.network.Receive(std::vector<unsigned char>(data + at, data + at + length), Peer(source));
        at += length;

        end.clock.Advance(source >> 2);
        end.Step();
        CheckSent(end);
        for (const Delivered& packet : end.Drain()) {
            const bool notice = packet.type == PACKET_TYPE_SENDING_FAILED || packet.type == PACKET_TYPE_PING_FAILED;
            FUZZ_CHECK(notice || packet.type == PACKET_TYPE_RELIABLE || packet.type == PACKET_TYPE_NON_RELIABLE ||
                       packet.type == PACKET_TYPE_ACKNOWLEDGE || packet.type == PACKET_TYPE_PING_REGISTER);
            FUZZ_CHECK(packet.payload.size() + 8 <= static_cast<size_t>(CNetwork::kReceiveBytes));
            if (notice || packet.type == PACKET_TYPE_ACKNOWLEDGE) FUZZ_CHECK(packet.payload.empty());
            if (packet.type == PACKET_TYPE_RELIABLE || packet.type == PACKET_TYPE_PING_REGISTER) {
                const unsigned long long from =
                    (static_cast<unsigned long long>(packet.from.host) << 16) | packet.from.port;
                FUZZ_CHECK(delivered.insert({from, packet.id}).second);
            }
        }
    }
    FUZZ_CHECK(end.receiver.GetQueuedCount() == 0);
    // Answers are capped per peer; four peers speak here.
    FUZZ_CHECK(end.sender.GetQueuedCount() <= 4 * CSender::kMaxQueuedAnswers + 8);
    return 0;
}

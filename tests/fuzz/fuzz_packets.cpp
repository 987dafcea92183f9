// Application packets unpacked from arbitrary bytes, as from a hostile
// server or peer, as every class of the catalogue in turn. An unpack is
// whole or refused (its result is the stream's error flag), never reads
// outside the input (an exactly sized heap copy, for the address sanitizer)
// and never allocates for a count the input cannot hold. A packet that was
// read prints, packs, and reads back to the same bytes; a routed one has its
// inner packet decoded from where it left the stream, as a receiver would.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CRoutedPackets.h"
#include "JOXExtensions/NetworkClient/PacketFactory.h"
#include "net/transport/CBitStream.h"

namespace {

using Factory = std::function<CPacket*()>;

// Every id the factory knows, found once, and the ticker, which shares id 1.
const std::vector<Factory>& Factories() {
    static const std::vector<Factory> factories = [] {
        std::vector<Factory> found;
        for (int id = 0; id <= 10001; ++id) {
            std::unique_ptr<CPacket> packet(CreatePacket(id));
            if (packet) found.push_back([id] { return CreatePacket(id); });
        }
        found.push_back([] { return new CTickerMessageTimePacket(); });
        return found;
    }();
    return factories;
}

std::vector<unsigned char> Packed(CPacket& packet, bool* ok) {
    CBitStream stream;
    *ok = packet.PackThis(&stream) && !stream.IsError();
    const unsigned char* bytes = stream.GetByteBuffer().GetBuffer();
    return std::vector<unsigned char>(bytes, bytes + stream.GetBytePosition());
}

CInnerPacket* InnerOf(CPacket& packet) {
    if (auto* route = dynamic_cast<CGameRoomPacketToRoute*>(&packet)) return &route->mInner;
    if (auto* toIP = dynamic_cast<CClientRequestSendPacketToIP*>(&packet)) return &toIP->mInner;
    return nullptr;
}

using Inners = std::vector<std::unique_ptr<CPacket>>;

// Decodes the packet routed inside `packet`, and the one inside that, as
// far as they nest: only then does the outermost pack whole again.
bool ReadInner(CPacket& packet, CBitStream& stream, Inners& inners) {
    CInnerPacket* route = InnerOf(packet);
    if (!route) return true;
    FUZZ_CHECK(route->mLength >= 0);
    FUZZ_CHECK(8ull * route->mLength <= stream.GetReadBitsLeft());
    std::unique_ptr<CPacket> inner(CreatePacket(route->mPacketID));
    // A receiver drops an inner packet whose own header names another id.
    if (!inner || !inner->UnpackThis(&stream) || inner->mPacketID != route->mPacketID) return false;
    route->SetPacket(inner.get());
    inners.push_back(std::move(inner));
    return ReadInner(*inners.back(), stream, inners);
}

// Reads `packet` from the stream; true when it was read whole, its inner
// packets (kept in `inners`) included.
bool Read(CPacket& packet, CBitStream& stream, Inners& inners) {
    const bool ok = packet.UnpackThis(&stream);
    FUZZ_CHECK(ok == !stream.IsError());
    FUZZ_CHECK(stream.GetBitPosition() <= stream.GetMaxReadBits());
    return ok && ReadInner(packet, stream, inners);
}

void Check(const Factory& make, const unsigned char* data, unsigned size) {
    std::unique_ptr<CPacket> packet(make());
    CBitStream stream(const_cast<unsigned char*>(data), size);
    Inners inner;
    const bool ok = Read(*packet, stream, inner);

    // The same object read again: what the first read kept is released.
    CBitStream again(const_cast<unsigned char*>(data), size);
    Inners innerAgain;
    FUZZ_CHECK(Read(*packet, again, innerAgain) == ok);
    if (!ok) return;

    packet->PrintPacketContents();
    bool packed = false;
    // Texts are normalised on the first read (cut at their first NUL, given
    // one when they had none); from then on the bytes are stable.
    std::vector<unsigned char> first = Packed(*packet, &packed);
    FUZZ_CHECK(packed);
    std::unique_ptr<CPacket> copy(make());
    CBitStream firstStream(first.data(), static_cast<unsigned>(first.size()));
    Inners copyInner;
    FUZZ_CHECK(Read(*copy, firstStream, copyInner));
    std::vector<unsigned char> second = Packed(*copy, &packed);
    FUZZ_CHECK(packed);
    FUZZ_CHECK(second == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (fuzz::silenceLog(), true);
    (void)silenced;
    if (size > 8192) return 0;
    std::unique_ptr<unsigned char[]> exact(new unsigned char[size ? size : 1]);
    if (size) std::memcpy(exact.get(), data, size);
    for (const Factory& make : Factories()) Check(make, exact.get(), static_cast<unsigned>(size));
    return 0;
}

// Bit stream reads over arbitrary bytes, as from a hostile peer. The input
// picks its own read operations (4-bit codes read from the stream itself),
// so the fuzzer reaches every read at every bit offset. Each read moves the
// cursor by exactly its width or fails without moving it; nothing is read
// outside the input (an exactly sized heap copy, for the address sanitizer);
// and a stream that owns a copy of the bytes decodes them identically.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "net/transport/CBitStream.h"

namespace {

constexpr int kMaxSteps = 256;

class Decoder {
public:
    Decoder(CBitStream& stream, unsigned inputBytes) : mStream(stream), mInputBytes(inputBytes) {}

    std::vector<uint64_t> Run() {
        for (int step = 0; step < kMaxSteps && !mStream.IsError(); ++step) Step(mStream.ReadInt(4));
        return mTrace;
    }

private:
    // A read of a fixed width either took exactly it or failed in place.
    void Fixed(unsigned width, uint64_t value, unsigned before) {
        if (mStream.IsError()) {
            FUZZ_CHECK(mStream.GetBitPosition() == before);
            FUZZ_CHECK(value == 0);
        } else {
            FUZZ_CHECK(mStream.GetBitPosition() == before + width);
            FUZZ_CHECK(mStream.GetBitPosition() <= mStream.GetMaxReadBits());
        }
        Trace(value);
    }

    void Trace(uint64_t value) {
        mTrace.push_back(value);
        mTrace.push_back(mStream.GetBitPosition());
        mTrace.push_back(mStream.IsError());
        FUZZ_CHECK(mStream.GetMaxReadBits() <= 8ull * mStream.GetByteBuffer().GetBufferSize());
    }

    void Step(unsigned op) {
        if (mStream.IsError()) return;
        const unsigned before = mStream.GetBitPosition();
        switch (op) {
            case 0: Fixed(1, mStream.ReadFlag(), before); break;
            case 1: {
                unsigned char v = 1;
                mStream.Read(&v);
                Fixed(8, v, before);
                break;
            }
            case 2: {
                short v = 1;
                mStream.Read(&v);
                Fixed(16, static_cast<uint16_t>(v), before);
                break;
            }
            case 3: {
                int v = 1;
                mStream.Read(&v);
                Fixed(32, static_cast<uint32_t>(v), before);
                break;
            }
            case 4: {
                const unsigned char bits = static_cast<unsigned char>(mStream.ReadInt(6) % 33);
                if (mStream.IsError()) return;
                const unsigned at = mStream.GetBitPosition();
                const unsigned v = mStream.ReadInt(bits);
                if (bits < 32) FUZZ_CHECK(v >> bits == 0);
                Fixed(bits, v, at);
                break;
            }
            case 5: {
                const unsigned char bits = static_cast<unsigned char>(1 + mStream.ReadInt(5));
                if (mStream.IsError()) return;
                const unsigned at = mStream.GetBitPosition();
                const int v = mStream.ReadSignedInt(bits);
                if (!mStream.IsError()) FUZZ_CHECK(v >= -static_cast<int64_t>(0x7FFFFFFF) && v <= 0x7FFFFFFF);
                Fixed(bits, static_cast<uint32_t>(v), at);
                break;
            }
            case 6: {
                const unsigned char bits = static_cast<unsigned char>(2 + mStream.ReadInt(5) % 30);
                if (mStream.IsError()) return;
                const float unit = mStream.ReadFloat(bits);
                const float sign = mStream.ReadSignedFloat(bits);
                FUZZ_CHECK(unit >= 0.0f && unit <= 1.0f);
                FUZZ_CHECK(sign >= -1.0f && sign <= 1.0f);
                uint32_t a, b;
                std::memcpy(&a, &unit, 4);
                std::memcpy(&b, &sign, 4);
                Trace(a);
                Trace(b);
                break;
            }
            case 7: {
                const unsigned left = mStream.GetReadBitsLeft();
                const char* text = mStream.ReadString();
                FUZZ_CHECK(text != nullptr);
                const size_t length = std::strlen(text);
                const unsigned used = mStream.GetBitPosition() - before;
                FUZZ_CHECK(used <= left);
                // The length field, then at least the text (whose own NUL a
                // hostile peer may leave out).
                if (length > 0) FUZZ_CHECK(used >= 32 + 8 * length);
                for (size_t i = 0; i < length; ++i) Trace(static_cast<unsigned char>(text[i]));
                Trace(length);
                break;
            }
            case 8: {
                CByteBuffer target(3u);
                const bool ok = mStream.Read(&target);
                if (ok) {
                    FUZZ_CHECK(target.GetBufferSize() <= 1023);
                    FUZZ_CHECK(mStream.GetBitPosition() == before + 10 + 8 * target.GetBufferSize());
                    for (unsigned i = 0; i < target.GetBufferSize(); ++i) Trace(target.GetBuffer()[i]);
                } else {
                    FUZZ_CHECK(mStream.IsError());
                }
                Trace(target.GetBufferSize());
                break;
            }
            case 9: {
                unsigned char bytes[7];
                const unsigned count = 1 + mStream.ReadInt(3) % 7;
                if (mStream.IsError()) return;
                const unsigned at = mStream.GetBitPosition();
                std::memset(bytes, 0, sizeof bytes);
                mStream.Read(count, bytes);
                Fixed(8 * count, bytes[0] | static_cast<uint64_t>(bytes[count - 1]) << 8, at);
                break;
            }
            case 10: {
                // A jump anywhere, past the end included.
                unsigned target = 0;
                mStream.Read(&target);
                if (mStream.IsError()) return;
                mStream.SetBytePosition(target & 0x80000000u ? target : target % (mInputBytes + 2));
                Trace(target);
                break;
            }
            case 11: {
                // A readable limit inside the input (the same for both streams).
                unsigned short limit = 0;
                mStream.Read(&limit);
                if (mStream.IsError()) return;
                mStream.SetMaxReadBytePosition(limit % (mInputBytes + 1));
                Trace(mStream.GetMaxReadBits());
                break;
            }
            case 12: {
                const unsigned index = mStream.ReadInt(16);
                if (mStream.IsError()) return;
                Trace(mStream.TestBit(index % (8 * mInputBytes + 8)));
                break;
            }
            default: {
                unsigned short v = 1;
                mStream.Read(&v);
                Fixed(16, v, before);
                break;
            }
        }
    }

    CBitStream& mStream;
    unsigned mInputBytes;
    std::vector<uint64_t> mTrace;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (fuzz::silenceLog(), true);
    (void)silenced;
    if (size > 65536) return 0;
    const unsigned bytes = static_cast<unsigned>(size);

    std::unique_ptr<unsigned char[]> exact(new unsigned char[size ? size : 1]);
    if (size) std::memcpy(exact.get(), data, size);
    CBitStream borrowed(exact.get(), bytes);
    const std::vector<uint64_t> fromBorrowed = Decoder(borrowed, bytes).Run();

    CBitStream owned;
    FUZZ_CHECK(owned.Write(bytes, data));
    owned.SetMaxReadBytePosition(owned.GetBytePosition());
    owned.SetBytePosition(0);
    const std::vector<uint64_t> fromOwned = Decoder(owned, bytes).Run();
    FUZZ_CHECK(fromBorrowed == fromOwned);
    return 0;
}

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "net/transport/CBitStream.h"

namespace {

std::vector<unsigned char> Bytes(CBitStream& stream) {
    stream.SetMaxReadBytePosition(stream.GetBytePosition());
    stream.SetBytePosition(0);
    std::vector<unsigned char> bytes(stream.GetMaxReadBytePosition());
    if (!bytes.empty()) stream.Read(static_cast<unsigned>(bytes.size()), bytes.data());
    return bytes;
}

// Refusals log; the tests read the flag, not the log.
class CBitStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const engine::LogLine& line) { mLog.push_back(line.text); });
    }
    void TearDown() override { engine::setLogSink({}); }
    std::vector<std::string> mLog;
};

using Bits = std::vector<unsigned char>;

// The wire format, byte for byte.
TEST_F(CBitStreamTest, KnownStreamsHaveTheirExactBytes) {
    struct Case {
        const char* name;
        std::function<void(CBitStream&)> write;
        Bits bytes;
    };
    const std::vector<Case> cases = {
        {"three bits then a byte",
         [](CBitStream& s) {
             s.WriteInt(5, 3);
             s.WriteInt(0xAB, 8);
         },
         {0x5D, 0x05}},
        {"integers little-endian, text with its NUL, flag, unaligned byte",
         [](CBitStream& s) {
             s.Write(0x01020304);
             s.Write(static_cast<short>(-2));
             s.WriteString("hi");
             s.WriteFlag(true);
             s.Write(static_cast<unsigned char>(0x80));
         },
         {0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0x03, 0x00, 0x00, 0x00, 'h', 'i', 0x00, 0x01, 0x01}},
        {"unsigned int behind a flag",
         [](CBitStream& s) {
             s.WriteFlag(true);
             s.Write(0x80000001u);
         },
         {0x03, 0x00, 0x00, 0x00, 0x01}},
        {"null text and empty text",
         [](CBitStream& s) {
             s.WriteString(nullptr);
             s.WriteString("");
         },
         {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {"signed int: sign flag, then the magnitude", [](CBitStream& s) { s.WriteSignedInt(-5, 8); }, {0x0B}},
        {"float 0.5 in 8 bits", [](CBitStream& s) { s.WriteFloat(0.5f, 8); }, {0x7F}},
        {"byte buffer: 10-bit size, then its bytes",
         [](CBitStream& s) {
             unsigned char data[] = {1, 2, 3};
             CByteBuffer buffer(data, 3);
             s.Write(&buffer);
         },
         {0x03, 0x04, 0x08, 0x0C, 0x00}},
        {"unsigned short 0x1234", [](CBitStream& s) { s.Write(static_cast<unsigned short>(0x1234)); }, {0x34, 0x12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBitStream stream;
        c.write(stream);
        EXPECT_FALSE(stream.IsError());
        EXPECT_EQ(stream.GetBytePosition(), c.bytes.size());
        EXPECT_EQ(Bytes(stream), c.bytes);
    }
}

TEST_F(CBitStreamTest, PartialWritesKeepTheNeighbouringBits) {
    unsigned char storage[3] = {0xFF, 0xFF, 0xFF};
    CBitStream stream(storage, sizeof storage);
    stream.SetBit(0, true);  // the cursor stays at 0
    ASSERT_EQ(stream.GetBitPosition(), 0u);
    const unsigned char ones = 0xFF;
    ASSERT_TRUE(stream.WriteBits(3, &ones));
    const unsigned char zeros[2] = {0, 0};
    ASSERT_TRUE(stream.WriteBits(13, zeros));
    EXPECT_EQ(storage[0], 0x07);
    EXPECT_EQ(storage[1], 0x00);
    EXPECT_EQ(storage[2], 0xFF);

    stream.SetBit(12, true);
    stream.SetBit(0, false);
    EXPECT_EQ(storage[0], 0x06);
    EXPECT_EQ(storage[1], 0x10);
    EXPECT_TRUE(stream.TestBit(12));
    EXPECT_FALSE(stream.TestBit(11));
    EXPECT_TRUE(stream.TestBit(23));
    EXPECT_FALSE(stream.TestBit(24));  // outside the buffer
    EXPECT_EQ(stream.GetBitPosition(), 16u);

    // An unaligned byte overwritten inside data already there.
    unsigned char full[2] = {0xFF, 0xFF};
    CBitStream over(full, 2);
    over.SetMaxBitSizes(16, 16);
    const unsigned char skip = 0xFF;
    ASSERT_TRUE(over.WriteBits(5, &skip));
    ASSERT_TRUE(over.Write(static_cast<unsigned char>(0)));
    EXPECT_EQ(full[0], 0x1F);
    EXPECT_EQ(full[1], 0xE0);
}

// Every value kind written after 0 to 7 bits of something else, read back.
TEST_F(CBitStreamTest, EveryValueKindRoundTripsAtEveryBitOffset) {
    struct Case {
        const char* name;
        std::function<bool(CBitStream&)> write;
        std::function<void(CBitStream&)> check;
    };
    const std::string longText(300, 'x');
    const std::vector<Case> cases = {
        {"bool", [](CBitStream& s) { return s.Write(true) && s.Write(false); },
         [](CBitStream& s) {
             bool a = false, b = true;
             EXPECT_TRUE(s.Read(&a) && s.Read(&b));
             EXPECT_TRUE(a);
             EXPECT_FALSE(b);
         }},
        {"flag", [](CBitStream& s) { return s.WriteFlag(true) && !s.WriteFlag(false); },
         [](CBitStream& s) {
             EXPECT_TRUE(s.ReadFlag());
             EXPECT_FALSE(s.ReadFlag());
         }},
        {"unsigned char", [](CBitStream& s) { return s.Write(static_cast<unsigned char>(0xC3)); },
         [](CBitStream& s) {
             unsigned char v = 0;
             EXPECT_TRUE(s.Read(&v));
             EXPECT_EQ(v, 0xC3);
         }},
        {"short",
         [](CBitStream& s) { return s.Write(static_cast<short>(SHRT_MIN)) && s.Write(static_cast<short>(-1)); },
         [](CBitStream& s) {
             short a = 0, b = 0;
             EXPECT_TRUE(s.Read(&a) && s.Read(&b));
             EXPECT_EQ(a, SHRT_MIN);
             EXPECT_EQ(b, -1);
         }},
        {"unsigned short", [](CBitStream& s) { return s.Write(static_cast<unsigned short>(0xBEEF)); },
         [](CBitStream& s) {
             unsigned short v = 0;
             EXPECT_TRUE(s.Read(&v));
             EXPECT_EQ(v, 0xBEEF);
         }},
        {"int", [](CBitStream& s) { return s.Write(INT_MIN) && s.Write(INT_MAX) && s.Write(-123456); },
         [](CBitStream& s) {
             int a = 0, b = 0, c = 0;
             EXPECT_TRUE(s.Read(&a) && s.Read(&b) && s.Read(&c));
             EXPECT_EQ(a, INT_MIN);
             EXPECT_EQ(b, INT_MAX);
             EXPECT_EQ(c, -123456);
         }},
        {"unsigned int", [](CBitStream& s) { return s.Write(0xDEADBEEFu); },
         [](CBitStream& s) {
             unsigned v = 0;
             EXPECT_TRUE(s.Read(&v));
             EXPECT_EQ(v, 0xDEADBEEFu);
         }},
        {"integers of 0, 1, 5, 17, 31 and 32 bits; high bits dropped",
         [](CBitStream& s) {
             return s.WriteInt(0xFFFFFFFF, 0) && s.WriteInt(1, 1) && s.WriteInt(0xFFFFFFFF, 5) &&
                    s.WriteInt(0x1ABCD, 17) && s.WriteInt(0x7FFFFFFF, 31) && s.WriteInt(0xFFFFFFFF, 32);
         },
         [](CBitStream& s) {
             EXPECT_EQ(s.ReadInt(0), 0u);
             EXPECT_EQ(s.ReadInt(1), 1u);
             EXPECT_EQ(s.ReadInt(5), 31u);
             EXPECT_EQ(s.ReadInt(17), 0x1ABCDu);
             EXPECT_EQ(s.ReadInt(31), 0x7FFFFFFFu);
             EXPECT_EQ(s.ReadInt(32), 0xFFFFFFFFu);
         }},
        {"signed integers; a magnitude too wide loses its high bits",
         [](CBitStream& s) {
             return s.WriteSignedInt(-5, 8) && s.WriteSignedInt(127, 8) && s.WriteSignedInt(-128, 8) &&
                    s.WriteSignedInt(INT_MIN + 1, 32) && s.WriteSignedInt(INT_MIN, 32) && s.WriteSignedInt(-1, 1);
         },
         [](CBitStream& s) {
             EXPECT_EQ(s.ReadSignedInt(8), -5);
             EXPECT_EQ(s.ReadSignedInt(8), 127);
             EXPECT_EQ(s.ReadSignedInt(8), 0);
             EXPECT_EQ(s.ReadSignedInt(32), INT_MIN + 1);
             EXPECT_EQ(s.ReadSignedInt(32), 0);
             EXPECT_EQ(s.ReadSignedInt(1), 0);
         }},
        {"floats",
         [](CBitStream& s) {
             return s.WriteFloat(0.5f, 8) && s.WriteFloat(1.0f, 16) && s.WriteFloat(0.25f, 31) &&
                    s.WriteSignedFloat(-1.0f, 8) && s.WriteSignedFloat(0.5f, 2) && s.WriteSignedFloat(-0.3f, 12);
         },
         [](CBitStream& s) {
             EXPECT_FLOAT_EQ(s.ReadFloat(8), 127.0f / 255.0f);
             EXPECT_FLOAT_EQ(s.ReadFloat(16), 1.0f);
             EXPECT_NEAR(s.ReadFloat(31), 0.25f, 1e-6);
             EXPECT_FLOAT_EQ(s.ReadSignedFloat(8), -1.0f);
             EXPECT_FLOAT_EQ(s.ReadSignedFloat(2), 0.0f);  // 0.5 truncates to 0 of 1
             EXPECT_FLOAT_EQ(s.ReadSignedFloat(12), -614.0f / 2047.0f);
         }},
        {"texts",
         [&longText](CBitStream& s) {
             return s.WriteString(nullptr) && s.WriteString("") && s.WriteString("héllo") &&
                    s.WriteString(longText.c_str());
         },
         [&longText](CBitStream& s) {
             EXPECT_STREQ(s.ReadString(), "");
             EXPECT_STREQ(s.ReadString(), "");
             EXPECT_STREQ(s.ReadString(), "héllo");
             EXPECT_EQ(std::string(s.ReadString()), longText);
         }},
        {"byte buffers",
         [](CBitStream& s) {
             unsigned char data[1023];
             for (unsigned i = 0; i < sizeof data; ++i) data[i] = static_cast<unsigned char>(i * 7);
             CByteBuffer full(data, sizeof data);
             CByteBuffer empty(0u);
             return s.Write(&full) && s.Write(&empty);
         },
         [](CBitStream& s) {
             CByteBuffer full(4u), empty(9u);
             EXPECT_TRUE(s.Read(&full) && s.Read(&empty));
             ASSERT_EQ(full.GetBufferSize(), 1023u);
             for (unsigned i = 0; i < 1023; ++i) ASSERT_EQ(full.GetBuffer()[i], static_cast<unsigned char>(i * 7));
             EXPECT_EQ(empty.GetBufferSize(), 0u);
         }},
        {"raw bytes", [](CBitStream& s) { return s.Write(5, "abcde"); },
         [](CBitStream& s) {
             char text[6] = {};
             EXPECT_TRUE(s.Read(5, text));
             EXPECT_STREQ(text, "abcde");
         }},
    };
    for (unsigned offset = 0; offset < 8; ++offset) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(offset) + " bits");
            CBitStream stream;
            ASSERT_TRUE(stream.WriteInt(0x55, static_cast<unsigned char>(offset)));
            ASSERT_TRUE(c.write(stream));
            stream.WriteInt(0x5, 3);  // a trailer shows the value read took exactly its width
            const unsigned written = stream.GetBitPosition();
            stream.SetMaxReadBytePosition(stream.GetBytePosition());
            stream.SetBytePosition(0);
            EXPECT_EQ(stream.ReadInt(static_cast<unsigned char>(offset)), 0x55u & ((1u << offset) - 1u));
            c.check(stream);
            EXPECT_EQ(stream.ReadInt(3), 0x5u);
            EXPECT_EQ(stream.GetBitPosition(), written);
            EXPECT_FALSE(stream.IsError());
        }
    }
}

TEST_F(CBitStreamTest, ReadsPastTheLimitFailDeliverZeroAndStayFailedUntilReset) {
    CBitStream stream;
    stream.Write(0x11223344);
    stream.WriteInt(3, 2);
    stream.SetMaxBitSizes(34, stream.GetMaxWriteBits());
    stream.SetBytePosition(0);

    int whole = 0;
    EXPECT_TRUE(stream.Read(&whole));
    EXPECT_EQ(stream.GetReadBitsLeft(), 2u);
    unsigned short wide = 77;
    EXPECT_FALSE(stream.Read(&wide));
    EXPECT_EQ(wide, 0);
    EXPECT_TRUE(stream.IsError());
    EXPECT_EQ(stream.GetBitPosition(), 32u);  // the cursor did not move
    // Narrow enough to fit, but the message is broken already.
    EXPECT_EQ(stream.ReadInt(2), 0u);
    EXPECT_FALSE(stream.ReadFlag());
    bool flag = true;
    EXPECT_FALSE(stream.Read(&flag));
    EXPECT_FALSE(flag);
    EXPECT_STREQ(stream.ReadString(), "");
    EXPECT_EQ(stream.GetBitPosition(), 32u);

    stream.Reset();
    EXPECT_FALSE(stream.IsError());
    EXPECT_EQ(stream.GetMaxReadBits(), 34u);  // the limits stay
    stream.SetBytePosition(4);
    EXPECT_EQ(stream.ReadInt(2), 3u);
    // One bit at the limit.
    EXPECT_FALSE(stream.ReadFlag());
    EXPECT_TRUE(stream.IsError());
}

// Lengths and positions that come from a hostile peer.
TEST_F(CBitStreamTest, HostileLengthsAndPositionsNeverReachPastTheData) {
    struct Case {
        const char* name;
        Bits datagram;
    };
    const std::vector<Case> texts = {
        {"length 0xFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}},
        {"length one past the data", {0x03, 0x00, 0x00, 0x00, 'a', 'b'}},
        {"length 0x80000001 (wraps when doubled)", {0x01, 0x00, 0x00, 0x80, 'a', 'b'}},
        {"length field itself cut short", {0x02, 0x00}},
    };
    for (const Case& c : texts) {
        SCOPED_TRACE(c.name);
        Bits data = c.datagram;
        CBitStream stream(data.data(), static_cast<unsigned>(data.size()));
        EXPECT_STREQ(stream.ReadString(), "");
        EXPECT_TRUE(stream.IsError());
        EXPECT_EQ(stream.GetByteBuffer().GetStringScratchSize(), 0u);  // nothing allocated for it
    }

    // A text that fills the datagram exactly but lacks its own NUL still ends.
    {
        Bits data = {0x02, 0x00, 0x00, 0x00, 'o', 'k'};
        CBitStream stream(data.data(), static_cast<unsigned>(data.size()));
        EXPECT_STREQ(stream.ReadString(), "ok");
        EXPECT_FALSE(stream.IsError());
    }

    // A byte buffer whose 10-bit size promises more than is left.
    {
        Bits data = {0xFF, 0x03, 1, 2, 3};
        CBitStream stream(data.data(), static_cast<unsigned>(data.size()));
        unsigned char keep[2] = {9, 9};
        CByteBuffer target(keep, 2);
        EXPECT_FALSE(stream.Read(&target));
        EXPECT_TRUE(stream.IsError());
        EXPECT_FALSE(target.IsOwned());  // left as it was
        EXPECT_EQ(target.GetBufferSize(), 2u);
    }

    // A readable limit beyond the storage is cut to the storage.
    {
        Bits data = {1, 2, 3, 4};
        CBitStream stream(data.data(), 4);
        stream.SetMaxReadBytePosition(4096);
        EXPECT_EQ(stream.GetMaxReadBytePosition(), 4u);
        stream.SetMaxSizes(100000, 100000);
        EXPECT_EQ(stream.GetMaxReadBits(), 32u);
        EXPECT_EQ(stream.GetMaxWriteBits(), 32u);
        unsigned v = 0;
        EXPECT_TRUE(stream.Read(&v));
        EXPECT_FALSE(stream.ReadFlag());
    }

    // Byte positions whose bit index would wrap round to the start.
    for (unsigned position : {0x20000000u, 0x20000001u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(position);
        Bits data = {0xAA, 0xBB};
        CBitStream stream(data.data(), 2);
        stream.SetBytePosition(position);
        EXPECT_TRUE(stream.IsError());
        EXPECT_EQ(stream.GetBytePtr(), nullptr);
        EXPECT_EQ(stream.GetReadBitsLeft(), 0u);
        stream.Reset();
        stream.SetBytePosition(position);
        unsigned char v = 0;
        EXPECT_FALSE(stream.Read(&v));
        EXPECT_EQ(v, 0);
        EXPECT_FALSE(stream.Write(static_cast<unsigned char>(1)));
        EXPECT_EQ(data[0], 0xAA);
    }

    // Whole-byte counts whose bit count would wrap.
    {
        Bits data = {1, 2, 3, 4};
        CBitStream stream(data.data(), 4);
        unsigned char sink[4] = {};
        EXPECT_FALSE(stream.Read(0x20000001u, sink));
        EXPECT_TRUE(stream.IsError());
        stream.Reset();
        EXPECT_FALSE(stream.Write(0x20000001u, sink));
        EXPECT_TRUE(stream.IsError());
    }
}

TEST_F(CBitStreamTest, BitCountsOutOfRangeAreRefused) {
    CBitStream stream;
    EXPECT_FALSE(stream.WriteInt(1, 33));
    EXPECT_FALSE(stream.WriteSignedInt(1, 0));
    EXPECT_FALSE(stream.WriteFloat(0.5f, 32));
    EXPECT_FALSE(stream.WriteSignedFloat(0.5f, 1));
    EXPECT_EQ(stream.GetBitPosition(), 0u);
    EXPECT_TRUE(stream.IsError());
    stream.Reset();
    stream.Write(0xFFFFFFFFu);
    stream.SetBytePosition(0);
    EXPECT_EQ(stream.ReadInt(40), 0u);
    EXPECT_EQ(stream.ReadSignedInt(33), 0);
    EXPECT_EQ(stream.ReadFloat(0), 0.0f);
    EXPECT_EQ(stream.GetBitPosition(), 0u);
    EXPECT_FALSE(mLog.empty());
}

TEST_F(CBitStreamTest, FloatsOutsideTheirRangeAreClamped) {
    CBitStream stream;
    stream.WriteFloat(-3.0f, 8);
    stream.WriteFloat(7.0f, 8);
    stream.WriteFloat(1.0f, 31);  // the single-precision scale rounds up to 2^31
    stream.WriteSignedFloat(-9.0f, 8);
    stream.WriteSignedFloat(std::nanf(""), 8);
    stream.SetBytePosition(0);
    EXPECT_EQ(stream.ReadInt(8), 0u);
    EXPECT_EQ(stream.ReadInt(8), 255u);
    EXPECT_EQ(stream.ReadInt(31), 0x7FFFFFFFu);
    EXPECT_EQ(stream.ReadSignedInt(8), -127);
    EXPECT_EQ(stream.ReadSignedInt(8), 0);
}

TEST_F(CBitStreamTest, OwnedStreamGrowsByWhatIsMissingPlus1000Bytes) {
    CBitStream stream;
    EXPECT_EQ(stream.GetByteBuffer().GetBufferSize(), 4096u);
    EXPECT_EQ(stream.GetMaxReadBits(), 32768u);
    EXPECT_EQ(stream.GetMaxWriteBits(), 32768u);

    std::vector<unsigned char> payload(5000);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<unsigned char>(i);
    ASSERT_TRUE(stream.Write(5000, payload.data()));
    EXPECT_EQ(stream.GetByteBuffer().GetBufferSize(), 6000u);
    EXPECT_EQ(stream.GetMaxWriteBits(), 48000u);
    EXPECT_EQ(stream.GetMaxReadBits(), 48000u);

    // Reused for a message of the same size: no growth.
    stream.Reset();
    ASSERT_TRUE(stream.Write(5000, payload.data()));
    EXPECT_EQ(stream.GetByteBuffer().GetBufferSize(), 6000u);

    // Unaligned growth keeps what was written.
    stream.WriteFlag(true);
    ASSERT_TRUE(stream.Write(1500, payload.data()));
    EXPECT_EQ(stream.GetByteBuffer().GetBufferSize(), (5000 * 8 + 1 + 1500 * 8 + 7) / 8 + 1000u);
    stream.SetBytePosition(0);
    std::vector<unsigned char> back(5000);
    ASSERT_TRUE(stream.Read(5000, back.data()));
    EXPECT_EQ(back, payload);
    EXPECT_TRUE(stream.ReadFlag());

    // Growth of the bytes never written comes out zero.
    CBitStream grown;
    grown.SetBit(40000, true);
    EXPECT_EQ(grown.GetBitPosition(), 0u);
    EXPECT_TRUE(grown.TestBit(40000));
    for (unsigned bit = 32768; bit < 40000; bit += 97) ASSERT_FALSE(grown.TestBit(bit));

    // A lowered limit is raised again inside the storage it already has.
    CBitStream lowered;
    lowered.SetMaxSizes(100, 100);
    EXPECT_TRUE(lowered.Write(200, payload.data()));
    EXPECT_FALSE(lowered.IsError());
    EXPECT_EQ(lowered.GetByteBuffer().GetBufferSize(), 4096u);
    EXPECT_EQ(lowered.GetMaxWriteBits(), 8u * 1200u);
}

TEST_F(CBitStreamTest, BorrowedStreamRefusesToGrowAndWritesNothingOutside) {
    unsigned char storage[8 + 4];
    std::memset(storage, 0xEE, sizeof storage);
    CBitStream stream(storage, 8);  // the last 4 bytes are a guard
    EXPECT_TRUE(stream.Write(0x01020304));
    EXPECT_TRUE(stream.WriteInt(0, 20));
    EXPECT_FALSE(stream.Write(0x0A0B0C0D));  // 20 bits would pass the end
    EXPECT_TRUE(stream.IsError());
    EXPECT_EQ(stream.GetBitPosition(), 52u);
    EXPECT_FALSE(stream.ResizeBits(8));
    stream.SetBit(64, true);
    EXPECT_EQ(stream.GetByteBuffer().GetBufferSize(), 8u);
    for (int i = 8; i < 12; ++i) EXPECT_EQ(storage[i], 0xEE);
    EXPECT_EQ(storage[0], 0x04);

    // The byte pointer follows the byte position; past the storage it is null.
    stream.SetBytePosition(6);
    EXPECT_EQ(stream.GetBytePtr(), storage + 6);
    stream.SetBytePosition(8);
    EXPECT_EQ(stream.GetBytePtr(), storage + 8);
    stream.SetBytePosition(9);
    EXPECT_EQ(stream.GetBytePtr(), nullptr);
}

TEST_F(CBitStreamTest, LargeByteBuffersAndNullsAreNotWritten) {
    CBitStream stream;
    stream.WriteFlag(true);
    CByteBuffer big(1024u);
    EXPECT_FALSE(stream.Write(&big));
    EXPECT_FALSE(stream.Write(static_cast<const CByteBuffer*>(nullptr)));
    EXPECT_EQ(stream.GetBitPosition(), 1u);
    EXPECT_FALSE(stream.IsError());

    // A borrowed target becomes owned and sized to what was read.
    CBitStream source;
    unsigned char bytes[] = {7, 8};
    CByteBuffer two(bytes, 2);
    source.Write(&two);
    source.SetBytePosition(0);
    unsigned char storage[5] = {};
    CByteBuffer target(storage, 5);
    ASSERT_TRUE(source.Read(&target));
    EXPECT_TRUE(target.IsOwned());
    EXPECT_NE(target.GetBuffer(), storage);
    ASSERT_EQ(target.GetBufferSize(), 2u);
    EXPECT_EQ(target.GetBuffer()[0], 7);
    EXPECT_EQ(target.GetBuffer()[1], 8);
}

TEST_F(CBitStreamTest, ReadTextStaysUntilTheNextReadAndTheScratchNeverShrinks) {
    CBitStream stream;
    stream.WriteString("a longer first text");
    stream.WriteString("short");
    stream.SetBytePosition(0);
    const char* first = stream.ReadString();
    EXPECT_STREQ(first, "a longer first text");
    const unsigned scratch = stream.GetByteBuffer().GetStringScratchSize();
    EXPECT_GE(scratch, 21u);
    const char* second = stream.ReadString();
    EXPECT_STREQ(second, "short");
    EXPECT_EQ(first, second);  // one scratch, reused
    EXPECT_EQ(stream.GetByteBuffer().GetStringScratchSize(), scratch);
}

// A received payload changes hands by trading storage; a text read from
// either stream before stays where it was read.
TEST_F(CBitStreamTest, SwapTradesBytesAndLimitsButNotTheTextScratch) {
    CBitStream first(16);
    first.WriteString("kept");
    first.SetMaxReadBytePosition(first.GetBytePosition());
    first.SetBytePosition(0);
    const char* text = first.ReadString();
    ASSERT_STREQ(text, "kept");
    {
        CBitStream second(8);
        second.Write(0xA1B2C3D4u);
        second.SetMaxReadBytePosition(4);
        second.SetBytePosition(0);
        ASSERT_TRUE(first.Swap(second));
        EXPECT_EQ(first.GetBytePosition(), 0u);
        EXPECT_EQ(first.GetMaxReadBytePosition(), 4u);
        unsigned value = 0;
        EXPECT_TRUE(first.Read(&value));
        EXPECT_EQ(value, 0xA1B2C3D4u);
        EXPECT_FALSE(first.Read(&value));  // the limit came along
        // And the other way: the text's bytes, read to their end.
        EXPECT_EQ(second.GetMaxReadBytePosition(), 9u);
        EXPECT_EQ(second.GetBytePosition(), 9u);
        second.SetBytePosition(0);
        EXPECT_STREQ(second.ReadString(), "kept");
    }
    // The other stream, and the storage it took, are gone; the text is not.
    EXPECT_STREQ(text, "kept");

    unsigned char outside[8] = {};
    CBitStream borrowed(outside, sizeof outside);
    borrowed.Write(7u);
    EXPECT_FALSE(first.Swap(borrowed));
    EXPECT_FALSE(borrowed.Swap(first));
    EXPECT_EQ(borrowed.GetBytePosition(), 4u);
    EXPECT_EQ(first.GetBytePosition(), 4u);
}

TEST_F(CBitStreamTest, PositionsAndReservedClassIds) {
    CBitStream stream;
    stream.WriteInt(1, 9);
    EXPECT_EQ(stream.GetBytePosition(), 2u);
    stream.SetMaxReadBytePosition(stream.GetBytePosition());
    EXPECT_EQ(stream.GetMaxReadBits(), 16u);
    stream.SetMaxBitSizes(9, 32768);
    EXPECT_EQ(stream.GetMaxReadBytePosition(), 2u);
    stream.WriteClassId(1, 2, 3);
    EXPECT_EQ(stream.GetBitPosition(), 9u);
    EXPECT_EQ(stream.ReadClassId(1, 2), 0u);
    EXPECT_EQ(stream.GetBitPosition(), 9u);
    stream.SetBytePosition(3);
    EXPECT_EQ(stream.GetBitPosition(), 24u);
}

}  // namespace

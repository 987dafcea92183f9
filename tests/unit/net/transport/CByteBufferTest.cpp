#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Log.h"
#include "net/transport/CByteBuffer.h"
#include "net/transport/Endian.h"

namespace {

class CByteBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([](const engine::LogLine&) {});
    }
    void TearDown() override { engine::setLogSink({}); }
};

TEST_F(CByteBufferTest, ResizeGrowsOnlyOwnedStorageAndOtherwiseOnlyLowersTheSize) {
    CByteBuffer owned(4u);
    EXPECT_TRUE(owned.IsOwned());
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(owned.GetBuffer()[i], 0);
    std::memcpy(owned.GetBuffer(), "abcd", 4);
    EXPECT_TRUE(owned.Resize(10));
    EXPECT_EQ(owned.GetBufferSize(), 10u);
    EXPECT_EQ(std::memcmp(owned.GetBuffer(), "abcd", 4), 0);
    for (unsigned i = 4; i < 10; ++i) EXPECT_EQ(owned.GetBuffer()[i], 0);  // no stale heap bytes
    EXPECT_FALSE(owned.Resize(10));
    EXPECT_FALSE(owned.Resize(3));
    EXPECT_EQ(owned.GetBufferSize(), 3u);
    EXPECT_TRUE(owned.Resize(5));
    EXPECT_EQ(owned.GetBuffer()[3], 0);

    unsigned char storage[4] = {1, 2, 3, 4};
    CByteBuffer borrowed(storage, 4);
    EXPECT_FALSE(borrowed.IsOwned());
    EXPECT_FALSE(borrowed.Resize(8));
    EXPECT_EQ(borrowed.GetBufferSize(), 4u);
    EXPECT_EQ(borrowed.GetBuffer(), storage);
    EXPECT_FALSE(borrowed.Resize(2));
    EXPECT_EQ(borrowed.GetBufferSize(), 2u);
}

TEST_F(CByteBufferTest, TakeOwnershipCopiesBorrowedStorageOnce) {
    unsigned char storage[3] = {5, 6, 7};
    CByteBuffer buffer(storage, 3);
    buffer.TakeOwnership();
    ASSERT_TRUE(buffer.IsOwned());
    ASSERT_NE(buffer.GetBuffer(), storage);
    storage[0] = 99;
    EXPECT_EQ(buffer.GetBuffer()[0], 5);
    unsigned char* copy = buffer.GetBuffer();
    buffer.TakeOwnership();
    EXPECT_EQ(buffer.GetBuffer(), copy);
    EXPECT_TRUE(buffer.Resize(6));
    EXPECT_EQ(buffer.GetBuffer()[2], 7);

    CByteBuffer empty(nullptr, 0);
    empty.TakeOwnership();
    EXPECT_TRUE(empty.IsOwned());
    EXPECT_TRUE(empty.Resize(2));
}

TEST_F(CByteBufferTest, StringScratchGrowsButNeverShrinks) {
    CByteBuffer buffer(0u);
    EXPECT_EQ(buffer.GetStringScratchSize(), 0u);
    unsigned char* scratch = buffer.GetStringScratch(16);
    ASSERT_NE(scratch, nullptr);
    EXPECT_EQ(buffer.GetStringScratchSize(), 16u);
    EXPECT_EQ(buffer.GetStringScratch(4), scratch);
    EXPECT_EQ(buffer.GetStringScratchSize(), 16u);
    ASSERT_NE(buffer.GetStringScratch(40), nullptr);
    EXPECT_EQ(buffer.GetStringScratchSize(), 40u);
}

// The wire's byte order, seen in memory whatever the host.
TEST(EndianTest, LittleEndianFormsAndPortSwap) {
    unsigned char bytes[4];
    const unsigned wide = ConvertHostToLEndian(0x01020304u);
    std::memcpy(bytes, &wide, 4);
    EXPECT_EQ(bytes[0], 0x04);
    EXPECT_EQ(bytes[3], 0x01);
    const short narrow = ConvertHostToLEndian(static_cast<short>(0x0102));
    std::memcpy(bytes, &narrow, 2);
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(ConvertLEndianToHost(ConvertHostToLEndian(-7)), -7);
    EXPECT_EQ(ConvertLEndianToHost(ConvertHostToLEndian(static_cast<unsigned short>(0xABCD))), 0xABCD);
    EXPECT_EQ(ConvertHostToLEndian(static_cast<unsigned char>(0x9C)), 0x9C);

    EXPECT_EQ(EndianSwap(0x1234), 0x3412);
    // Port 8080 kept in network order, as the socket layer holds it.
    const unsigned char network[2] = {0x1F, 0x90};
    unsigned short stored = 0;
    std::memcpy(&stored, network, 2);
    EXPECT_EQ(ConvertHostToBEndian(stored), 8080);
}

}  // namespace

#include "host/HostInbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The host's UI thread delivers while the rendering thread takes: every
// text read is one the host sent, whole, and the revision never goes back.
TEST(HostInboxTest, EntriesFromTheHostsThreadArriveWholeAndInOrder) {
    host::HostInbox inbox;
    constexpr int kDeliveries = 2000;
    std::thread ui([&inbox] {
        for (int i = 0; i < kDeliveries; ++i) {
            inbox.readVersionNumber("version " + std::to_string(i));
            inbox.windowsFocusChanged();
            inbox.setScreenOnAndUnlocked(i % 2 == 1);
        }
    });
    unsigned seen = 0;
    while (inbox.focusChanges() < kDeliveries) {
        const host::HostTexts texts = inbox.texts();
        ASSERT_GE(texts.revision, seen);
        seen = texts.revision;
        if (texts.versionNumber) {
            ASSERT_EQ(texts.versionNumber->rfind("version ", 0), 0u);
        }
    }
    ui.join();
    const host::HostTexts last = inbox.texts();
    EXPECT_EQ(last.versionNumber, "version " + std::to_string(kDeliveries - 1));
    EXPECT_FALSE(last.sdCardPath.has_value());
    EXPECT_EQ(last.revision, static_cast<unsigned>(kDeliveries));
    EXPECT_TRUE(inbox.screenOnAndUnlocked());
}

TEST(HostInboxTest, AResetForgetsTheValuesButNotTheCounts) {
    host::HostInbox inbox;
    inbox.readApplicationName("Tintpool");
    inbox.receiveAssetFolders({"Resource1280x720", "Audio"});
    inbox.interstitialEnded();
    inbox.setScreenOnAndUnlocked(true);
    const unsigned before = inbox.textsRevision();
    inbox.reset();
    EXPECT_FALSE(inbox.texts().applicationName.has_value());
    EXPECT_TRUE(inbox.resourceFolders().empty());
    EXPECT_FALSE(inbox.screenOnAndUnlocked());
    // A reader comparing with what it saw last still sees a change.
    EXPECT_GT(inbox.textsRevision(), before);
    EXPECT_EQ(inbox.interstitialEnds(), 1);
}

// A package held in memory; which one the start took is told by its size.
class SizedAssets : public engine::AssetSource {
public:
    explicit SizedAssets(long long bytes) : mBytes(bytes) {}
    long long size(const std::string&) const override { return mBytes; }
    bool read(const std::string&, std::vector<uint8_t>&) const override { return false; }
    std::vector<std::string> list(const std::string&) const override { return {}; }

private:
    long long mBytes;
};

TEST(HostInboxTest, TheStartTakesTheLastAssetsOfferedAndRefusesLaterOnes) {
    host::HostInbox inbox;
    EXPECT_TRUE(inbox.offerAssets(std::make_shared<SizedAssets>(1)));
    EXPECT_TRUE(inbox.offerAssets(std::make_shared<SizedAssets>(2)));
    EXPECT_FALSE(inbox.assetsTaken());
    auto taken = inbox.takeAssets();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->size("any"), 2);
    EXPECT_TRUE(inbox.assetsTaken());
    EXPECT_FALSE(inbox.offerAssets(std::make_shared<SizedAssets>(3)));
    EXPECT_EQ(inbox.takeAssets()->size("any"), 2);
}

TEST(HostInboxTest, InputFromTwoThreadsIsTakenWholeAndInEachThreadsOrder) {
    host::HostInbox inbox;
    constexpr int kEach = 500;
    auto post = [&inbox](int code) {
        for (int i = 0; i < kEach; ++i) {
            host::InputEvent event;
            event.kind = host::InputEvent::Kind::KeyDown;
            event.keyCode = code * kEach + i;
            inbox.postInput(std::move(event));
        }
    };
    std::thread first(post, 0);
    std::thread second(post, 1);
    std::vector<host::InputEvent> taken;
    while (taken.size() < 2 * kEach) {
        for (host::InputEvent& event : inbox.takeInput()) taken.push_back(std::move(event));
    }
    first.join();
    second.join();
    EXPECT_TRUE(inbox.takeInput().empty());
    int next[2] = {0, kEach};
    for (const host::InputEvent& event : taken) {
        const int from = event.keyCode / kEach;
        EXPECT_EQ(event.keyCode, next[from]++);
    }
}

}  // namespace

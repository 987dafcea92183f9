#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/JOXCommon/Textbox/TextCache.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "unit/engine/EngineTest.h"

namespace screentest {

// A fresh engine (1280 x 720) and screen state, empty caches, the
// given fixture folder as the only search path and every log line captured.
class ScreenTest : public engine::testing::EngineTest {
protected:
    explicit ScreenTest(const char* fixtureFolder) : mFixtureFolder(fixtureFolder) {}

    void SetUp() override {
        mSavedSearchPaths = engine::FileUtils::shared().getSearchPaths();
        engine::FileUtils::shared().setSearchPaths({std::string(TINTPOOL_FIXTURES) + "/" + mFixtureFolder});
        EngineTest::SetUp();
        resetScreenState();
        engine::setLogSink([this](const engine::LogLine& line) { mLog.push_back(line.text); });
    }

    void TearDown() override {
        EngineTest::TearDown();
        resetScreenState();
        engine::setLogSink({});
        engine::FileUtils::shared().setSearchPaths(mSavedSearchPaths);
    }

    bool logged(const std::string& text) const {
        for (const std::string& line : mLog)
            if (line == text) return true;
        return false;
    }

    std::vector<std::string> mLog;

private:
    static void resetScreenState() {
        engine::AnimationCache::shared().removeAllAnimations();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        jox::TextCache::sharedTextCache()->resetForTesting();
        BaseScene::SetNetworkPump(nullptr);
        BaseScene::m_CurrentOrientation = 0;
        BaseScene::m_mute = false;
        engine::AutoreleasePool::shared().drain();
    }

    std::string mFixtureFolder;
    std::vector<std::string> mSavedSearchPaths;
};

// A screen that records what the loader tells it.
class RecordingScene : public BaseScene {
public:
    void SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) override {
        events.push_back(std::string("selector ") + selector);
        addedBeforeHook.push_back(button->getParent() != nullptr);
    }
    void GetUIReference(engine::Node* node, const char* name) override {
        events.push_back(std::string("node ") + name);
        nodes.push_back(node);
    }
    void GetUIReference(const char* name, float x, float y, float width, float height) override {
        char text[128];
        std::snprintf(text, sizeof text, "rect %s %g %g %g %g", name, x, y, width, height);
        events.push_back(text);
    }
    void OnXmlUILoaded() override { events.push_back("loaded"); }
    void OnPingFailed() override {
        if (pingLog) pingLog->push_back(this);
    }

    std::vector<std::string> events;
    std::vector<engine::Node*> nodes;
    std::vector<bool> addedBeforeHook;
    std::vector<const BaseScene*>* pingLog = nullptr;
};

}  // namespace screentest

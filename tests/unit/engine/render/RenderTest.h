#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "unit/engine/EngineTest.h"

namespace rendertest {

inline std::string fixture(const std::string& relative) {
    return std::string(TINTPOOL_FIXTURES) + "/engine/render/" + relative;
}

// A running scene over the render fixtures, with empty caches, captured log
// lines and the headless backend's records cleared.
class RenderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils& files = engine::FileUtils::shared();
        mSavedPaths = files.getSearchPaths();
        files.setSearchPaths({fixture("")});
        engine::setLogSink([this](const engine::LogLine& line) { mLines.push_back(line); });
        clearCaches();
        backend().clearRecords();
        mScene = runNewScene();
    }

    void TearDown() override {
        EngineTest::TearDown();
        clearCaches();
        engine::FileUtils::shared().setSearchPaths(mSavedPaths);
        engine::setLogSink({});
    }

    static engine::HeadlessBackend& backend() { return engine::HeadlessBackend::shared(); }
    static const std::vector<engine::QuadCommand>& quads() { return backend().lastFrame(); }

    // Quads drawn by the node tagged `tag` in the last frame.
    static std::vector<engine::QuadCommand> quadsOf(int tag) {
        std::vector<engine::QuadCommand> found;
        for (const engine::QuadCommand& quad : quads())
            if (quad.nodeTag == tag) found.push_back(quad);
        return found;
    }

    bool logged(const std::string& text) const {
        for (const engine::LogLine& line : mLines)
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    engine::Scene* mScene = nullptr;
    std::vector<engine::LogLine> mLines;

private:
    static void clearCaches() {
        engine::AnimationCache::shared().removeAllAnimations();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::BMFontCache::shared().removeAll();
        engine::TextureCache::shared().removeAllTextures();
    }

    std::vector<std::string> mSavedPaths;
};

}  // namespace rendertest

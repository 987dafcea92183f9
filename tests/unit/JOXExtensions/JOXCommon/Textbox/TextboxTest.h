#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "JOXExtensions/JOXCommon/Textbox/TextCache.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "unit/engine/io/IoTestSupport.h"

namespace textboxtest {

inline std::string fixture(const std::string& relative) {
    return std::string(TINTPOOL_FIXTURES) + "/JOXExtensions/Textbox/" + relative;
}

using Box = std::pair<std::string, std::string>;  // message, title

// Fresh catalogues, director and records for every test; the file layer
// searches one fixture folder in English and is put back afterwards.
class TextboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::shared();
        mSavedPaths = files.getSearchPaths();
        mSavedPrefix = files.getLanguagePrefix();
        engine::setLogSink([this](const engine::LogLine& line) { mLines.push_back(line); });
        useFolder("catalogues");
        iotest::setLanguagePrefix("EN");
        resetAll();
    }

    void TearDown() override {
        resetAll();
        engine::FileUtils::shared().setSearchPaths(mSavedPaths);
        iotest::setLanguagePrefix(mSavedPrefix);
        engine::setLogSink({});
    }

    static void useFolder(const std::string& folder) { engine::FileUtils::shared().setSearchPaths({fixture(folder)}); }

    static std::vector<Box> boxes() {
        std::vector<Box> result;
        for (const auto& box : engine::HeadlessBackend::shared().messageBoxes())
            result.emplace_back(box.message, box.title);
        return result;
    }

    std::vector<std::string> logged(const std::string& tag) const {
        std::vector<std::string> texts;
        for (const engine::LogLine& line : mLines)
            if (line.tag == tag) texts.push_back(line.text);
        return texts;
    }

    std::vector<engine::LogLine> mLines;

private:
    static void resetAll() {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::shared().drain();
        jox::TextCache::sharedTextCache()->resetForTesting();
        engine::HeadlessBackend::shared().clearRecords();
    }

    std::vector<std::string> mSavedPaths;
    std::string mSavedPrefix;
};

}  // namespace textboxtest

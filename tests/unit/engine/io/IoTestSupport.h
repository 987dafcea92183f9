#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace iotest {

inline std::string fixture(const std::string& relative) {
    return std::string(TINTPOOL_FIXTURES) + "/engine/io/" + relative;
}

// Sets the language whose prefix this is, without the missing-file notice
// of its probe; an unknown prefix changes nothing.
inline void setLanguagePrefix(const std::string& prefix) {
    static const char* const kPrefixes[] = {"EN", "ZH", "FR", "IT", "DE", "ES", "RU"};
    engine::FileUtils& files = engine::FileUtils::shared();
    bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    for (int code = 0; code < 7; ++code)
        if (prefix == kPrefixes[code]) files.setLanguage(code);
    files.setPopupNotify(notify);
}

// Captures every log line, and puts the shared FileUtils back as it was, so
// tests neither print nor leak state into one another.
class IoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::shared();
        mSavedPaths = files.getSearchPaths();
        mSavedPrefix = files.getLanguagePrefix();
        mSavedNotify = files.isPopupNotify();
        engine::setLogSink([this](const engine::LogLine& line) { mLines.push_back(line); });
        files.setSearchPaths({fixture("assets")});
        files.setPopupNotify(true);
        setLanguagePrefix("EN");
    }

    void TearDown() override {
        engine::FileUtils& files = engine::FileUtils::shared();
        files.setSearchPaths(mSavedPaths);
        setLanguagePrefix(mSavedPrefix);
        files.setPopupNotify(mSavedNotify);
        engine::setLogSink({});
    }

    // Lines logged with this tag at Error.
    std::vector<std::string> errors(const std::string& tag) const {
        std::vector<std::string> texts;
        for (const engine::LogLine& line : mLines)
            if (line.tag == tag && line.priority == engine::LogPriority::Error) texts.push_back(line.text);
        return texts;
    }

    std::vector<engine::LogLine> mLines;

private:
    std::vector<std::string> mSavedPaths;
    std::string mSavedPrefix;
    bool mSavedNotify = true;
};

}  // namespace iotest

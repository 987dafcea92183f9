#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

using Kind = HeadlessBackend::SoundEvent::Kind;

// Sounds live in a scratch asset folder that is the only search path; one
// per process, since CTest runs the cases side by side.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        mRoot = std::filesystem::path(::testing::TempDir()) / ("audio_engine_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(mRoot / "Audio" / "SFX");
        for (const char* name : {"Audio/SFX/tpselect.mp3", "Audio/music.mp3"})
            std::fclose(std::fopen((mRoot / name).c_str(), "wb"));
        mSavedPaths = FileUtils::shared().getSearchPaths();
        FileUtils::shared().setSearchPaths({mRoot.string()});
        setLogSink([this](const LogLine& line) { mLog.push_back(line.text); });
        audio.reset();
        backend.clearRecords();
    }
    void TearDown() override {
        audio.reset();
        FileUtils::shared().setLanguage(0);
        setLogSink({});
        FileUtils::shared().setSearchPaths(mSavedPaths);
        std::filesystem::remove_all(mRoot);
    }
    std::string full(const char* name) const { return (mRoot / name).string(); }
    void makeFile(const std::string& name) const {
        std::filesystem::create_directories((mRoot / name).parent_path());
        std::fclose(std::fopen((mRoot / name).c_str(), "wb"));
    }
    const std::string& lastPath() const { return backend.soundEvents().back().path; }
    std::vector<Kind> kinds() const {
        std::vector<Kind> result;
        for (const auto& event : backend.soundEvents()) result.push_back(event.kind);
        return result;
    }

    AudioEngine& audio = AudioEngine::shared();
    HeadlessBackend& backend = HeadlessBackend::shared();
    std::vector<std::string> mLog;

private:
    std::filesystem::path mRoot;
    std::vector<std::string> mSavedPaths;
};

TEST_F(AudioEngineTest, EffectsPlayOnceFromTheirResolvedPathAndMissingOnesAreLoggedAndSkipped) {
    SoundId first = audio.playEffect("Audio/SFX/tpselect.mp3");
    SoundId second = audio.playEffect("Audio/SFX/tpselect.mp3");
    SoundId missing = audio.playEffect("Audio/SFX/nothing.mp3");

    EXPECT_GE(first, 0);
    EXPECT_NE(first, second);
    EXPECT_LT(missing, 0);
    ASSERT_EQ(backend.soundEvents().size(), 2u);
    EXPECT_EQ(backend.soundEvents()[0].kind, Kind::Effect);
    EXPECT_EQ(backend.soundEvents()[0].path, full("Audio/SFX/tpselect.mp3"));
    EXPECT_FALSE(backend.soundEvents()[0].loop);
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_NE(mLog[0].find("Audio/SFX/nothing.mp3"), std::string::npos);

    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Effect, Kind::Effect, Kind::PauseEffects, Kind::ResumeEffects,
                                          Kind::StopEffects}));
}

TEST_F(AudioEngineTest, MusicLoopsAndOnlyAPlayingTrackPausesAndOnlyAPausedOneResumes) {
    audio.resumeBackgroundMusic();  // nothing to resume yet
    audio.playBackgroundMusic("Audio/music.mp3");
    ASSERT_EQ(backend.soundEvents().size(), 1u);
    EXPECT_EQ(backend.soundEvents()[0].path, full("Audio/music.mp3"));
    EXPECT_TRUE(backend.soundEvents()[0].loop);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Music, Kind::PauseMusic, Kind::ResumeMusic, Kind::StopMusic}));

    backend.clearRecords();
    audio.playBackgroundMusic("Audio/none.mp3");
    EXPECT_TRUE(backend.soundEvents().empty());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(mLog.size(), 1u);
}

// Resolved names are cached; the cache must follow every change that can
// move a name to another file, and must not remember a name it missed.
TEST_F(AudioEngineTest, ResolvedNamesFollowSearchPathAndLanguageChanges) {
    FileUtils& files = FileUtils::shared();
    makeFile("Other/Audio/SFX/tpselect.mp3");
    makeFile("Audio/EN/voice.mp3");
    makeFile("Audio/FR/voice.mp3");

    audio.playEffect("Audio/SFX/tpselect.mp3");
    EXPECT_EQ(lastPath(), full("Audio/SFX/tpselect.mp3"));
    files.addSearchPath(full("Other"), true);
    audio.playEffect("Audio/SFX/tpselect.mp3");
    EXPECT_EQ(lastPath(), full("Other/Audio/SFX/tpselect.mp3"));
    files.setSearchPaths({full("")});
    audio.playEffect("Audio/SFX/tpselect.mp3");
    EXPECT_EQ(lastPath(), full("Audio/SFX/tpselect.mp3"));

    audio.playEffect("Audio/EN/voice.mp3");
    EXPECT_EQ(lastPath(), full("Audio/EN/voice.mp3"));
    files.setLanguage(2);  // FR
    audio.playEffect("Audio/EN/voice.mp3");
    EXPECT_EQ(lastPath(), full("Audio/FR/voice.mp3"));

    EXPECT_LT(audio.playEffect("Audio/SFX/late.mp3"), 0);
    makeFile("Audio/SFX/late.mp3");
    EXPECT_GE(audio.playEffect("Audio/SFX/late.mp3"), 0);
    EXPECT_EQ(lastPath(), full("Audio/SFX/late.mp3"));

    // The records reuse their buffers after a clear: a shorter path than the
    // one before reads back whole and alone.
    backend.clearRecords();
    audio.playBackgroundMusic("Audio/music.mp3");
    ASSERT_EQ(backend.soundEvents().size(), 1u);
    EXPECT_EQ(lastPath(), full("Audio/music.mp3"));
}

TEST_F(AudioEngineTest, VolumesAreClampedAndReachTheBackend) {
    struct Case {
        float asked;
        float kept;
    };
    for (Case c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}}) {
        audio.setEffectsVolume(c.asked);
        audio.setBackgroundMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.kept);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.kept);
        EXPECT_FLOAT_EQ(backend.effectsVolume(), c.kept);
        EXPECT_FLOAT_EQ(backend.musicVolume(), c.kept);
    }
}

}  // namespace
}  // namespace engine

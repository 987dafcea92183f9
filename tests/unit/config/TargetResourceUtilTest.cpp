#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/JOXTargetResolve.h"
#include "config/TargetResourceUtil.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/io/FileUtils.h"
#include "host/HostInbox.h"
#include "host/desktop/DesktopHost.h"
#include "unit/engine/EngineTest.h"

namespace {

using Strings = std::vector<std::string>;

std::string root(const std::string& name) { return std::string(TINTPOOL_FIXTURES) + "/config/folders/" + name; }

// The host lists the folders of a fixture asset root (by name); nothing is
// chosen yet.
class TargetResourceTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mSavedPaths = engine::FileUtils::shared().getSearchPaths();
        forget();
    }
    void TearDown() override {
        forget();
        engine::FileUtils::shared().setSearchPaths(mSavedPaths);
        EngineTest::TearDown();
    }
    static void forget() {
        TargetResourceUtil::purgeTargetResUtil();
        JOXTargetResolve::purgeTargetResolve();
        host::desktop::DesktopHost::shared().reset();
        host::sharedHostInbox()->reset();
    }
    // The asset root as the only search path, the screen's size in pixels.
    static void device(const std::string& assets, float width, float height) {
        forget();
        engine::FileUtils::shared().setSearchPaths({root(assets)});
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        view->setFrameSize(width, height);
        view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::ShowAll);
    }
    static std::string chosen() {
        ResourceData* data = TargetResourceUtil::sharedTargetResUtil()->getSelectedResourceData();
        return data ? data->getFolderName() : "none";
    }

    Strings mSavedPaths;
};

struct ChoiceCase {
    const char* assets;
    float width, height;
    const char* folder;
};

TEST_F(TargetResourceTest, ChoosesTheFolderThatFitsTheScreen) {
    const ChoiceCase cases[] = {
        // An exact-aspect folder after one with deviation 0 still wins.
        {"example", 1280, 800, "Resource1920x1200"},
        // Portrait: the sides are swapped before dividing.
        {"example", 800, 1280, "Resource1920x1200"},
        // Without it, the deviation-0 folder; a folder without res.cfg is skipped.
        {"two", 1280, 800, "Resource1280x720"},
        {"two", 1024, 768, "Resource1024x768"},
        // Equal deviations: the first listed, whichever its size.
        {"tie", 1280, 800, "ResourceA1280x700"},
        {"tie-swapped", 1280, 800, "ResourceA1216x800"},
        // Only "Resource..." names count, and no name that leaves the asset root.
        {"names", 1280, 800, "Resources-old"},
        // Nothing within the deviation limit.
        {"far", 1280, 800, "none"},
        {"two", 0, 0, "none"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(std::string(c.assets) + " " + std::to_string(c.width) + " x " + std::to_string(c.height));
        device(c.assets, c.width, c.height);
        EXPECT_EQ(chosen(), c.folder);
    }
}

TEST_F(TargetResourceTest, TheChoiceJoinsTheSearchPathsAfterTheRootAndSetsTheDesign) {
    device("example", 1280, 800);
    ResourceData* data = TargetResourceUtil::sharedTargetResUtil()->getSelectedResourceData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(engine::FileUtils::shared().getSearchPaths(),
              (Strings{root("example"), root("example/Resource1920x1200")}));
    // A file in both places is found at the root.
    EXPECT_EQ(engine::FileUtils::shared().fullPathForFilename("probe.txt"), root("example") + "/probe.txt");
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 1920);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 1200);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(data->getGameWidth(), 1920);
}

TEST_F(TargetResourceTest, TheChoiceIsMadeOnceAndTheHostAskedOnce) {
    device("example", 1280, 800);
    ResourceData* first = TargetResourceUtil::sharedTargetResUtil()->getSelectedResourceData();
    engine::Director::getInstance()->getOpenGLView()->setFrameSize(1024, 768);
    EXPECT_EQ(TargetResourceUtil::sharedTargetResUtil()->getSelectedResourceData(), first);
    EXPECT_EQ(host::desktop::DesktopHost::shared().calls(), Strings{"initJoxUtilsJni()"});
    EXPECT_EQ(engine::FileUtils::shared().getSearchPaths().size(), 2u);
}

TEST_F(TargetResourceTest, NoChoiceLeavesPathsAndDesignAlone) {
    device("far", 1280, 800);
    EXPECT_EQ(TargetResourceUtil::sharedTargetResUtil()->getSelectedResourceData(), nullptr);
    EXPECT_EQ(engine::FileUtils::shared().getSearchPaths(), Strings{root("far")});
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getOpenGLView()->getDesignResolutionSize().width, 1280);
}

TEST_F(TargetResourceTest, CandidatesKeepTheHostsOrderAndMissingEntriesReadAsZero) {
    device("example", 1280, 800);
    std::vector<engine::RefPtr<ResourceData>> list =
        TargetResourceUtil::sharedTargetResUtil()->getListOfAvailableResources();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->getFolderName(), "Resource1024x768");
    EXPECT_EQ(list[2]->getFolderName(), "Resource1920x1200");
    device("two", 1280, 800);
    list = TargetResourceUtil::sharedTargetResUtil()->getListOfAvailableResources();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0]->getResWidth(), 1024);
    EXPECT_FLOAT_EQ(list[0]->getGameWidth(), 0);
    EXPECT_EQ(JOXTargetResolve::sharedTargetResolve()->getDirListFromBundle(),
              (Strings{"Resource0Empty", "Resource1024x768", "Resource1280x720"}));
}

}  // namespace

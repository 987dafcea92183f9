#include <gtest/gtest.h>

#include <memory>

#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "unit/JOXExtensions/NetworkClient/ClientTest.h"

namespace {

using namespace client_test;

class ModelLoaderTest : public ClientTest {};

// Records the order of its own step and the models' callbacks.
class StepLoader : public CLoader {
public:
    void VUpdate() override { ++steps; }
    int steps = 0;
};

TEST_F(ModelLoaderTest, ModelsAreCreatedOnceOnDemandAndListedTwice) {
    auto* loader = new CLoader();
    loader->SetModelFactory(E_MODEL_GLOBAL_CHAT, MakeRecording<E_MODEL_GLOBAL_CHAT>);
    EXPECT_EQ(loader->FindModel(E_MODEL_GLOBAL_CHAT), nullptr);

    CModel* chat = loader->VLoadModel(E_MODEL_GLOBAL_CHAT);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->GetType(), E_MODEL_GLOBAL_CHAT);
    EXPECT_EQ(static_cast<RecordingModel*>(chat)->inits, 1);
    EXPECT_EQ(loader->VLoadModel(E_MODEL_GLOBAL_CHAT), chat);
    EXPECT_EQ(static_cast<RecordingModel*>(chat)->inits, 1);
    EXPECT_EQ(loader->FindModel(E_MODEL_GLOBAL_CHAT), chat);

    // The plain model needs no factory of its own.
    CModel* dummy = loader->VLoadModel(E_MODEL_DUMMY);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->GetType(), E_MODEL_DUMMY);
    EXPECT_EQ(loader->GetModelCount(), 2);

    // Its own reference, the loader's and the manager's.
    EXPECT_EQ(chat->GetRefCount(), 3u);
    EXPECT_EQ(Manager()->GetModelCount(), 2);

    delete loader;
    EXPECT_EQ(chat->GetRefCount(), 2u);
    EXPECT_EQ(Manager()->GetModelCount(), 2);
    delete dummy;
    EXPECT_EQ(Manager()->GetModelCount(), 1);
}

TEST_F(ModelLoaderTest, AModelWithoutAFactoryOrThatFailsItsStartEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, TINTPOOL_DEATH_TEST_STYLE);
    EXPECT_DEATH(
        {
            CLoader loader;
            loader.VLoadModel(5);
        },
        "Model 5 not found");
    EXPECT_DEATH(
        {
            CLoader loader;
            loader.SetModelFactory(E_MODEL_PROFILE, [] { return static_cast<CModel*>(new RecordingModel(2, false)); });
            loader.VLoadModel(E_MODEL_PROFILE);
        },
        "Failed To Initilize 2 model");
    // A factory taken away again.
    EXPECT_DEATH(
        {
            CLoader loader;
            loader.SetModelFactory(E_MODEL_DUMMY, nullptr);
            loader.VLoadModel(E_MODEL_DUMMY);
        },
        "Model 1 not found");
}

TEST_F(ModelLoaderTest, UpdateStepsTheLoaderThenEveryModelWithACallback) {
    auto loader = std::make_unique<StepLoader>();
    loader->SetModelFactory(E_MODEL_INVITE, MakeRecording<E_MODEL_INVITE>);
    loader->SetModelFactory(E_MODEL_HIGH_SCORE, MakeRecording<E_MODEL_HIGH_SCORE>);
    auto* invite = static_cast<RecordingModel*>(loader->VLoadModel(E_MODEL_INVITE));
    auto* scores = static_cast<RecordingModel*>(loader->VLoadModel(E_MODEL_HIGH_SCORE));
    std::unique_ptr<CModel> dummy(loader->VLoadModel(E_MODEL_DUMMY));
    EXPECT_EQ(dummy->GetUpdateCallback(), nullptr);

    loader->Update();
    loader->Update();
    EXPECT_EQ(loader->steps, 2);
    EXPECT_EQ(invite->ticks, 2);
    EXPECT_EQ(scores->ticks, 2);
    loader.reset();
}

TEST_F(ModelLoaderTest, ModelTypeNames) {
    CLoader loader;
    struct Case {
        const char* name;
        int type;
    };
    const Case cases[] = {{"E_MODEL_DUMMY", 1},         {"E_MODEL_LOAD", 1},           {"E_MODEL_PROFILE", 2},
                          {"E_MODEL_GLOBAL_CHAT", 3},   {"E_MODEL_GAME_ROOM_CHAT", 4}, {"E_MODEL_MY_GAMEROOM", 6},
                          {"E_MODEL_JOIN_GAMEROOM", 7}, {"E_MODEL_HIGH_SCORE", 8},     {"E_MODEL_INVITE", 9},
                          {"E_MODEL_INVITES", 0},       {"e_model_invite", 0},         {"", 0}};
    for (const Case& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(loader.VGetModelType(&name[0]), c.type) << c.name;
    }
    EXPECT_EQ(loader.VGetModelType(nullptr), 0);
}

TEST_F(ModelLoaderTest, OneRefreshPerFrameHoweverManyNotices) {
    RecordingModel model;
    CountingView view;
    model.VAttach(&view);
    EXPECT_EQ(view.setModels, 1);
    EXPECT_EQ(view.GetModel(), &model);
    EXPECT_EQ(view.refreshes, 0);  // nothing is drawn on a notice

    view.Update();
    EXPECT_EQ(view.refreshes, 1);
    view.Update();
    EXPECT_EQ(view.refreshes, 1);

    model.NotifyAll();
    model.NotifyAll();
    model.NotifyAll();
    view.Update();
    view.Update();
    EXPECT_EQ(view.refreshes, 2);
}

TEST_F(ModelLoaderTest, AViewWatchesOneModelAndLeavesItWhenGone) {
    RecordingModel first;
    RecordingModel second;
    {
        CountingView view;
        first.VAttach(&view);
        view.Update();
        second.VAttach(&view);
        EXPECT_EQ(first.GetObserverCount(), 0);
        EXPECT_EQ(second.GetObserverCount(), 1);
        view.Update();
        EXPECT_EQ(view.refreshes, 2);

        // The first model's changes no longer reach it.
        first.NotifyAll();
        view.Update();
        EXPECT_EQ(view.refreshes, 2);
    }
    EXPECT_EQ(second.GetObserverCount(), 0);
    second.NotifyAll();  // would reach a destroyed view

    CountingView survivor;
    {
        RecordingModel shortLived;
        shortLived.VAttach(&survivor);
    }
    EXPECT_EQ(survivor.GetModel(), nullptr);
}

TEST_F(ModelLoaderTest, AGameStartsOnceTheRoomHoldsTheMinimumPlayers) {
    ConfigFolder folder;
    folder.WriteNetworkConfig(Int("MinPlayers", 2));
    Manager()->ReadMultiplayerConfig();
    CLoader loader;
    EXPECT_FALSE(loader.VCanStartMultiplayerGame());
    EXPECT_EQ(loader.VLoadGameStartPacket(), nullptr);

    FakeRoom room;
    Manager()->SetMyRoom(&room);
    room.players = 1;
    EXPECT_FALSE(loader.VCanStartMultiplayerGame());
    EXPECT_EQ(loader.VLoadGameStartPacket(), nullptr);

    room.players = 2;
    EXPECT_TRUE(loader.VCanStartMultiplayerGame());
    std::unique_ptr<CGameStatusPacket> start(loader.VLoadGameStartPacket());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->mGameStatus, CGameStatusPacket::kGameStart);
    EXPECT_EQ(start->mPacketID, kGameStatusPacketID);
}

}  // namespace

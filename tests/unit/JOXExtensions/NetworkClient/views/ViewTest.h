#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "JOXExtensions/JOXCommon/Textbox/CCText.h"
#include "JOXExtensions/NetworkClient/CPlayerData.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "handset/NodeDictionary.h"
#include "unit/JOXExtensions/JOXCommon/Textbox/TextboxTest.h"
#include "unit/JOXExtensions/NetworkClient/ClientTest.h"

namespace viewtest {

// Catalogue texts and fresh client singletons; the client's models loaded
// as the application loads them, with a configuration of 4 seats a room and
// 2 players to start a game. Screens' nodes are made by hand into `mNodes`.
class ViewTest : public textboxtest::TextboxTest {
protected:
    void SetUp() override {
        TextboxTest::SetUp();
        client_test::SetUpClient();
        CNetworkPlayerData::ResetForTesting();
        mFolder = std::make_unique<client_test::ConfigFolder>(true);
        mFolder->WriteNetworkConfig(client_test::Int("MaxPlayers", 4) + client_test::Int("MinPlayers", 2));
        client_test::Manager()->ReadMultiplayerConfig();
        CAppManager::sharedAppManager()->Init(new CLoader());
        CLoader* loader = CAppManager::sharedAppManager()->GetLoader();
        for (int type : {E_MODEL_PROFILE, E_MODEL_MY_GAMEROOM, E_MODEL_JOIN_GAMEROOM, E_MODEL_HIGH_SCORE,
                         E_MODEL_GLOBAL_CHAT, E_MODEL_INVITE})
            mModels.push_back(loader->FindModel(type));
        mMe = CNetworkPlayerData::GetMyData();
        CNetworkPlayerData::MovePlayer(mMe, transport_test::Address("10.1.2.3", 4000));
        mMe->SetPlayerName("Me");
    }
    void TearDown() override {
        mNodes.clear();
        CAppManager::sharedAppManager()->ResetForTesting();
        for (CModel* model : mModels) delete model;
        CNetworkPlayerData::ResetForTesting();
        mFolder.reset();
        client_test::TearDownClient();
        TextboxTest::TearDown();
    }

    // A text node as a layout makes it: a box, then a catalogue text.
    jox::CCText* AddText(const std::string& name, float width = 300, float height = 40) {
        jox::CCText* text = jox::CCText::create();
        text->setContentSize(engine::Size(width, height));
        text->SetTextWithString("StrHello");
        mNodes.set(name, text);
        return text;
    }
    engine::ControlButton* AddButton(const std::string& name) {
        engine::ControlButton* button = engine::ControlButton::create();
        mNodes.set(name, button);
        return button;
    }
    engine::Node* AddNode(const std::string& name) {
        engine::Node* node = engine::Node::create();
        mNodes.set(name, node);
        return node;
    }
    // "%02d" names for slots 1 ... count.
    void AddSlots(int count, std::initializer_list<const char*> texts, std::initializer_list<const char*> buttons,
                  std::initializer_list<const char*> nodes) {
        for (int slot = 1; slot <= count; ++slot) {
            for (const char* format : texts) AddText(Name(format, slot));
            for (const char* format : buttons) AddButton(Name(format, slot));
            for (const char* format : nodes) AddNode(Name(format, slot));
        }
    }
    static std::string Name(const char* format, int slot) {
        char name[64];
        std::snprintf(name, sizeof name, format, slot);
        return name;
    }

    std::string TextOf(const std::string& name) const {
        auto* text = dynamic_cast<jox::CCText*>(mNodes.find(name));
        return text && text->getLabelTTF() ? text->getLabelTTF()->getString() : "<none>";
    }
    bool Visible(const std::string& name) const {
        engine::Node* node = mNodes.find(name);
        return node && node->isVisible();
    }
    bool Enabled(const std::string& name) const {
        auto* button = dynamic_cast<engine::ControlButton*>(mNodes.find(name));
        return button && button->isEnabled();
    }
    bool LoggedError(const std::string& text) const {
        for (const engine::LogLine& line : mLines)
            if (line.text == text) return true;
        return false;
    }

    template <typename T>
    T* Model(int type) {
        return dynamic_cast<T*>(CAppManager::sharedAppManager()->GetLoader()->FindModel(type));
    }

    NodeDictionary mNodes;
    CPlayerData* mMe = nullptr;

private:
    std::unique_ptr<client_test::ConfigFolder> mFolder;
    std::vector<CModel*> mModels;
};

}  // namespace viewtest

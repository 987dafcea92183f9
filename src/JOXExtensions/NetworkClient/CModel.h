#pragma once

#include <vector>

#include "JOXExtensions/NetworkClient/IModel.h"

// Model types; the loader's names for them are in CLoader.
enum EModelType {
    E_MODEL_DUMMY = 1,
    E_MODEL_PROFILE = 2,
    E_MODEL_GLOBAL_CHAT = 3,
    E_MODEL_GAME_ROOM_CHAT = 4,
    E_MODEL_MY_GAMEROOM = 6,
    E_MODEL_JOIN_GAMEROOM = 7,
    E_MODEL_HIGH_SCORE = 8,
    E_MODEL_INVITE = 9,
};

// Base of the client's models. A model is listed with the network manager
// from construction to destruction, so it sees every packet; its observers
// are not owned. Its type is its key in the loader's and the manager's lists.
class CModel : public IModel {
public:
    using UpdateCallback = void (CModel::*)();

    CModel();
    ~CModel() override;

    void* GetKey() override { return &mModelType; }

    bool VInit() override;
    void VAttach(IObserver* observer) override;
    void VDettach(IObserver* observer) override;
    int GetType() override { return mModelType; }
    int VProcessCommand(int command) override;
    int VProcessCommand(int command, int value) override;
    int VProcessCommand(int command, char* text) override;
    void VHandlePacket(CPacket* packet) override;
    void VHandleReceivedPacket(CReceivedPacket* received, CPacket* header) override;

    // Models call this after each change.
    void NotifyAll();

    // Run by the loader every frame when set.
    UpdateCallback GetUpdateCallback() const { return mUpdateCallback; }
    int GetObserverCount() const { return static_cast<int>(mObservers.size()); }

protected:
    void SetUpdateCallback(UpdateCallback callback) { mUpdateCallback = callback; }
    void SetType(int type) { mModelType = type; }

private:
    UpdateCallback mUpdateCallback = nullptr;
    std::vector<IObserver*> mObservers;
    int mModelType = E_MODEL_DUMMY;
};

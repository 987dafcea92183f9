#pragma once

#include <list>
#include <map>

#include "JOXExtensions/NetworkClient/CModel.h"
#include "net/transport/CContainer.h"

class CGameStatusPacket;

// Events and system states a host may pass on; this client defines no values.
enum EGameEvents : int;
enum ESystemState : int;

// Creates the client's models by type on first request and keeps them.
// Each concrete model class comes with a factory registered for its type;
// type 1 is the plain CModel. Destroying the loader leaves the models alive:
// the network manager still lists them.
class CLoader {
public:
    using ModelFactory = CModel* (*)();

    CLoader();
    virtual ~CLoader();

    CLoader(const CLoader&) = delete;
    CLoader& operator=(const CLoader&) = delete;

    virtual void VUpdate() {}
    // The model of that type, created and initialised on first request. A
    // type without a factory, or a model that fails VInit, ends the process.
    virtual CModel* VLoadModel(int type);
    virtual int VProcessEvent(EGameEvents event);
    // "E_MODEL_…" name to type; 0 for any other text.
    virtual int VGetModelType(char* name);
    virtual bool VCanStartMultiplayerGame();
    // Game-start status packet owned by the caller, or null while a game cannot start.
    virtual CGameStatusPacket* VLoadGameStartPacket();
    virtual void VHandleSystemEventStatus(std::list<ESystemState>* states);

    // Replaces the factory of `type`; null removes it.
    void SetModelFactory(int type, ModelFactory factory);
    CModel* FindModel(int type);
    // VUpdate, then each model's update callback, in load order.
    void Update();

    int GetModelCount() const { return mModels.GetSize(); }

private:
    CContainer<CModel, int> mModels;
    std::map<int, ModelFactory> mFactories;
};

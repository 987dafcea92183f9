#pragma once

#include "net/transport/CContainerData.h"

class CPacket;
class CReceivedPacket;
class IObserver;

// What views and the loader ask of a model of the multiplayer client.
class IModel : public CContainerData {
public:
    virtual bool VInit() = 0;
    virtual void VAttach(IObserver* observer) = 0;
    virtual void VDettach(IObserver* observer) = 0;
    virtual int GetType() = 0;
    virtual int VProcessCommand(int command) = 0;
    virtual int VProcessCommand(int command, int value) = 0;
    virtual int VProcessCommand(int command, char* text) = 0;
    // Every decoded packet, and every packet the client does not decode.
    virtual void VHandlePacket(CPacket* packet) = 0;
    virtual void VHandleReceivedPacket(CReceivedPacket* received, CPacket* header) = 0;
};

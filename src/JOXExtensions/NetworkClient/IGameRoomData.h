#pragma once

#include "net/transport/CContainerData.h"

class CGameRoomPacket;

// What the network manager and the loader need of the room this player is
// in; the room data of the room models derives from it.
class IGameRoomData : public CContainerData {
public:
    virtual unsigned short GetID() const = 0;
    virtual int GetNumPlayerConnected() const = 0;
    // Room name, id and type.
    virtual void CopyGameRoomInfoToPacket(CGameRoomPacket* packet) = 0;
    // This player's name and address as the packet's player.
    virtual void CopyMyNameAndIPToPacket(CGameRoomPacket* packet) = 0;
};

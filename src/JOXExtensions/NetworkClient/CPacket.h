#pragma once

#include "JOXExtensions/NetworkClient/EAppPacketID.h"

class CBitStream;
class FieldWalker;

// Base of every application packet: the packet id and the sending
// application's id, first on the wire. A derived class packs its base first.
//
// Each class names its fields once, in wire order, in VisitFields (its
// base's first); packing and unpacking walk that list.
//
// UnpackThis is true only when the whole packet was read: a packet cut
// short, or with a count its payload cannot hold, leaves the stream's error
// flag set and must be dropped, not used.
class CPacket {
public:
    explicit CPacket(int packetID) : mPacketID(packetID), mAppID(0) {}
    virtual ~CPacket() = default;

    CPacket(const CPacket&) = delete;
    CPacket& operator=(const CPacket&) = delete;

    virtual bool PackThis(CBitStream* stream);
    virtual bool UnpackThis(CBitStream* stream);
    // Logs the packet while packet printing is on.
    virtual void PrintPacketContents();
    // Names the fields in wire order for the walkers of PacketFields.
    virtual void VisitFields(FieldWalker& fields);

    // The packet format version, 1.1.3, as major | minor << 8 | patch << 16.
    static int GetPacketsVersion();
    static bool IsPrintingOn() { return sPrintPackets; }
    // On from the start; for runs that must stay quiet.
    static void SetPrinting(bool on) { sPrintPackets = on; }

    int mPacketID;
    unsigned short mAppID;

private:
    static bool sPrintPackets;
};

// The two sides' bases; they add no fields.
class CClientPacket : public CPacket {
public:
    explicit CClientPacket(int packetID) : CPacket(packetID) {}
};

class CServerPacket : public CPacket {
public:
    explicit CServerPacket(int packetID) : CPacket(packetID) {}
};

// The log all packet printing goes to.
void PrintPacketLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

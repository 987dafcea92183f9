#pragma once

#include "JOXExtensions/NetworkClient/CPacket.h"
#include "JOXExtensions/NetworkClient/PacketFields.h"
#include "net/transport/IPAddress.h"

// A chat line; an empty room name is the global chat.
class CChatPacket : public CPacket {
public:
    CChatPacket() : CPacket(COMMON_CHAT_DATA) {}
    ~CChatPacket() override;

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void SetChatRoomName(const char* name) { SetPacketString(&mChatRoomName, name, "_packet.mChatRoomName"); }
    void SetPlayerName(const char* name) { SetPacketString(&mPlayerName, name, "_packet.mPlayerName"); }
    void SetChatMsg(const char* text) { SetPacketString(&mChatMsg, text, "_packet.mChatMsg"); }

    char* mChatRoomName = nullptr;
    char* mPlayerName = nullptr;
    char* mChatMsg = nullptr;
};

// A message shown as a ticker (an invitation, for one), sent under the chat id.
class CTickerMessageTimePacket : public CPacket {
public:
    CTickerMessageTimePacket() : CPacket(COMMON_CHAT_DATA) {}
    ~CTickerMessageTimePacket() override { FreePacketString(&mTickerMessage); }

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void SetTickerMessage(const char* text) { SetPacketString(&mTickerMessage, text, "_tickerMessage.mTickerMessage"); }

    int mTickerType = 0;
    int mTickerID = 0;
    int mNumTimeToDisplay = 0;
    int mTickerLife = 0;
    unsigned short mApp = 0;
    IPAddress mIP;
    char* mTickerMessage = nullptr;
};

class CGameStatusPacket : public CPacket {
public:
    static constexpr int kGameStart = 3;

    CGameStatusPacket() : CPacket(kGameStatusPacketID) {}

    void VisitFields(FieldWalker& fields) override;

    int mGameStatus = 0;
};

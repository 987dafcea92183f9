#pragma once

#include <string>
#include <vector>

#include "JOXExtensions/NetworkClient/CModel.h"
#include "net/transport/CContainer.h"

// One chat line: owned copies of the message and of its player's name.
class CChatData : public CContainerData {
public:
    CChatData() = default;
    ~CChatData() override;

    void Free() override;
    void SetMessage(const char* message);
    void SetPlayerName(const char* name);
    const char* GetMessage() const { return mMessage; }
    const char* GetPlayerName() const { return mPlayerName; }

private:
    char* mMessage = nullptr;
    char* mPlayerName = nullptr;
};

// The forbidden words of "filter.txt", lower case; a message holding one
// anywhere, even inside a longer word, is refused.
class CBadWordFilter {
public:
    static constexpr const char* kFileName = "filter.txt";

    // True also without the file: then every non-empty message passes.
    bool PopulateVulgarWords();
    bool ValidateMessage(const char* text) const;
    int GetWordCount() const { return static_cast<int>(mWords.size()); }

private:
    std::vector<std::string> mWords;
};

// Writes `source` into `destination` with the text emoticons turned into the
// chat font's glyph characters. False when a buffer is missing or the
// destination is shorter than the source; the result never is longer.
bool ReplaceTextToSmilies(const char* source, int sourceLength, char* destination, int destinationLength);

// What the global and the room chat share: the lines in arrival order, the
// filter, and sending through the network manager.
class CChatModel : public CModel {
public:
    // Older lines are dropped beyond this, however long the server talks.
    static constexpr int kMaxLines = 200;
    enum { E_CMD_SEND_CHAT = 2 };

    bool VInit() override;
    int VProcessCommand(int command, char* text) override;

    CContainer<CChatData, int>* GetChatDataList() { return &mLines; }
    const CBadWordFilter& GetFilter() const { return mFilter; }
    // Appends and notifies.
    void AddChat(const char* message, const char* playerName);
    // Without notifying.
    void ClearChat() { mLines.RemoveAll(); }
    // False when nothing was queued (refused text, no room, not registered).
    virtual bool SendChat(const char* text) = 0;

protected:
    void AppendLine(const char* message, const char* playerName);
    bool SendTo(const char* text, const char* roomName);

private:
    CContainer<CChatData, int> mLines;
    CBadWordFilter mFilter;
};

// The chat of every player of the application, filled while a view watches
// it (service 5).
class CGlobalChatModel : public CChatModel {
public:
    static constexpr int kChatService = 5;

    CGlobalChatModel() { SetType(E_MODEL_GLOBAL_CHAT); }

    void VAttach(IObserver* observer) override;
    void VDettach(IObserver* observer) override;
    void VHandlePacket(CPacket* packet) override;
    bool SendChat(const char* text) override;
};

// The chat of the room this player is in; emptied whenever a room comes or goes.
class CGameRoomChatModel : public CChatModel {
public:
    CGameRoomChatModel() { SetType(E_MODEL_GAME_ROOM_CHAT); }

    void VHandlePacket(CPacket* packet) override;
    bool SendChat(const char* text) override;
};

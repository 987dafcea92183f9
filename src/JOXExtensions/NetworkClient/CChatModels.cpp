#include "JOXExtensions/NetworkClient/CChatModels.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/IGameRoomData.h"
#include "JOXExtensions/NetworkClient/PacketFields.h"
#include "engine/io/FileUtils.h"

namespace {

struct Smiley {
    const char* text;
    char glyph;
};

// Searched in this order: the short forms first, as the chat font expects.
constexpr Smiley kSmilies[] = {
    {":)", '~'},  {":-)", '~'}, {";)", '>'}, {";-)", '>'}, {":*", '<'},  {":-*", '<'}, {":-/", '|'},
    {":P", ']'},  {":-P", ']'}, {"8)", '['}, {"8-)", '['}, {"x(", '}'},  {"x-(", '}'}, {":O", '{'},
    {":-O", '{'}, {":-(", '^'}, {":(", '^'}, {":D", '%'},  {":-D", '%'},
};

bool EndsWord(char c) { return c == '\0' || c == ' ' || c == '\r' || c == '\n'; }

std::string LowerCase(const char* text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

CChatData::~CChatData() { Free(); }

void CChatData::Free() {
    FreePacketString(&mMessage);
    FreePacketString(&mPlayerName);
}

void CChatData::SetMessage(const char* message) { SetPacketString(&mMessage, message, "mMessage"); }
void CChatData::SetPlayerName(const char* name) { SetPacketString(&mPlayerName, name, "mPlayerName"); }

bool CBadWordFilter::PopulateVulgarWords() {
    mWords.clear();
    engine::FileUtils& files = engine::FileUtils::shared();
    std::string text;
    if (!files.isFileExist(kFileName) || !files.getText(kFileName, text)) return true;
    // A line longer than 99 bytes gives one word per 99 bytes.
    constexpr size_t kLongestWord = 99;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        for (size_t piece = at; piece < end; piece += kLongestWord) {
            std::string word = text.substr(piece, std::min(kLongestWord, end - piece));
            // A file written with CR line ends must not leave "\r" in its words.
            while (!word.empty() && word.back() == '\r') word.pop_back();
            // A single letter would refuse nearly every message.
            if (word.size() >= 2) mWords.push_back(LowerCase(word.c_str()));
        }
        at = end + 1;
    }
    return true;
}

bool CBadWordFilter::ValidateMessage(const char* text) const {
    if (!text || !*text) return false;
    const std::string lower = LowerCase(text);
    for (const std::string& word : mWords)
        if (lower.find(word) != std::string::npos) return false;
    return true;
}

bool ReplaceTextToSmilies(const char* source, int sourceLength, char* destination, int destinationLength) {
    if (!source || !destination || sourceLength < 0 || destinationLength < sourceLength || destinationLength <= 0)
        return false;
    int in = 0, out = 0;
    while (in < sourceLength && source[in] != '\0') {
        char next = source[in];
        int taken = 1;
        for (const Smiley& smiley : kSmilies) {
            const int length = static_cast<int>(std::strlen(smiley.text));
            if (in + length > sourceLength || std::strncmp(source + in, smiley.text, length) != 0) continue;
            if (!EndsWord(in + length < sourceLength ? source[in + length] : '\0')) continue;
            next = smiley.glyph;
            taken = length;
            break;
        }
        // One byte stays for the terminator: a text that does not fit whole
        // fails rather than losing its end.
        if (out >= destinationLength - 1) {
            destination[0] = '\0';
            return false;
        }
        destination[out++] = next;
        in += taken;
    }
    destination[out] = '\0';
    return true;
}

bool CChatModel::VInit() { return mFilter.PopulateVulgarWords(); }

int CChatModel::VProcessCommand(int command, char* text) {
    if (command != E_CMD_SEND_CHAT) return 0;
    SendChat(text);
    return 1;
}

void CChatModel::AppendLine(const char* message, const char* playerName) {
    while (mLines.GetSize() >= kMaxLines) mLines.Remove(mLines.GetDataAt(0));
    CChatData* line = mLines.GetEmptyData();
    if (!line) PacketMemoryFull("mMessage");
    line->SetMessage(message);
    line->SetPlayerName(playerName);
    mLines.PushBack(line);
}

void CChatModel::AddChat(const char* message, const char* playerName) {
    AppendLine(message, playerName);
    NotifyAll();
}

bool CChatModel::SendTo(const char* text, const char* roomName) {
    if (!mFilter.ValidateMessage(text)) return false;
    const int length = static_cast<int>(std::strlen(text));
    std::string replaced(static_cast<size_t>(length) + 1, '\0');
    const bool ok = ReplaceTextToSmilies(text, length, &replaced[0], length + 1);
    CChatPacket packet;
    packet.SetChatMsg(ok ? replaced.c_str() : text);
    packet.SetChatRoomName(roomName);
    return CNetworkManager::sharedNetworkManager()->PackAndSend(&packet, true, false) != 0;
}

void CGlobalChatModel::VAttach(IObserver* observer) {
    const bool first = GetObserverCount() == 0;
    CModel::VAttach(observer);
    if (first && GetObserverCount() == 1) CNetworkManager::sharedNetworkManager()->EnableService(kChatService);
}

void CGlobalChatModel::VDettach(IObserver* observer) {
    const int before = GetObserverCount();
    CModel::VDettach(observer);
    if (before == 1 && GetObserverCount() == 0) {
        ClearChat();
        CNetworkManager::sharedNetworkManager()->DisableService(kChatService);
    }
}

void CGlobalChatModel::VHandlePacket(CPacket* packet) {
    if (!packet) return;
    if (packet->mPacketID == SERVER_RESPONSE_CHAT_HISTORY) {
        auto* history = static_cast<CServerResonseChatHistory*>(packet);
        ClearChat();
        // The server sends the newest line first.
        for (int i = history->mLines.GetCount() - 1; i >= 0; --i)
            AppendLine(history->mLines[i].mMessage, history->mLines[i].mPlayerName);
        NotifyAll();
    } else if (packet->mPacketID == COMMON_CHAT_DATA) {
        auto* chat = dynamic_cast<CChatPacket*>(packet);
        if (chat && (!chat->mChatRoomName || !*chat->mChatRoomName)) AddChat(chat->mChatMsg, chat->mPlayerName);
    }
}

bool CGlobalChatModel::SendChat(const char* text) { return SendTo(text, ""); }

void CGameRoomChatModel::VHandlePacket(CPacket* packet) {
    if (!packet) return;
    if (packet->mPacketID == SERVER_RESPONSE_NEW_ROOM_CREATED || packet->mPacketID == SERVER_RESPONSE_ROOM_DELETED) {
        ClearChat();
    } else if (packet->mPacketID == COMMON_CHAT_DATA) {
        auto* chat = dynamic_cast<CChatPacket*>(packet);
        if (chat && chat->mChatRoomName && *chat->mChatRoomName) AddChat(chat->mChatMsg, chat->mPlayerName);
    }
}

bool CGameRoomChatModel::SendChat(const char* text) {
    const IGameRoomData* room = CNetworkManager::sharedNetworkManager()->GetMyRoom();
    if (!room) return false;
    char roomName[16];
    std::snprintf(roomName, sizeof roomName, "%u", static_cast<unsigned>(room->GetID()));
    return SendTo(text, roomName);
}

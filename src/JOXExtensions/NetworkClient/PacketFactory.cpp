#include "JOXExtensions/NetworkClient/PacketFactory.h"

#include <new>

#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"
#include "JOXExtensions/NetworkClient/CRoutedPackets.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"

namespace {

template <typename T>
CPacket* Make() {
    CPacket* packet = new (std::nothrow) T();
    if (!packet) PacketMemoryFull("_receivedPacket");
    return packet;
}

}  // namespace

CPacket* CreatePacket(int packetID) {
    switch (packetID) {
        case COMMON_CHAT_DATA: return Make<CChatPacket>();
        case CLIENT_REQUEST_DEREGISTER_APP: return Make<CClientDeRegApp>();
        case CLIENT_REQUEST_REGISTER_SERVICE: return Make<CClientRegisterService>();
        case CLIENT_REQUEST_UPDATE_REGISTER_SERVICE_FOR_A_PLAYER: return Make<CClientUpdateRegisterService>();
        case CLIENT_REQUEST_CHANGE_PLAYER_NAME: return Make<CClientPlayerChangeName>();
        case CLIENT_REQUEST_GET_GAME_HIGHSCORE_OF_TOP_N: return Make<CClientGetGameHighScoreForTopN>();
        case CLIENT_REQUEST_NEW_ROOM: return Make<CClientRequestNewRoom>();
        case CLIENT_REQUEST_DELETE_ROOM: return Make<CClientRequestDeleteRoom>();
        case CLIENT_REQUEST_CHANGE_ROOM_STATUS: return Make<CClientRequestChangeRoomStatus>();
        case CLIENT_REQUEST_JOIN_ROOM: return Make<CClientRequestJoinRoom>();
        case CLIENT_REQUEST_UNJOIN_ROOM: return Make<CClientRequestUnjoinRoom>();
        case CLIENT_REQUEST_CANCEL_JOIN_REQUEST: return Make<CClientRequestCancelJoinRequest>();
        case CLIENT_REQUEST_ROUTE_PACKET: return Make<CGameRoomPacketToRoute>();
        case CLIENT_RESPONSE_ADD_PLAYER: return Make<CClientResponseAddPlayer>();
        case CLIENT_RESPONSE_REMOVE_PLAYER: return Make<CClientResponseRemovePlayer>();
        case CLIENT_REQUEST_REGISTER_APP_VERSION: return Make<CClientRegisterAppVersion>();
        case CLIENT_REQUEST_REGISTER_APP_AVATAR: return Make<CClientRegisterAppAvatar>();
        case CLIENT_REQUEST_SEND_PACKET_TO_IP: return Make<CClientRequestSendPacketToIP>();
        case CLIENT_REQUEST_UPDATE_HIGH_SCORE_AND_UNLOCK_LEVEL:
            return Make<CClientRequestUpdateHighScoreAndUnlockLevel>();
        case SERVER_RESPONSE_APP_REGISTRATION_DONE: return Make<CServerAppRegDone>();
        case SERVER_RESPONSE_PLAYER_CHANGE_NAME_REQUEST_REJECTED: return Make<CServerPlayerChangeNameRejected>();
        case SERVER_RESPONSE_PLAYER_NAME_CHANGED: return Make<CServerPlayerChanged>();
        case SERVER_RESPONSE_SCORE_SUBMITTED: return Make<CServerScoreSubmitted>();
        case SERVER_RESPONSE_CONTAINS_GAME_ROOM_LIST: return Make<CServerContainsGameRoomList>();
        case SERVER_RESPONSE_CONTAINS_GAME_HIGH_SCORE_FOR_TOP_N: return Make<CServerContainsGameHighScoreForTopN>();
        case SERVER_RESPONSE_CHAT_HISTORY: return Make<CServerResonseChatHistory>();
        case SERVER_RESPONSE_NEW_ROOM_CREATED: return Make<CServerGameRoomCreated>();
        case SERVER_RESPONSE_ROOM_DELETED: return Make<CServerGameRoomDeleted>();
        case SERVER_RESPONSE_ROOM_STATUS_CHANGED: return Make<CServerGameRoomStatusChanged>();
        case SERVER_RESPONSE_JOIN_ROOM_REQUEST_ACCEPTED: return Make<CServerGameRoomJoinRequestAccepted>();
        case SERVER_RESPONSE_JOIN_ROOM_REQUEST_REJECTED: return Make<CServerGameRoomJoinRequestRejected>();
        case SERVER_RESPONSE_PLAYER_LEFT: return Make<CServerGameRoomPlayerLeft>();
        case SERVER_RESPONSE_ROOM_DETAIL: return Make<CServerGameRoomPlayerList>();
        case SERVER_RESPONSE_VERSION_REGISTER_FAILED: return Make<CServerAppRegFailed>();
        case SERVER_RESPONSE_PLAYER_PROFILES: return Make<CServerResponsePlayerProfile>();
        case SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE: return Make<CServerAvtAppRegDone>();
        case SERVER_RESPONSE_HIGH_SCORE_AND_UNLOCK_LEVEL: return Make<CServerResponseMyHighScoreAndUnlockLevel>();
        case kCommunicationPortPacketID: return Make<CServerResonseCommunicationPortNumbers>();
        case kGameStatusPacketID: return Make<CGameStatusPacket>();
        default: return nullptr;
    }
}

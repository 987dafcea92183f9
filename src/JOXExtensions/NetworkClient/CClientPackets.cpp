#include "JOXExtensions/NetworkClient/CClientPackets.h"

#include "net/transport/CBitStream.h"

bool CRegisteredService::PackThis(CBitStream* stream) const { return stream->Write(mServiceID); }

void CRegisteredService::UnpackThis(CBitStream* stream) { stream->Read(&mServiceID); }

bool CClientRegisterService::PackThis(CBitStream* stream) {
    return CClientPacket::PackThis(stream) && stream->Write(mServices.GetCount()) && mServices.Pack(stream) &&
           stream->Write(mNotifyFromOthers);
}

bool CClientRegisterService::UnpackThis(CBitStream* stream) {
    Free();
    if (!stream) return false;
    CClientPacket::UnpackThis(stream);
    int count = 0;
    stream->Read(&count);
    mServices.Unpack(stream, count, "mServices");
    stream->Read(&mNotifyFromOthers);
    return !stream->IsError();
}

void CClientRegisterService::PrintPacketContents() {
    CClientPacket::PrintPacketContents();
    PrintPacketLine("Totatl services \t=%d", mServices.GetCount());
    for (const CRegisteredService& service : mServices) PrintPacketLine("\tService=%d", service.mServiceID);
    PrintPacketLine("NOTIFY FROM OTHERS \t=%d", mNotifyFromOthers);
}

bool CServiceSwitch::PackThis(CBitStream* stream) const { return stream->Write(mServiceID) && stream->Write(mEnable); }

void CServiceSwitch::UnpackThis(CBitStream* stream) {
    stream->Read(&mServiceID);
    stream->Read(&mEnable);
}

bool CClientUpdateRegisterService::PackThis(CBitStream* stream) {
    return CClientPacket::PackThis(stream) && stream->Write(mServices.GetCount()) && mServices.Pack(stream);
}

bool CClientUpdateRegisterService::UnpackThis(CBitStream* stream) {
    Free();
    if (!stream) return false;
    CClientPacket::UnpackThis(stream);
    int count = 0;
    stream->Read(&count);
    mServices.Unpack(stream, count, "mServices");
    return !stream->IsError();
}

void CClientUpdateRegisterService::PrintPacketContents() {
    CClientPacket::PrintPacketContents();
    PrintPacketLine("Totatl services \t=%d", mServices.GetCount());
    for (const CServiceSwitch& service : mServices) {
        PrintPacketLine("\tService=%d", service.mServiceID);
        PrintPacketLine("\tEnable=%d", service.mEnable);
    }
}

bool CClientPlayerChangeName::PackThis(CBitStream* stream) {
    return CClientPacket::PackThis(stream) && stream->WriteString(mNewName);
}

bool CClientPlayerChangeName::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CClientPacket::UnpackThis(stream);
    ReadPacketString(stream, &mNewName, "mNewName");
    return !stream->IsError();
}

void CClientPlayerChangeName::PrintPacketContents() {
    CClientPacket::PrintPacketContents();
    PrintPacketLine("NEW NAME \t=%s", Printable(mNewName));
}

bool CClientGetGameHighScoreForTopN::PackThis(CBitStream* stream) {
    return CClientPacket::PackThis(stream) && stream->Write(mTopN);
}

bool CClientGetGameHighScoreForTopN::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CClientPacket::UnpackThis(stream);
    stream->Read(&mTopN);
    return !stream->IsError();
}

void CClientGetGameHighScoreForTopN::PrintPacketContents() {
    CClientPacket::PrintPacketContents();
    PrintPacketLine("FOR TOP \t= %hu", mTopN);
}

bool CAppScore::PackThis(CBitStream* stream) const {
    return stream->Write(mAppID) && stream->Write(mScore) && stream->Write(mUnlockLevel);
}

void CAppScore::UnpackThis(CBitStream* stream) {
    stream->Read(&mAppID);
    stream->Read(&mScore);
    stream->Read(&mUnlockLevel);
}

bool CClientRequestUpdateHighScoreAndUnlockLevel::PackThis(CBitStream* stream) {
    return CClientPacket::PackThis(stream) && stream->Write(static_cast<unsigned short>(mScores.GetCount())) &&
           mScores.Pack(stream);
}

bool CClientRequestUpdateHighScoreAndUnlockLevel::UnpackThis(CBitStream* stream) {
    Free();
    if (!stream) return false;
    CClientPacket::UnpackThis(stream);
    unsigned short count = 0;
    stream->Read(&count);
    mScores.Unpack(stream, count, "mScores");
    return !stream->IsError();
}

void CClientRequestUpdateHighScoreAndUnlockLevel::PrintPacketContents() {
    CClientPacket::PrintPacketContents();
    PrintPacketLine("TOTAL APPS=%d", mScores.GetCount());
    for (int i = 0; i < mScores.GetCount(); ++i)
        PrintPacketLine("%d) ID %u Score %u UnlockLevel=%d", i, static_cast<unsigned>(mScores[i].mAppID),
                        mScores[i].mScore, mScores[i].mUnlockLevel);
}

CClientRegisterAppVersion::CClientRegisterAppVersion(int packetID) : CClientPacket(packetID) {
    mNetCoreVersion.SetVersion(GetNetCoreVersion());
    const int packets = GetPacketsVersion();
    mPacketVersion.SetVersion(static_cast<unsigned char>(packets), static_cast<unsigned char>(packets >> 8),
                              static_cast<unsigned char>(packets >> 16));
}

CClientRegisterAppVersion::~CClientRegisterAppVersion() {
    FreePacketString(&mAppName);
    FreePacketString(&mPlayerName);
    FreePacketString(&mServerIP);
}

bool CClientRegisterAppVersion::PackThis(CBitStream* stream) {
    return CClientPacket::PackThis(stream) && stream->WriteString(mAppName) && stream->WriteString(mPlayerName) &&
           stream->WriteString(mServerIP) && mPortRange.PackThis(stream) && mNetCoreVersion.PackThis(stream) &&
           mPacketVersion.PackThis(stream) && mClientVersion.PackThis(stream);
}

bool CClientRegisterAppVersion::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CClientPacket::UnpackThis(stream);
    ReadPacketString(stream, &mAppName, "mAppName");
    ReadPacketString(stream, &mPlayerName, "mPlayerName");
    ReadPacketString(stream, &mServerIP, "mServerIP");
    mPortRange.UnpackThis(stream);
    mNetCoreVersion.UnpackThis(stream);
    mPacketVersion.UnpackThis(stream);
    mClientVersion.UnpackThis(stream);
    return !stream->IsError();
}

void CClientRegisterAppVersion::PrintPacketContents() {
    CClientPacket::PrintPacketContents();
    PrintPacketLine("App Name=%s", Printable(mAppName));
    PrintPacketLine("Player Name=%s", Printable(mPlayerName));
    PrintPacketLine("Port Range=%s", mPortRange.GetString());
    PrintPacketLine("Server IP=%s", Printable(mServerIP));
    PrintPacketLine("NetCore %s", mNetCoreVersion.GetString());
    PrintPacketLine("Packet %s", mPacketVersion.GetString());
    PrintPacketLine("Client %s", mClientVersion.GetString());
}

bool CClientRegisterAppAvatar::PackThis(CBitStream* stream) {
    return CClientRegisterAppVersion::PackThis(stream) && stream->Write(mAvatarID);
}

bool CClientRegisterAppAvatar::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CClientRegisterAppVersion::UnpackThis(stream);
    stream->Read(&mAvatarID);
    return !stream->IsError();
}

void CClientRegisterAppAvatar::PrintPacketContents() {
    CClientRegisterAppVersion::PrintPacketContents();
    PrintPacketLine("Avatar Id =%d", mAvatarID);
}

#include "JOXExtensions/NetworkClient/CServerPackets.h"

#include "net/transport/CBitStream.h"

bool CServerAppRegDone::PackThis(CBitStream* stream) {
    return CServerPacket::PackThis(stream) && mIP.PackThis(stream) && stream->WriteString(mPlayerName);
}

bool CServerAppRegDone::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CServerPacket::UnpackThis(stream);
    mIP.UnpackThis(stream);
    ReadPacketString(stream, &mPlayerName, "mPlayerName");
    return !stream->IsError();
}

void CServerAppRegDone::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    PrintPacketLine("IP  %s", mIP.GetString());
    PrintPacketLine("OLD NAME \t=%s", Printable(mPlayerName));
}

bool CServerAvtAppRegDone::PackThis(CBitStream* stream) {
    return CServerAppRegDone::PackThis(stream) && stream->WriteString(mSeatNo) && stream->Write(mAvatarID) &&
           stream->Write(mHighScore) && stream->Write(mUnlockLevel);
}

bool CServerAvtAppRegDone::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CServerAppRegDone::UnpackThis(stream);
    ReadPacketString(stream, &mSeatNo, "mSeatNo");
    stream->Read(&mAvatarID);
    stream->Read(&mHighScore);
    stream->Read(&mUnlockLevel);
    return !stream->IsError();
}

void CServerAvtAppRegDone::PrintPacketContents() {
    CServerAppRegDone::PrintPacketContents();
    PrintPacketLine("SEAT No %s", Printable(mSeatNo));
    PrintPacketLine("Avatart id =%d", mAvatarID);
    PrintPacketLine("High Score =%u", mHighScore);
    PrintPacketLine("UnlockLevel =%u", static_cast<unsigned>(mUnlockLevel));
}

bool CServerAppRegFailed::PackThis(CBitStream* stream) {
    return CServerPacket::PackThis(stream) && stream->WriteString(mReason);
}

bool CServerAppRegFailed::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CServerPacket::UnpackThis(stream);
    ReadPacketString(stream, &mReason, "mReason");
    return !stream->IsError();
}

void CServerAppRegFailed::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    PrintPacketLine("Registration Failed Reasone %s", Printable(mReason));
}

CNameChange::~CNameChange() {
    FreePacketString(&mOldName);
    FreePacketString(&mNewName);
}

void CNameChange::Set(const char* oldName, const char* newName) {
    SetPacketString(&mOldName, oldName, "mOldName");
    SetPacketString(&mNewName, newName, "mNewName");
}

bool CNameChange::PackThis(CBitStream* stream) const {
    return stream->WriteString(mOldName) && stream->WriteString(mNewName);
}

void CNameChange::UnpackThis(CBitStream* stream) {
    ReadPacketString(stream, &mOldName, "mOldName");
    ReadPacketString(stream, &mNewName, "mNewName");
}

void CNameChange::Print() const {
    PrintPacketLine("Old Name :%s", Printable(mOldName));
    PrintPacketLine("New Name :%s", Printable(mNewName));
}

bool CServerPlayerChangeNameRejected::PackThis(CBitStream* stream) {
    return CServerPacket::PackThis(stream) && mNames.PackThis(stream);
}

bool CServerPlayerChangeNameRejected::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CServerPacket::UnpackThis(stream);
    mNames.UnpackThis(stream);
    return !stream->IsError();
}

void CServerPlayerChangeNameRejected::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    mNames.Print();
}

bool CServerPlayerChanged::PackThis(CBitStream* stream) {
    return CServerPacket::PackThis(stream) && mNames.PackThis(stream);
}

bool CServerPlayerChanged::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CServerPacket::UnpackThis(stream);
    mNames.UnpackThis(stream);
    return !stream->IsError();
}

void CServerPlayerChanged::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    mNames.Print();
}

bool CServerResonseCommunicationPortNumbers::PackThis(CBitStream* stream) {
    return CServerPacket::PackThis(stream) && stream->Write(mPort);
}

bool CServerResonseCommunicationPortNumbers::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CServerPacket::UnpackThis(stream);
    stream->Read(&mPort);
    return !stream->IsError();
}

void CServerResonseCommunicationPortNumbers::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    PrintPacketLine("Communication port no %u", static_cast<unsigned>(mPort));
}

bool CServerResponseMyHighScoreAndUnlockLevel::PackThis(CBitStream* stream) {
    return CServerPacket::PackThis(stream) && stream->Write(mScore) && stream->Write(mUnlockLevel);
}

bool CServerResponseMyHighScoreAndUnlockLevel::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CServerPacket::UnpackThis(stream);
    stream->Read(&mScore);
    stream->Read(&mUnlockLevel);
    return !stream->IsError();
}

void CServerResponseMyHighScoreAndUnlockLevel::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    PrintPacketLine("Score %u UnlockLevel=%d", mScore, mUnlockLevel);
}

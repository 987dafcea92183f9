#include "JOXExtensions/NetworkClient/CServerPackets.h"

void CServerAppRegDone::VisitFields(FieldWalker& fields) {
    CServerPacket::VisitFields(fields);
    fields.Field(mIP);
    fields.Text(mPlayerName, "mPlayerName");
}

void CServerAppRegDone::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    PrintPacketLine("IP  %s", mIP.GetString());
    PrintPacketLine("OLD NAME \t=%s", Printable(mPlayerName));
}

void CServerAvtAppRegDone::VisitFields(FieldWalker& fields) {
    CServerAppRegDone::VisitFields(fields);
    fields.Text(mSeatNo, "mSeatNo");
    fields.Field(mAvatarID);
    fields.Field(mHighScore);
    fields.Field(mUnlockLevel);
}

void CServerAvtAppRegDone::PrintPacketContents() {
    CServerAppRegDone::PrintPacketContents();
    PrintPacketLine("SEAT No %s", Printable(mSeatNo));
    PrintPacketLine("Avatart id =%d", mAvatarID);
    PrintPacketLine("High Score =%u", mHighScore);
    PrintPacketLine("UnlockLevel =%u", static_cast<unsigned>(mUnlockLevel));
}

void CServerAppRegFailed::VisitFields(FieldWalker& fields) {
    CServerPacket::VisitFields(fields);
    fields.Text(mReason, "mReason");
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

void CNameChange::VisitFields(FieldWalker& fields) {
    fields.Text(mOldName, "mOldName");
    fields.Text(mNewName, "mNewName");
}

void CNameChange::Print() const {
    PrintPacketLine("Old Name :%s", Printable(mOldName));
    PrintPacketLine("New Name :%s", Printable(mNewName));
}

void CServerPlayerChangeNameRejected::VisitFields(FieldWalker& fields) {
    CServerPacket::VisitFields(fields);
    mNames.VisitFields(fields);
}

void CServerPlayerChangeNameRejected::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    mNames.Print();
}

void CServerPlayerChanged::VisitFields(FieldWalker& fields) {
    CServerPacket::VisitFields(fields);
    mNames.VisitFields(fields);
}

void CServerPlayerChanged::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    mNames.Print();
}

void CServerResonseCommunicationPortNumbers::VisitFields(FieldWalker& fields) {
    CServerPacket::VisitFields(fields);
    fields.Field(mPort);
}

void CServerResonseCommunicationPortNumbers::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    PrintPacketLine("Communication port no %u", static_cast<unsigned>(mPort));
}

void CServerResponseMyHighScoreAndUnlockLevel::VisitFields(FieldWalker& fields) {
    CServerPacket::VisitFields(fields);
    fields.Field(mScore);
    fields.Field(mUnlockLevel);
}

void CServerResponseMyHighScoreAndUnlockLevel::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    PrintPacketLine("Score %u UnlockLevel=%d", mScore, mUnlockLevel);
}

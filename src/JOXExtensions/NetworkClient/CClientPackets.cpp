#include "JOXExtensions/NetworkClient/CClientPackets.h"

void CRegisteredService::VisitFields(FieldWalker& fields) { fields.Field(mServiceID); }

void CClientRegisterService::VisitFields(FieldWalker& fields) {
    CClientPacket::VisitFields(fields);
    fields.List(mServices, ECountWidth::Int32, "mServices");
    fields.Field(mNotifyFromOthers);
}

void CClientRegisterService::PrintPacketContents() {
    CClientPacket::PrintPacketContents();
    PrintPacketLine("Totatl services \t=%d", mServices.GetCount());
    for (const CRegisteredService& service : mServices) PrintPacketLine("\tService=%d", service.mServiceID);
    PrintPacketLine("NOTIFY FROM OTHERS \t=%d", mNotifyFromOthers);
}

void CServiceSwitch::VisitFields(FieldWalker& fields) {
    fields.Field(mServiceID);
    fields.Field(mEnable);
}

void CClientUpdateRegisterService::VisitFields(FieldWalker& fields) {
    CClientPacket::VisitFields(fields);
    fields.List(mServices, ECountWidth::Int32, "mServices");
}

void CClientUpdateRegisterService::PrintPacketContents() {
    CClientPacket::PrintPacketContents();
    PrintPacketLine("Totatl services \t=%d", mServices.GetCount());
    for (const CServiceSwitch& service : mServices) {
        PrintPacketLine("\tService=%d", service.mServiceID);
        PrintPacketLine("\tEnable=%d", service.mEnable);
    }
}

void CClientPlayerChangeName::VisitFields(FieldWalker& fields) {
    CClientPacket::VisitFields(fields);
    fields.Text(mNewName, "mNewName");
}

void CClientPlayerChangeName::PrintPacketContents() {
    CClientPacket::PrintPacketContents();
    PrintPacketLine("NEW NAME \t=%s", Printable(mNewName));
}

void CClientGetGameHighScoreForTopN::VisitFields(FieldWalker& fields) {
    CClientPacket::VisitFields(fields);
    fields.Field(mTopN);
}

void CClientGetGameHighScoreForTopN::PrintPacketContents() {
    CClientPacket::PrintPacketContents();
    PrintPacketLine("FOR TOP \t= %hu", mTopN);
}

void CAppScore::VisitFields(FieldWalker& fields) {
    fields.Field(mAppID);
    fields.Field(mScore);
    fields.Field(mUnlockLevel);
}

void CClientRequestUpdateHighScoreAndUnlockLevel::VisitFields(FieldWalker& fields) {
    CClientPacket::VisitFields(fields);
    fields.List(mScores, ECountWidth::UInt16, "mScores");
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

void CClientRegisterAppVersion::VisitFields(FieldWalker& fields) {
    CClientPacket::VisitFields(fields);
    fields.Text(mAppName, "mAppName");
    fields.Text(mPlayerName, "mPlayerName");
    fields.Text(mServerIP, "mServerIP");
    fields.Field(mPortRange);
    fields.Field(mNetCoreVersion);
    fields.Field(mPacketVersion);
    fields.Field(mClientVersion);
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

void CClientRegisterAppAvatar::VisitFields(FieldWalker& fields) {
    CClientRegisterAppVersion::VisitFields(fields);
    fields.Field(mAvatarID);
}

void CClientRegisterAppAvatar::PrintPacketContents() {
    CClientRegisterAppVersion::PrintPacketContents();
    PrintPacketLine("Avatar Id =%d", mAvatarID);
}

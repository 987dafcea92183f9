#include "JOXExtensions/NetworkClient/CPacket.h"

#include <cstdarg>
#include <cstdio>

#include "JOXExtensions/NetworkClient/PacketFields.h"
#include "engine/core/Log.h"
#include "net/transport/CBitStream.h"

bool CPacket::sPrintPackets = true;

bool CPacket::PackThis(CBitStream* stream) {
    if (!stream) return false;
    FieldWalker packer(FieldWalker::EMode::Pack, stream);
    VisitFields(packer);
    return packer.IsPackOk();
}

bool CPacket::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    FieldWalker unpacker(FieldWalker::EMode::Unpack, stream);
    VisitFields(unpacker);
    return !stream->IsError();
}

void CPacket::VisitFields(FieldWalker& fields) {
    fields.Field(mPacketID);
    fields.Field(mAppID);
}

void CPacket::PrintPacketContents() {
    if (!sPrintPackets) return;
    PrintPacketLine("APP ID : %u  , PACKET TYPE  %d :  %s", static_cast<unsigned>(mAppID), mPacketID,
                    GetAppPacketIDName(mPacketID));
}

int CPacket::GetPacketsVersion() { return 1 | 1 << 8 | 3 << 16; }

void PrintPacketLine(const char* format, ...) {
    if (!CPacket::IsPrintingOn()) return;
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    engine::logPrint(engine::LogPriority::Debug, "CPacket", "%s", line);
}

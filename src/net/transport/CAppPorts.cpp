#include "net/transport/CAppPorts.h"

#include <cstdio>

#include "net/transport/CBitStream.h"
#include "net/transport/Endian.h"

thread_local char CAppPorts::mDisplay[32];

bool CAppPorts::IsPortInRange(unsigned short networkPort) const {
    const unsigned short port = ConvertHostToBEndian(networkPort);
    return mLow <= port && port <= mHigh;
}

bool CAppPorts::PackThis(CBitStream* stream) const { return stream && stream->Write(mLow) && stream->Write(mHigh); }

bool CAppPorts::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    const bool ok = stream->Read(&mLow) && stream->Read(&mHigh);
    if (!ok) mLow = mHigh = 0;
    return ok;
}

const char* CAppPorts::GetString() const {
    std::snprintf(mDisplay, sizeof mDisplay, "[%u,%u]", static_cast<unsigned>(mLow), static_cast<unsigned>(mHigh));
    return mDisplay;
}

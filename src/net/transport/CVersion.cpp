#include "net/transport/CVersion.h"

#include <cstdio>

#include "net/transport/CBitStream.h"

thread_local char CVersion::mDisplay[16];

void CVersion::SetVersion(unsigned char major, unsigned char minor, unsigned char patch) {
    mMajor = major;
    mMinor = minor;
    mPatch = patch;
}

void CVersion::SetVersion(const CVersion* other) {
    if (other) *this = *other;
}

bool CVersion::PackThis(CBitStream* stream) const {
    return stream && stream->Write(mMajor) && stream->Write(mMinor) && stream->Write(mPatch);
}

bool CVersion::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    const bool ok = stream->Read(&mMajor) && stream->Read(&mMinor) && stream->Read(&mPatch);
    if (!ok) SetVersion(0, 0, 0);
    return ok;
}

const char* CVersion::GetString() const {
    std::snprintf(mDisplay, sizeof mDisplay, "v%d.%d.%d", mMajor, mMinor, mPatch);
    return mDisplay;
}

const CVersion* GetNetCoreVersion() {
    static const CVersion version(1, 1, 1);
    return &version;
}

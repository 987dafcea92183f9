#pragma once

class CBitStream;

// major.minor.patch of the transport, the packet formats or a client.
class CVersion {
public:
    CVersion() : mMajor(0), mMinor(0), mPatch(0) {}
    CVersion(unsigned char major, unsigned char minor, unsigned char patch)
        : mMajor(major), mMinor(minor), mPatch(patch) {}

    void SetVersion(unsigned char major, unsigned char minor, unsigned char patch);
    // Copies `other`; null changes nothing.
    void SetVersion(const CVersion* other);

    unsigned char GetMajor() const { return mMajor; }
    unsigned char GetMinor() const { return mMinor; }
    unsigned char GetPatch() const { return mPatch; }

    bool operator==(CVersion other) const { return IsMajorMinorEqual(other) && mPatch == other.mPatch; }
    bool operator!=(CVersion other) const { return !(*this == other); }
    bool IsMajorMinorEqual(CVersion other) const { return mMajor == other.mMajor && mMinor == other.mMinor; }

    bool PackThis(CBitStream* stream) const;
    bool UnpackThis(CBitStream* stream);

    // "vM.m.p" in a buffer shared by every version of the calling thread.
    const char* GetString() const;

private:
    unsigned char mMajor;
    unsigned char mMinor;
    unsigned char mPatch;
    static thread_local char mDisplay[16];
};

// The version of the transport itself, 1.1.1.
const CVersion* GetNetCoreVersion();

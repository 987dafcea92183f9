#pragma once

class CBitStream;

// The inclusive range of local ports a socket may bind, in host order.
class CAppPorts {
public:
    CAppPorts() : mLow(0), mHigh(0) {}

    void SetPorts(unsigned short low, unsigned short high) {
        mLow = low;
        mHigh = high;
    }
    unsigned short GetLow() const { return mLow; }
    unsigned short GetHigh() const { return mHigh; }

    // `networkPort` is in network order, as addresses keep their ports.
    bool IsPortInRange(unsigned short networkPort) const;

    bool PackThis(CBitStream* stream) const;
    bool UnpackThis(CBitStream* stream);

    // "[low,high]" in a buffer shared by every range of the calling thread.
    const char* GetString() const;

private:
    unsigned short mLow;
    unsigned short mHigh;
    static thread_local char mDisplay[32];
};

#pragma once

// A block of bytes from the C heap under a bit stream. An owned buffer frees
// and may grow its storage; a borrowed one wraps memory it never frees and
// cannot grow. The text scratch backs the strings a stream hands out.
class CByteBuffer {
public:
    // Owned storage of `size` bytes, zeroed.
    explicit CByteBuffer(unsigned size);
    // Borrows `size` bytes at `data`; the caller keeps them alive.
    CByteBuffer(unsigned char* data, unsigned size);
    ~CByteBuffer();

    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;

    unsigned char* GetBuffer() { return mBuffer; }
    const unsigned char* GetBuffer() const { return mBuffer; }
    unsigned GetBufferSize() const { return mBufferSize; }
    bool IsOwned() const { return mOwned; }

    // Growing an owned buffer reallocates (the new bytes zeroed) and returns
    // true. Asking for no more than the current size only lowers the recorded
    // size and returns false; so does any request on a borrowed buffer that
    // would need more, which changes nothing.
    bool Resize(unsigned size);

    // Copies borrowed storage into an owned block of the same size.
    void TakeOwnership();
    // Trades storage with `other` when both own theirs (each text scratch
    // stays where it is); false, changing nothing, otherwise.
    bool SwapStorage(CByteBuffer& other);

    // Scratch of at least `size` bytes; it never shrinks. Null when memory
    // runs out.
    unsigned char* GetStringScratch(unsigned size);
    unsigned GetStringScratchSize() const { return mStringScratchSize; }

private:
    unsigned char* mBuffer;
    unsigned mBufferSize;
    bool mOwned;
    unsigned char* mStringScratch;
    unsigned mStringScratchSize;
};

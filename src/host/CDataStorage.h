#pragma once

// Persistent integers for game code, kept by the host.
class CDataStorage {
public:
    static void setInteger(const char* key, int value);
    // The stored value, or defaultValue when nothing is stored or the host is unreachable.
    static int getInteger(const char* key, int defaultValue);
};

#pragma once

#include "net/transport/CAppPorts.h"
#include "net/transport/IPAddress.h"

// What one transport core is started with. Times are in milliseconds but
// for the select timeout, which is in microseconds.
class CNetSetting {
public:
    CNetSetting() = default;

    CAppPorts mPorts;                      // tried in turn for binding
    unsigned short mPort = 0;              // the one bound, written by the socket layer
    unsigned int mBindHost = 0;            // local address bound (network order); 0: all
    unsigned int mReceiveBufferBytes = 0;  // the socket's receive buffer; 0: the system's default
    unsigned int mLatency = 5;             // least time between two datagrams to one peer
    unsigned int mPacing = 0;              // most datagrams a second to all peers together; 0: no limit
    unsigned int mPacketSize = 4096;       // largest datagram
    unsigned int mMaxDataSize = 0;         // set by the core from the packet size
    unsigned int mSelectTimeOut = 30;      // longest wait of one receive call
    unsigned short mReliablePacketRetry = 3;
    unsigned int mReliablePacketDelay = 200;
    unsigned short mPingPacketRetry = 5;
    unsigned int mPingPacketTimeOut = 4000;
    IPAddress mServerAddress;  // host 0: this core is the server
    bool mReceivingThread = true;
    bool mSendingThread = true;
};

#include <cstdio>

#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "JOXExtensions/NetworkClient/PacketFields.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"

namespace {

constexpr const char* kTag = "CNetworkManager";
constexpr const char* kConfigFile = "NetworkConfig.xml";

void ReadInt(const engine::ValueMap& map, const char* key, int* out) {
    if (const engine::Value* value = map.find(key)) *out = value->asInt();
}

void ReadBool(const engine::ValueMap& map, const char* key, bool* out) {
    if (const engine::Value* value = map.find(key)) *out = value->asBool();
}

void ReadText(const engine::ValueMap& map, const char* key, char** out) {
    if (const engine::Value* value = map.find(key)) SetPacketString(out, value->asString().c_str(), key);
}

}  // namespace

void CNetworkConfig::Reset() {
    FreePacketString(&mApplicationName);
    FreePacketString(&mPrimaryServerIP);
    FreePacketString(&mSecondaryServerIP);
    FreePacketString(&mLocalIP);
    mApplicationID = 0;
    mMultiPlayer = false;
    mGamePortNumber = 0;
    mMaxPlayers = 0;
    mMinPlayers = 0;
    mHighScoreSubmission = false;
    mReceiverThread = false;
    mSenderThread = false;
    mServerPortNumber = 0;
    mLatency = 0;
    mTimeOut = 0;
    mPacketSize = 0;
    mReliablePacketDelay = 0;
    mReliablePacketRetry = 0;
    mPingTimeOut = 0;
    mPingRetry = 0;
    mEnableChat = false;
}

void CNetworkManager::ReadMultiplayerConfig() {
    mConfig.Reset();
    const engine::ValueMap file = engine::PlistReader::readDictionary(kConfigFile);
    const engine::Value* network = file.find("Network");
    if (network && network->getType() == engine::Value::Type::Dictionary) {
        const engine::ValueMap& map = network->asDictionary();
        ReadText(map, "ApplicationName", &mConfig.mApplicationName);
        ReadInt(map, "ApplicationID", &mConfig.mApplicationID);
        ReadBool(map, "MultiPlayer", &mConfig.mMultiPlayer);
        ReadInt(map, "GamePortNumber", &mConfig.mGamePortNumber);
        ReadInt(map, "MaxPlayers", &mConfig.mMaxPlayers);
        ReadInt(map, "MinPlayers", &mConfig.mMinPlayers);
        ReadBool(map, "HighScoreSubmission", &mConfig.mHighScoreSubmission);
        ReadText(map, "PrimaryServerIP", &mConfig.mPrimaryServerIP);
        ReadText(map, "SecondaryServerIP", &mConfig.mSecondaryServerIP);
        ReadBool(map, "ReceiverThread", &mConfig.mReceiverThread);
        ReadBool(map, "SenderThread", &mConfig.mSenderThread);
        ReadInt(map, "ServerPortNumber", &mConfig.mServerPortNumber);
        ReadInt(map, "Latency", &mConfig.mLatency);
        ReadInt(map, "TimeOut", &mConfig.mTimeOut);
        ReadInt(map, "PacketSize", &mConfig.mPacketSize);
        ReadInt(map, "ReliablePacketDelay", &mConfig.mReliablePacketDelay);
        ReadInt(map, "ReliablePacketRetry", &mConfig.mReliablePacketRetry);
        ReadInt(map, "PingTimeOut", &mConfig.mPingTimeOut);
        ReadInt(map, "PingRetry", &mConfig.mPingRetry);
        ReadBool(map, "EnableChat", &mConfig.mEnableChat);
        engine::logPrint(engine::LogPriority::Debug, kTag, "EnableChat : %d", mConfig.mEnableChat ? 1 : 0);
    }
    OverWriteMultiplayerConfig();
}

void CNetworkManager::OverWriteMultiplayerConfig() {
    const char* name = mConfig.mApplicationName;
    if (!name || !*name) return;
    char path[512];
    const int length = std::snprintf(path, sizeof path, "%s/%s/%s.xml", mExternalStorageRoot.c_str(), name, name);
    if (length < 0 || length >= static_cast<int>(sizeof path)) return;
    if (!engine::FileUtils::shared().isFileExist(path)) return;
    const engine::ValueMap file = engine::PlistReader::readDictionary(path);
    ReadText(file, "PrimaryServerIP", &mConfig.mPrimaryServerIP);
    ReadInt(file, "ServerPortNumber", &mConfig.mServerPortNumber);
    ReadBool(file, "MultiPlayer", &mConfig.mMultiPlayer);
    ReadInt(file, "GamePortNumber", &mConfig.mGamePortNumber);
    ReadText(file, "LocalIP", &mConfig.mLocalIP);
}

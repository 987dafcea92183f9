#pragma once

#include "JOXExtensions/NetworkClient/CModel.h"
#include "JOXExtensions/NetworkClient/CPlayerData.h"
#include "net/transport/CContainer.h"

// One row of the high-score table: the player and the score as decimal text.
class CHighScore : public CContainerData {
public:
    CHighScore() = default;
    ~CHighScore() override;

    void Free() override;
    // Name, seat and avatar; null does nothing.
    void SetPlayerData(const CPlayerData* player);
    CPlayerData* GetPlayerData() { return &mPlayer; }
    void SetScore(const char* score);
    const char* GetScore() const { return mScore; }

    // Reorder by the numeric value of the scores; equal scores keep their order.
    static void SortNumMaxToMin(CContainer<CHighScore, int>* list);
    static void SortNumMinToMax(CContainer<CHighScore, int>* list);

private:
    CPlayerData mPlayer;
    char* mScore = nullptr;
};

// The best scores the server sends after a submission, best first.
class CHighScoreModel : public CModel {
public:
    CHighScoreModel() { SetType(E_MODEL_HIGH_SCORE); }

    void VHandlePacket(CPacket* packet) override;
    CContainer<CHighScore, int>* GetHighScoreList() { return &mScores; }

private:
    CContainer<CHighScore, int> mScores;
};

// This player's own record, kept in step with the server and the registry.
class CPlayerProfileModel : public CModel {
public:
    CPlayerProfileModel() { SetType(E_MODEL_PROFILE); }

    bool VInit() override;
    void VHandlePacket(CPacket* packet) override;
    // True when the name is in place now; false when the server was asked
    // and its confirmation will change it.
    bool SetPlayerName(const char* name);
    void ChangePlayerName(const char* name);
    const char* GetPlayerName() const;
    IPAddress GetIP() const;

private:
    void SetMyAddress(const IPAddress& address);
};

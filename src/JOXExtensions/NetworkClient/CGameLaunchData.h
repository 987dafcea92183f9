#pragma once

// How the host launched the game: the launch mode, the current game mode
// and the room to join. The host supplies the values; the client reads them.
class CGameLaunchData {
public:
    int GetCurrentGameMode() const { return mCurrentGameMode; }
    unsigned short GetJoinGameRoomID() const { return mJoinGameRoomID; }
    // Launches of modes 3 and 5 hold their game mode for one use only.
    void ResetCurrentLaunchMode() {
        if (mLaunchMode == 3 || mLaunchMode == 5) mCurrentGameMode = 0;
    }
    void SetGameLauchData(int, char*) {}
    // The host's launch values.
    void Set(int launchMode, int currentGameMode, unsigned short joinGameRoomID) {
        mLaunchMode = launchMode;
        mCurrentGameMode = currentGameMode;
        mJoinGameRoomID = joinGameRoomID;
    }

private:
    int mLaunchMode = 0;
    int mCurrentGameMode = 0;
    unsigned short mJoinGameRoomID = 0;
};

#pragma once

#include <string>

#include "engine/core/Ref.h"

// One resolution folder the application delivers, as its "res.cfg" describes it.
class ResourceData : public engine::Ref {
public:
    ResourceData(float resWidth, float resHeight, float gameWidth, float gameHeight, std::string folderName)
        : mResWidth(resWidth),
          mResHeight(resHeight),
          mGameWidth(gameWidth),
          mGameHeight(gameHeight),
          mFolderName(std::move(folderName)) {}

    float getResWidth() const { return mResWidth; }
    float getResHeight() const { return mResHeight; }
    float getGameWidth() const { return mGameWidth; }
    float getGameHeight() const { return mGameHeight; }
    const std::string& getFolderName() const { return mFolderName; }

private:
    float mResWidth;
    float mResHeight;
    float mGameWidth;
    float mGameHeight;
    std::string mFolderName;
};

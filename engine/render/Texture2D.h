#pragma once

#include <string>

#include "engine/core/Backend.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

// A picture held by the backend. The object owns its backend texture and
// releases it when destroyed.
class Texture2D : public Ref {
public:
    // Takes over `id` (which may be 0: an empty texture that draws nothing).
    // `path` is the full path it was loaded from, empty for rendered text.
    static Texture2D* create(TextureId id, const std::string& path = std::string());
    ~Texture2D() override;
    bool init(TextureId id, const std::string& path);

    TextureId getName() const { return mId; }
    const std::string& getPath() const { return mPath; }
    const Size& getPixelSize() const { return mPixelSize; }
    // In points: the pixel size over the director's content scale factor.
    Size getContentSize() const;

    // Filtering and wrapping; linear filtering and clamping by default.
    void setLinearFilter(bool linear);
    void setRepeatWrap(bool repeat);
    bool isLinearFilter() const { return mLinearFilter; }
    bool isRepeatWrap() const { return mRepeatWrap; }
    // Applies the parameters again, after the backend rebuilt its textures.
    void reapplyParameters();

private:
    TextureId mId = 0;
    std::string mPath;
    Size mPixelSize;
    bool mLinearFilter = true;
    bool mRepeatWrap = false;
};

}  // namespace engine

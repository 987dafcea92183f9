#include "engine/core/Log.h"
#include "engine/core/Touch.h"
#include "engine/render/Sprite.h"
#include "game/CTintpool.h"
#include "game/TintpoolSounds.h"

void CTintpool::ChooseColor(int32_t color, const char* button) {
    engine::logPrint(engine::LogPriority::Debug, "Tintpool", "%s st %d", button, static_cast<int>(mGameState));
    if (mGameState != STATE_PLAY) return;
    mCurrentColor = color;
    PlayTintpoolSound(TintpoolSound::Select);
}

void CTintpool::ButtonClickedViolet() { ChooseColor(COLOR_VIOLET, "violet"); }
void CTintpool::ButtonClickedPink() { ChooseColor(COLOR_PINK, "pink"); }
void CTintpool::ButtonClickedOrange() { ChooseColor(COLOR_ORANGE, "orange"); }
void CTintpool::ButtonClickedBlue() { ChooseColor(COLOR_BLUE, "blue"); }
void CTintpool::ButtonClickedGreen() { ChooseColor(COLOR_GREEN, "green"); }
void CTintpool::ButtonClickedYellow() { ChooseColor(COLOR_YELLOW, "yellow"); }

void CTintpool::HandleTouchOnGrid(const std::vector<engine::Touch*>& touches) {
    // Touches come in the screen's coordinates; the cells sit in the layer's,
    // which differ once the screen scales the layer.
    engine::Vec2 at;
    bool any = false;
    for (const engine::Touch* touch : touches) {
        if (!touch) continue;
        at = convertToNodeSpace(touch->location);
        any = true;
    }
    if (!any || mGameState != STATE_PLAY) return;
    // Unlike a colour button, a touch picks its colour without the select
    // sound, so it does not go through ChooseColor.
    const int32_t color = ColorUnder(at);
    if (color >= 0) mCurrentColor = color;
}

int32_t CTintpool::ColorUnder(const engine::Vec2& at) const {
    for (int32_t i = 0; i < mBoard->GetMaxGrid(); ++i) {
        const CBoardData* cell = Cell(i);
        if (cell->mActive != 1 || cell->mSelected == 1 || cell->mSpecialType == SPECIAL_LOCK) continue;
        const engine::Vec2& centre = mGridSprites[i]->getPosition();
        const engine::Size& size = mGridSprites[i]->getContentSize();
        if (at.x > centre.x - size.width / 2 && at.x < centre.x + size.width / 2 && at.y > centre.y - size.height / 2 &&
            at.y < centre.y + size.height / 2)
            return cell->mColor;
    }
    return -1;
}

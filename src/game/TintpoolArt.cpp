#include "game/TintpoolArt.h"

#include <cstdio>

namespace tintpool_art {

namespace {

struct ColorArt {
    char letter;
    const char* cell;
    const char* effectPicture;
    const char* effect;
    const char* shake;
    const char* hud;
    const char* hudFile;
};

constexpr ColorArt kColors[6] = {
    {'v', "99tvna01", "99tveff00", "99tveff", "99tvshuf", "99thudv", "Sprites/Animation/99thudv.anim"},
    {'p', "99tpna01", "99tpeff00", "99tpeff", "99tpshuf", "99thudp", "Sprites/Animation/99thudp.anim"},
    {'o', "99tona01", "99toeff00", "99toeff", "99toshuf", "99thudo", "Sprites/Animation/99thudo.anim"},
    {'b', "99tbna01", "99tbeff00", "99tbeff", "99tbshuf", "99thudb", "Sprites/Animation/99thudb.anim"},
    {'g', "99tgna01", "99tgeff00", "99tgeff", "99tgshuf", "99thudg", "Sprites/Animation/99thudg.anim"},
    {'y', "99tyna01", "99tyeff00", "99tyeff", "99tyshuf", "99thudy", "Sprites/Animation/99thudy.anim"},
};

const ColorArt* Art(int16_t color) { return color >= 1 && color <= 6 ? &kColors[color - 1] : nullptr; }

}  // namespace

char ColorLetter(int16_t color) { return Art(color) ? Art(color)->letter : 0; }
const char* CellPicture(int16_t color) { return Art(color) ? Art(color)->cell : nullptr; }
const char* EffectPicture(int16_t color) { return Art(color) ? Art(color)->effectPicture : nullptr; }
const char* EffectAnimation(int16_t color) { return Art(color) ? Art(color)->effect : nullptr; }
const char* ShakeAnimation(int16_t color) { return Art(color) ? Art(color)->shake : nullptr; }
const char* HudAnimation(int16_t color) { return Art(color) ? Art(color)->hud : nullptr; }
const char* HudAnimationFile(int16_t color) { return Art(color) ? Art(color)->hudFile : nullptr; }

const char* RegionPicture(char* out, size_t size, int16_t color, Sides sides) {
    if (size == 0) return out;
    out[0] = '\0';
    const char letter = ColorLetter(color);
    if (!letter) return out;
    char sideText[5];
    size_t count = 0;
    if (sides.up) sideText[count++] = 'u';
    if (sides.down) sideText[count++] = 'd';
    if (sides.left) sideText[count++] = 'l';
    if (sides.right) sideText[count++] = 'r';
    sideText[count] = '\0';
    if (count == 0)
        std::snprintf(out, size, "%s%c%s", "99t", letter, "na01");
    else
        std::snprintf(out, size, "%s%c%s00", "99t", letter, sideText);
    return out;
}

const char* LevelSignPicture(char* out, size_t size, bool puzzleInUse, int32_t level) {
    std::snprintf(out, size, "%s%02d%s", puzzleInUse ? "99qlevel" : "99level", static_cast<int>(level), "_00");
    return out;
}

}  // namespace tintpool_art

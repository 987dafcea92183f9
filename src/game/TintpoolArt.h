#pragma once

#include <cstddef>
#include <cstdint>

// Names of the game layer's pictures and animations. Colour numbers run
// from 1 to 6; every function gives null (or an empty name) for any other.
namespace tintpool_art {

// v, p, o, b, g, y; 0 outside the colours.
char ColorLetter(int16_t color);

// A revealed cell outside the region ("99tvna01" ...).
const char* CellPicture(int16_t color);
// The effect sprite of a placed cell ("99tveff00" ...).
const char* EffectPicture(int16_t color);
// Runs on the effect sprite of a region cell ("99tveff" ...).
const char* EffectAnimation(int16_t color);
// Shakes a cell outside the region ("99tvshuf" ...).
const char* ShakeAnimation(int16_t color);
// The head-up display's target-colour animation and its description file.
const char* HudAnimation(int16_t color);
const char* HudAnimationFile(int16_t color);

// Sides of a region cell that touch other region cells.
struct Sides {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

// "99t" + letter + the sides present in the order u, d, l, r + "00", or the
// plain cell picture when no side is present. Empty for a colour outside
// the range. Returns `out`.
const char* RegionPicture(char* out, size_t size, int16_t color, Sides sides);

// "99qlevel03_00" for level 3 of a puzzle; "99level03_00" when no puzzle
// file is in use. Returns `out`.
const char* LevelSignPicture(char* out, size_t size, bool puzzleInUse, int32_t level);

// Pictures and animations that do not depend on a colour.
constexpr const char* kHiddenCell = "99tdna00";
constexpr const char* kDarkCell = "99tdna01";
constexpr const char* kLock = "99tlock";
constexpr const char* kKey = "99tkey";
constexpr const char* kShuffleMark = "99tshuf";
constexpr const char* kOutOfMoves = "99qmoves00";
constexpr const char* kHudLostWithMovesLeft = "99thud06_00.png";
constexpr const char* kBoardShake[4] = {"99tdshuf", "99tdshuf01", "99tdshuf02", "99tdshuf03"};
constexpr const char* kLockBlast = "99tlcblst";
constexpr const char* kDoubleScore = "99tscrx2";
constexpr const char* kFiveTimesScore = "99tscrx5";
constexpr const char* kTargetBonus = "99tbonus00";
constexpr const char* kStartAnimationFile = "Sprites/Animation/99tstart.anim";

constexpr const char* kMovesFont = "Localization/99tsteps.fnt";
constexpr const char* kScoreFont = "Localization/99tscore.fnt";
constexpr const char* kBonusFont = "Localization/99tbonus.fnt";

}  // namespace tintpool_art

#pragma once

// Logical keys the screens receive through keyClicked(code, state); the key
// map turns a handset's raw codes into them. Values below 11 are unused.
enum EKeyType {
    kTypeKeyboardBackClicked = 11,
    kTypeKeyboardStartClicked = 12,
    kTypeLeftDpadClicked = 13,
    kTypeRightDpadClicked = 14,
    kTypeUpDpadClicked = 15,
    kTypeDownDpadClicked = 16,
    kTypeAClicked = 17,
    kTypeBClicked = 18,
    kTypeXClicked = 19,
    kTypeYClicked = 20,
    kTypeJoyBackClicked = 21,
    kTypeJoyStartClicked = 22,
    kTypeJoyAClicked = 23,
    kTypeJoyBClicked = 24,
    kTypeJoyXClicked = 25,
    kTypeJoyYClicked = 26,
};

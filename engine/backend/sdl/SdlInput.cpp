// SDL2 backend, for the desktop: needs SDL2, SDL_image, SDL_ttf, SDL_mixer and
// fontconfig; not built for the seat, which has no SDL.
// This file: window events in engine terms.

#include <SDL.h>

#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

namespace {

struct KeyEntry {
    SDL_Keycode sdl;
    const char* name;
    int android;
};

// Desktop keys as the Android key codes a handset or keyboard would send.
const KeyEntry kKeys[] = {
    {SDLK_UP, "Up", 19},
    {SDLK_DOWN, "Down", 20},
    {SDLK_LEFT, "Left", 21},
    {SDLK_RIGHT, "Right", 22},
    {SDLK_RETURN, "Enter", 23},
    {SDLK_KP_ENTER, "Keypad Enter", 66},
    {SDLK_ESCAPE, "Escape", 4},
    {SDLK_BACKSPACE, "Backspace", 4},
    {SDLK_F1, "F1", 82},
    {SDLK_m, "M", 82},
    {SDLK_SPACE, "Space", 62},
    {SDLK_TAB, "Tab", 61},
    {SDLK_DELETE, "Delete", 112},
    {SDLK_HOME, "Home", 122},
    {SDLK_END, "End", 123},
    {SDLK_INSERT, "Insert", 124},
    {SDLK_PAGEUP, "Page Up", 92},
    {SDLK_PAGEDOWN, "Page Down", 93},
    {SDLK_LSHIFT, "Left Shift", 59},
    {SDLK_RSHIFT, "Right Shift", 60},
    {SDLK_LALT, "Left Alt", 57},
    {SDLK_RALT, "Right Alt", 58},
    {SDLK_LCTRL, "Left Ctrl", 113},
    {SDLK_RCTRL, "Right Ctrl", 114},
    {SDLK_COMMA, ",", 55},
    {SDLK_PERIOD, ".", 56},
    {SDLK_MINUS, "-", 69},
    {SDLK_EQUALS, "=", 70},
    {SDLK_LEFTBRACKET, "[", 71},
    {SDLK_RIGHTBRACKET, "]", 72},
    {SDLK_BACKSLASH, "\\", 73},
    {SDLK_SEMICOLON, ";", 74},
    {SDLK_QUOTE, "'", 75},
    {SDLK_SLASH, "/", 76},
    {SDLK_BACKQUOTE, "`", 68},
    {SDLK_F2, "F2", 132},
    {SDLK_F3, "F3", 133},
    {SDLK_F4, "F4", 134},
    {SDLK_F5, "F5", 135},
    {SDLK_F6, "F6", 136},
    {SDLK_F7, "F7", 137},
    {SDLK_F8, "F8", 138},
    {SDLK_F9, "F9", 139},
    {SDLK_F10, "F10", 140},
    {SDLK_F11, "F11", 141},
    {SDLK_F12, "F12", 142},
};

int androidKey(SDL_Keycode key) {
    for (const KeyEntry& entry : kKeys)
        if (entry.sdl == key) return entry.android;
    if (key >= SDLK_0 && key <= SDLK_9) return 7 + (key - SDLK_0);
    if (key >= SDLK_a && key <= SDLK_z) return 29 + (key - SDLK_a);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 145 + (key - SDLK_KP_1);
    if (key == SDLK_KP_0) return 144;
    return 0;  // Android's KEYCODE_UNKNOWN
}

bool translate(const SDL_Event& in, PlatformEvent& out) {
    using Kind = PlatformEvent::Kind;
    switch (in.type) {
        case SDL_QUIT: out.kind = Kind::Quit; return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (in.button.button != SDL_BUTTON_LEFT || in.button.which == SDL_TOUCH_MOUSEID) return false;
            out.kind = in.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
            out.x = static_cast<float>(in.button.x);
            out.y = static_cast<float>(in.button.y);
            return true;
        case SDL_MOUSEMOTION:
            if (in.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.kind = Kind::PointerMove;
            out.x = static_cast<float>(in.motion.x);
            out.y = static_cast<float>(in.motion.y);
            return true;
        case SDL_MOUSEWHEEL: {
            if (in.wheel.which == SDL_TOUCH_MOUSEID || in.wheel.y == 0) return false;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            out.kind = Kind::Wheel;
            out.x = static_cast<float>(x);
            out.y = static_cast<float>(y);
            const int notches = in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -in.wheel.y : in.wheel.y;
            out.wheel = static_cast<float>(notches);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat on the desktop; a handset sends one press.
            if (in.key.repeat) return false;
            out.kind = in.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
            out.keyCode = androidKey(in.key.keysym.sym);
            return out.keyCode != 0;
        case SDL_WINDOWEVENT:
            switch (in.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = Kind::FocusGained; return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = Kind::FocusLost; return true;
                case SDL_WINDOWEVENT_MINIMIZED: out.kind = Kind::Minimized; return true;
                case SDL_WINDOWEVENT_RESTORED: out.kind = Kind::Restored; return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.kind = Kind::Resized;
                    out.width = in.window.data1;
                    out.height = in.window.data2;
                    return true;
                default: return false;
            }
        default: return false;
    }
}

}  // namespace

bool SdlBackend::pollEvent(PlatformEvent& event) {
    if (!mInitialised) return false;
    SDL_Event in;
    while (SDL_PollEvent(&in)) {
        event = PlatformEvent();
        if (translate(in, event)) return true;
    }
    return false;
}

const std::vector<KeyBinding>& SdlBackend::keyBindings() {
    static const std::vector<KeyBinding>* bindings = [] {
        auto* list = new std::vector<KeyBinding>();
        for (const KeyEntry& entry : kKeys) list->push_back({entry.name, entry.android, entry.android});
        list->push_back({"0..9", 7, 16});
        list->push_back({"A..Z (M is menu)", 29, 54});
        list->push_back({"Keypad 0..9", 144, 153});
        return list;
    }();
    return *bindings;
}

uint64_t SdlBackend::ticksMs() { return SDL_GetTicks64(); }

void SdlBackend::delayMs(unsigned ms) { SDL_Delay(ms); }

}  // namespace engine

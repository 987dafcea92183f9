#pragma once

#include <string>
#include <vector>

namespace desktop {

// What draws the pictures: OpenGL ES 2, as on the seat, SDL's renderer, or
// nothing (the engine's recording backend, for long headless runs).
enum class Renderer { Gles2, Sdl, None };

// Under the asset root: the configuration files of other installations.
constexpr const char* kInstallationsFolder = "Installations/";

// What the command line asks of the runner.
struct RunnerOptions {
    bool help = false;
    bool headless = false;
    int frames = -1;  // -1: until the window closes, or to the script's end headless
    std::string screenshot;
    int every = 0;  // with a screenshot: also every this many frames
    int width = 1280;
    int height = 720;
    std::string assets;  // empty: found next to the program
    std::string script;
    bool demo = false;     // the engine demo instead of the game
    bool handset = false;  // play as with the seat's handset: colour buttons and key focus
    Renderer renderer = Renderer::Gles2;
    long seed = -1;               // -1: boards from the clock; else replayed from this seed
    bool rendererChosen = false;  // named on the command line: no falling back then
    long monkey = -1;             // -1: no random player; else its seed
    // With the random player: the run fails when it won or lost fewer levels.
    int minWon = 0;
    int minLost = 0;
    // Folders under the asset root's Installations/ whose configuration
    // files are read after 01config.xml.
    std::vector<std::string> installations;
    // The language folder the game starts in ("DE"); empty: the locale's.
    std::string language;
    std::string lobby;   // "HOST:PORT" of a multiplayer server: the lobby instead of the game
    std::string player;  // with the lobby: the name to play under
    std::string bind;    // with the lobby: the local address to send from; empty: any
};

// False with a message for the first bad argument.
bool parseOptions(const std::vector<std::string>& args, RunnerOptions& options, std::string& error);

// A desktop key, or a run of keys, and the Android codes they send.
struct KeyHelp {
    std::string key;
    int firstCode;
    int lastCode;
};

std::string usageText(const std::vector<KeyHelp>& keys);

// "shots/frame.png" and 120 make "shots/frame_0120.png".
std::string numberedPath(const std::string& path, unsigned frame);

// The installations asked for, and with --handset the one whose seats have
// the handset.
std::vector<std::string> requestedInstallations(const RunnerOptions& options);

}  // namespace desktop

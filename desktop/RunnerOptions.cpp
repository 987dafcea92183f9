#include "desktop/RunnerOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace desktop {

namespace {

bool parseCount(const std::string& text, int minimum, int& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < minimum || value > 1000000000L) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    return parseCount(text.substr(0, x), 1, width) && parseCount(text.substr(x + 1), 1, height) && width <= 16384 &&
           height <= 16384;
}

// A dotted IPv4 host, as the multiplayer client takes it.
bool parseHost(const std::string& host) {
    int parts = 0;
    for (size_t start = 0; start <= host.size(); ++parts) {
        size_t dot = host.find('.', start);
        if (dot == std::string::npos) dot = host.size();
        int part = 0;
        if (!parseCount(host.substr(start, dot - start), 0, part) || part > 255) return false;
        start = dot + 1;
    }
    return parts == 4;
}

// A dotted IPv4 host and a port.
bool parseServer(const std::string& text) {
    size_t colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    int port = 0;
    if (!parseCount(text.substr(colon + 1), 1, port) || port > 65535) return false;
    return parseHost(text.substr(0, colon));
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, RunnerOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--handset") {
            options.handset = true;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            if (!parseCount(text, 1, options.frames)) {
                error = "--frames wants a positive whole number, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--every") {
            if (!value(text)) return false;
            if (!parseCount(text, 1, options.every)) {
                error = "--every wants a positive whole number, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--size") {
            if (!value(text)) return false;
            if (!parseSize(text, options.width, options.height)) {
                error = "--size wants WIDTHxHEIGHT, for example 1280x720, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--lobby") {
            if (!value(options.lobby)) return false;
            if (!parseServer(options.lobby)) {
                error = "--lobby wants HOST:PORT with a dotted IPv4 host, for example 127.0.0.1:6000, not \"" +
                        options.lobby + "\"";
                return false;
            }
        } else if (arg == "--player") {
            if (!value(options.player)) return false;
        } else if (arg == "--bind") {
            if (!value(options.bind)) return false;
            if (!parseHost(options.bind)) {
                error = "--bind wants a dotted IPv4 address, for example 127.0.0.5, not \"" + options.bind + "\"";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return false;
        } else if (arg == "--assets") {
            if (!value(options.assets)) return false;
        } else if (arg == "--script") {
            if (!value(options.script)) return false;
        } else if (arg == "--seed" || arg == "--monkey") {
            int seed = 0;
            if (!value(text)) return false;
            if (!parseCount(text, 0, seed)) {
                error = arg + " wants a seed, a whole number from 0, not \"" + text + "\"";
                return false;
            }
            (arg == "--seed" ? options.seed : options.monkey) = seed;
        } else if (arg == "--min-won" || arg == "--min-lost") {
            if (!value(text)) return false;
            if (!parseCount(text, 0, arg == "--min-won" ? options.minWon : options.minLost)) {
                error = arg + " wants a whole number from 0, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--renderer") {
            if (!value(text)) return false;
            if (text != "gles2" && text != "sdl" && text != "none") {
                error = "--renderer wants gles2, sdl or none, not \"" + text + "\"";
                return false;
            }
            options.renderer = text == "gles2" ? Renderer::Gles2 : text == "sdl" ? Renderer::Sdl : Renderer::None;
            options.rendererChosen = true;
        } else if (arg == "--language") {
            if (!value(text)) return false;
            if (text.size() != 2 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
                !std::isalpha(static_cast<unsigned char>(text[1]))) {
                error = "--language wants a language folder's two letters, such as DE, not \"" + text + "\"";
                return false;
            }
            options.language = text;
        } else if (arg == "--installation") {
            if (!value(text)) return false;
            if (text.empty() || text.find('/') != std::string::npos || text[0] == '.') {
                error = "--installation wants a folder name under Installations/, not \"" + text + "\"";
                return false;
            }
            options.installations.push_back(text);
        } else {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    if (!options.player.empty() && options.lobby.empty()) {
        error = "--player needs --lobby HOST:PORT";
        return false;
    }
    if (!options.bind.empty() && options.lobby.empty()) {
        error = "--bind needs --lobby HOST:PORT";
        return false;
    }
    if ((options.minWon > 0 || options.minLost > 0) && options.monkey < 0) {
        error = "--min-won and --min-lost need --monkey SEED";
        return false;
    }
    if (options.every > 0 && options.screenshot.empty()) {
        error = "--every needs --screenshot FILE";
        return false;
    }
    if (options.renderer == Renderer::None && (!options.headless || !options.screenshot.empty())) {
        error = "--renderer none draws nothing: it wants --headless and no --screenshot";
        return false;
    }
    if (options.monkey >= 0 && (!options.script.empty() || options.demo || !options.lobby.empty())) {
        error = "--monkey plays the game itself: no --script, --demo or --lobby with it";
        return false;
    }
    if (options.monkey >= 0 && options.headless && options.frames < 0) {
        error = "--monkey headless wants --frames N";
        return false;
    }
    return true;
}

std::vector<std::string> requestedInstallations(const RunnerOptions& options) {
    std::vector<std::string> installations = options.installations;
    if (options.handset) installations.push_back("Handset");
    return installations;
}

std::string numberedPath(const std::string& path, unsigned frame) {
    char number[32];
    std::snprintf(number, sizeof number, "_%04u", frame);
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
        return path + number;
    return path.substr(0, dot) + number + path.substr(dot);
}

std::string usageText(const std::vector<KeyHelp>& keys) {
    std::string text =
        "usage: tintpool [options]\n"
        "\n"
        "Plays the game: the board of the current puzzle, flooded from its first\n"
        "cell. Click a cell to flood with its colour; finish on the target colour\n"
        "shown on the right before the moves run out.\n"
        "\n"
        "  --size WxH         window or surface size in pixels (default 1280x720)\n"
        "  --headless         draw off-screen, no window; runs as fast as it can\n"
        "  --frames N         stop after N frames (headless default: the script's\n"
        "                     length, or 60 frames without a script)\n"
        "  --screenshot FILE  write the last frame to FILE (PNG) at the end\n"
        "  --every K          also write FILE with the frame number added every K frames\n"
        "  --assets DIR       asset root (default: the repository's assets/ folder)\n"
        "  --handset          play as with the seat's handset: the six colour buttons\n"
        "                     are shown; the arrow keys move the focus between the\n"
        "                     buttons and Enter presses the focused one (in the\n"
        "                     lobby: the invitation pop-up's buttons)\n"
        "  --installation NAME  also read the configuration files of\n"
        "                     Installations/NAME/ (AdsOn: advertisements on)\n"
        "  --language XX      start in language XX (EN, ZH, FR, IT, DE, ES or RU)\n"
        "                     instead of the locale's (LC_ALL, then LANG)\n"
        "  --renderer NAME    gles2 (default): OpenGL ES 2 as on the seat, through\n"
        "                     the window's GL context or, headless, EGL without a\n"
        "                     display; sdl: SDL's 2D renderer. Without the option\n"
        "                     the runner falls back to sdl where no GL context can\n"
        "                     be had; none: draw nothing (the engine's recording\n"
        "                     backend, sound recorded too), for long headless runs\n"
        "  --seed N           deal the same boards on every run (default: from the clock)\n"
        "  --monkey SEED      a random player drawn from SEED plays the game: taps,\n"
        "                     drags, the handset's keys with --handset, focus\n"
        "                     changes, pauses and minimising; it checks the game's\n"
        "                     rules after every frame, stops with the seed and the\n"
        "                     frame when one breaks (exit 3), and prints a summary\n"
        "  --min-won N        with --monkey: fail (exit 3) when it won fewer than N levels\n"
        "  --min-lost N       with --monkey: fail (exit 3) when it lost fewer than N levels\n"
        "  --lobby HOST:PORT  the multiplayer lobby instead of the game: chat, your\n"
        "                     room, rooms to join and players to invite, served by\n"
        "                     the multiplayer server at HOST:PORT (dotted IPv4)\n"
        "  --player NAME      with --lobby: the name to play under\n"
        "  --bind ADDRESS     with --lobby: the local address the client sends from,\n"
        "                     as a seat has its own (127.0.0.5, say, to tell several\n"
        "                     runners on one machine apart by host)\n"
        "  --demo             run the engine demo instead of the game\n"
        "  --script FILE      play timed input from FILE, one command a line:\n"
        "                       tap X Y       press, one frame, release (view pixels)\n"
        "                       down X Y | move X Y | up X Y\n"
        "                       wheel X Y N   N mouse-wheel notches, positive up\n"
        "                       hint          tap a cell of the colour the level\n"
        "                                     lab's strong player plays next\n"
        "                       key CODE      press, one frame, release (Android code)\n"
        "                       press CODE | release CODE\n"
        "                       wait N        let N frames pass\n"
        "                       screenshot FILE\n"
        "                       focus 1|0 | minimise | restore\n"
        "                       losecontext   lose the GL context and make a new one\n"
        "                       # comment\n"
        "  --help             this text\n"
        "\n"
        "Mouse: the left button is a touch; the wheel, or a drag, scrolls the help\n"
        "page. Keys send Android key codes:\n";
    for (const KeyHelp& key : keys) {
        char line[96];
        if (key.firstCode == key.lastCode)
            std::snprintf(line, sizeof line, "  %-18s %d\n", key.key.c_str(), key.firstCode);
        else
            std::snprintf(line, sizeof line, "  %-18s %d..%d\n", key.key.c_str(), key.firstCode, key.lastCode);
        text += line;
    }
    return text;
}

}  // namespace desktop

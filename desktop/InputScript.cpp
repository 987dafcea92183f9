#include "desktop/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktop {

namespace {

// A '#' that begins a word starts a comment.
std::string withoutComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

bool toNumber(const std::string& word, float& out) {
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    if (word.empty() || errno != 0 || *end != '\0' || !std::isfinite(value)) return false;
    out = static_cast<float>(value);
    return true;
}

bool toCount(const std::string& word, long maximum, long& out) {
    if (word.empty() || word[0] < '0' || word[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value > maximum) return false;
    out = value;
    return true;
}

}  // namespace

bool parseScript(const std::string& text, InputScript& script, std::string& error) {
    using Kind = ScriptStep::Kind;
    InputScript result;
    unsigned frame = 0;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(withoutComment(raw));
        std::vector<std::string> args;
        for (std::string word; words >> word;) args.push_back(word);
        if (args.empty()) continue;

        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + " (\"" + raw + "\")";
            return false;
        };
        const std::string command = args[0];
        args.erase(args.begin());
        ScriptStep step;
        step.line = number;
        step.frame = frame;

        if (command == "tap" || command == "down" || command == "move" || command == "up") {
            if (args.size() != 2) return fail(command + " wants X Y");
            if (!toNumber(args[0], step.x) || !toNumber(args[1], step.y)) return fail("X and Y must be numbers");
            step.kind = command == "move" ? Kind::Move : command == "up" ? Kind::Up : Kind::Down;
            result.steps.push_back(step);
            if (command == "tap") {
                step.kind = Kind::Up;
                step.frame = ++frame;
                result.steps.push_back(step);
            }
        } else if (command == "hint") {
            if (!args.empty()) return fail("hint takes no arguments");
            step.kind = Kind::Hint;
            step.code = 1;
            result.steps.push_back(step);
            step.code = 0;
            step.frame = ++frame;
            result.steps.push_back(step);
        } else if (command == "wheel") {
            float notches = 0;
            if (args.size() != 3) return fail("wheel wants X Y NOTCHES");
            if (!toNumber(args[0], step.x) || !toNumber(args[1], step.y)) return fail("X and Y must be numbers");
            if (!toNumber(args[2], notches) || notches != std::trunc(notches) || std::fabs(notches) > 1000)
                return fail("wheel notches are a whole number from -1000 to 1000");
            step.kind = Kind::Wheel;
            step.code = static_cast<int>(notches);
            result.steps.push_back(step);
        } else if (command == "key" || command == "press" || command == "release") {
            long code = 0;
            if (args.size() != 1) return fail(command + " wants a key code");
            if (!toCount(args[0], 999, code)) return fail("a key code is a whole number from 0 to 999");
            step.code = static_cast<int>(code);
            step.kind = command == "release" ? Kind::Release : Kind::Press;
            result.steps.push_back(step);
            if (command == "key") {
                step.kind = Kind::Release;
                step.frame = ++frame;
                result.steps.push_back(step);
            }
        } else if (command == "wait") {
            long frames = 0;
            if (args.size() != 1 || !toCount(args[0], 1000000, frames)) return fail("wait wants a number of frames");
            frame += static_cast<unsigned>(frames);
        } else if (command == "screenshot") {
            // The file name is the rest of the line and may hold spaces.
            std::string rest = withoutComment(raw);
            size_t at = rest.find("screenshot") + 10;
            size_t first = rest.find_first_not_of(" \t", at);
            size_t last = rest.find_last_not_of(" \t");
            if (first == std::string::npos) return fail("screenshot wants a file name");
            step.kind = Kind::Screenshot;
            step.path = rest.substr(first, last - first + 1);
            result.steps.push_back(step);
        } else if (command == "focus") {
            if (args.size() != 1 || (args[0] != "0" && args[0] != "1"))
                return fail("focus wants 1 (gained) or 0 (lost)");
            step.kind = Kind::Focus;
            step.code = args[0] == "1" ? 1 : 0;
            result.steps.push_back(step);
        } else if (command == "minimise" || command == "restore" || command == "losecontext") {
            if (!args.empty()) return fail(command + " takes no arguments");
            step.kind = command == "minimise"  ? Kind::Minimise
                        : command == "restore" ? Kind::Restore
                                               : Kind::LoseContext;
            result.steps.push_back(step);
        } else {
            return fail("unknown command \"" + command + "\"");
        }
    }
    result.length = result.steps.empty() && frame == 0 ? 0 : frame + 1;
    script = std::move(result);
    return true;
}

}  // namespace desktop

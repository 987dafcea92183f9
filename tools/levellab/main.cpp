// levellab: checks an asset folder's level files and measures, per puzzle,
// how many moves a strong player needs on the real board and how often casual
// players win.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "LevelSet.h"
#include "PuzzleEvaluator.h"
#include "RampChart.h"
#include "RampCheck.h"

namespace {

const char* const kUsage =
    "usage: levellab [options] ASSET_FOLDER\n"
    "\n"
    "Reads ASSET_FOLDER/Raw/Generic/tpconfig.xml and every level file tppuzl%03d.txt\n"
    "it names, with the game's own readers; checks each level file (value count,\n"
    "values other than 0 and 1, line breaks that join or insert values, room for\n"
    "the special cells, cells out of reach); then deals every puzzle N times with\n"
    "the game's board and plays each deal with a strong solver under the game's\n"
    "rules (last move in the target colour, locks until the key, the random\n"
    "shuffle), and with casual players looking one and two moves ahead. Per\n"
    "puzzle it prints the win rates within the move limit, the\n"
    "distribution of the moves the player needed, the smallest limit it wins at\n"
    "90 % and 99 %, and the share of deals that no player can win within the\n"
    "limit however the shuffle falls.\n"
    "\n"
    "options:\n"
    "  --deals N   deals per puzzle (default 1000)\n"
    "  --seed S    seed of the deals and the shuffles (default 1)\n"
    "  --limit L   move limit to judge against (default: the settings' limit)\n"
    "  --json      one JSON object instead of the table\n"
    "  --chart F   also draw the win rates per puzzle, with the ramp's bounds, as\n"
    "              an SVG picture in the file F\n"
    "  --ramp Z    check the ramp: the strong player wins every puzzle at least\n"
    "              99 %; the two-move player the first at least 85 %, the last at\n"
    "              most 55 %, and no puzzle more than 4 points above the hardest\n"
    "              one before it; every bound widened by Z standard errors of a\n"
    "              share on the run's deals (0 on 1,000 deals: the bounds as they\n"
    "              are); exit status 3 when a puzzle breaks a bound\n"
    "  --help      this text\n";

struct Arguments {
    std::string assets;
    int deals = 1000;
    uint64_t seed = 1;
    int limit = -1;
    bool json = false;
    std::string chart;
    double rampSpreads = -1;  // below 0: no ramp check
};

bool ParseNumber(const char* text, long long low, long long& out) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (!*text || *end || value < low) return false;
    out = value;
    return true;
}

bool ParseSpreads(const char* text, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (!*text || *end || !(value >= 0 && value <= 10)) return false;
    out = value;
    return true;
}

// 0 to run, 1 for a usage error, 2 after --help.
int Parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        long long value = 0;
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) return 2;
        if (!std::strcmp(arg, "--json")) {
            args.json = true;
        } else if (!std::strcmp(arg, "--deals") && hasValue && ParseNumber(argv[i + 1], 1, value)) {
            args.deals = static_cast<int>(value);
            ++i;
        } else if (!std::strcmp(arg, "--seed") && hasValue && ParseNumber(argv[i + 1], 0, value)) {
            args.seed = static_cast<uint64_t>(value);
            ++i;
        } else if (!std::strcmp(arg, "--limit") && hasValue && ParseNumber(argv[i + 1], 1, value)) {
            args.limit = static_cast<int>(value);
            ++i;
        } else if (!std::strcmp(arg, "--chart") && hasValue) {
            args.chart = argv[++i];
        } else if (!std::strcmp(arg, "--ramp") && hasValue && ParseSpreads(argv[i + 1], args.rampSpreads)) {
            ++i;
        } else if (arg[0] != '-' && args.assets.empty()) {
            args.assets = arg;
        } else {
            std::fprintf(stderr, "levellab: bad argument \"%s\"\n", arg);
            return 1;
        }
    }
    if (args.assets.empty()) {
        std::fprintf(stderr, "levellab: no asset folder given\n");
        return 1;
    }
    return 0;
}

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JsonHistogram(const std::vector<int>& histogram) {
    std::string out = "{";
    for (size_t m = 0; m < histogram.size(); ++m) {
        if (!histogram[m]) continue;
        if (out.size() > 1) out += ", ";
        out += "\"" + std::to_string(m) + "\": " + std::to_string(histogram[m]);
    }
    return out + "}";
}

std::string TextHistogram(const std::vector<int>& histogram) {
    std::string out;
    for (size_t m = 0; m < histogram.size(); ++m) {
        if (!histogram[m]) continue;
        out += "  " + std::to_string(m) + ":" + std::to_string(histogram[m]);
    }
    return out.empty() ? "  none" : out;
}

std::string Limit(int limit) { return limit < 0 ? "-" : std::to_string(limit); }

void PrintTable(const Arguments& args, const LevelSet& set, const std::vector<PuzzleStats>& stats, int limit) {
    const CBoardSettings& b = set.board;
    std::printf("Level lab: %s\n", args.assets.c_str());
    std::printf(
        "Board %d x %d, colours %d..%d, locks %d..%d, move limit %d (judged at %d), "
        "%d puzzles, %d deals each, seed %llu\n\n",
        b.mNumberOfRow, b.mNumberOfCol, b.mColorRangeStart, b.mColorRangeEnd, b.mMinNumberOfLocks, b.mMaxNumberOfLocks,
        b.mMaxMovesForWin, limit, set.maxLevels, args.deals, static_cast<unsigned long long>(args.seed));
    std::printf("Validation\n");
    for (const std::string& line : set.log) std::printf("  settings: %s\n", line.c_str());
    for (const PuzzleFile& file : set.puzzles) {
        if (file.check.findings.empty()) std::printf("  %s: ok\n", file.name.c_str());
        for (const LevelFinding& f : file.check.findings)
            std::printf("  %s: %s: %s\n", file.name.c_str(),
                        f.severity == LevelFinding::Severity::Error ? "error" : "note", f.message.c_str());
    }
    std::printf("\n%-6s %-5s %-5s %7s %7s %7s %11s %5s %6s %4s %4s %5s %7s %7s %8s %7s\n", "Puzzle", "Level", "Cells",
                "Win", "Look1", "Look2", "ProvenLoss", "Mean", "Median", "90%", "99%", "Unwon", "Inexact", "Gambles",
                "Mismatch", "Seconds");
    for (size_t p = 0; p < stats.size(); ++p) {
        const PuzzleStats& s = stats[p];
        int cells = 0;
        for (int16_t v : set.puzzles[p].check.layout) cells += v == 1 ? 1 : 0;
        std::printf("%-6d %-5d %-5d %6.1f%% %6.1f%% %6.1f%% %10.1f%% %5.1f %6s %4s %4s %5d %7d %7d %8d %7.2f\n",
                    set.puzzles[p].puzzle, set.puzzles[p].level, cells, 100.0 * s.WinRate(limit),
                    100.0 * s.LookAheadWinRate(1, limit), 100.0 * s.LookAheadWinRate(2, limit),
                    100.0 * s.ProvenLossRate(limit), s.MeanMoves(), Limit(s.Percentile(0.5)).c_str(),
                    Limit(s.LimitFor(0.9)).c_str(), Limit(s.LimitFor(0.99)).c_str(), s.unwon, s.inexact, s.gambles,
                    s.mismatches, s.seconds);
    }
    std::printf(
        "\nWin: deals the strong player wins within the limit. Look1, Look2: deals won "
        "within it by a casual\nplayer looking one or two moves ahead. ProvenLoss: deals no "
        "player can win within it, however\nthe shuffle falls. 90%%, 99%%: smallest limit "
        "the strong player wins at that share of deals.\n");
    for (size_t p = 0; p < stats.size(); ++p) {
        std::printf("\nPuzzle %d, moves to win:%s\n", set.puzzles[p].puzzle,
                    TextHistogram(stats[p].movesToWin).c_str());
        std::printf("Puzzle %d, proven minimum:%s\n", set.puzzles[p].puzzle,
                    TextHistogram(stats[p].provenMinimum).c_str());
    }
}

void PrintJson(const Arguments& args, const LevelSet& set, const std::vector<PuzzleStats>& stats, int limit) {
    const CBoardSettings& b = set.board;
    std::printf("{\n  \"assets\": %s,\n  \"deals\": %d,\n  \"seed\": %llu,\n  \"limit\": %d,\n",
                JsonText(args.assets).c_str(), args.deals, static_cast<unsigned long long>(args.seed), limit);
    std::printf(
        "  \"board\": {\"rows\": %d, \"cols\": %d, \"colorStart\": %d, \"colorEnd\": %d, "
        "\"minLocks\": %d, \"maxLocks\": %d, \"maxMoves\": %d, \"maxLevels\": %d},\n",
        b.mNumberOfRow, b.mNumberOfCol, b.mColorRangeStart, b.mColorRangeEnd, b.mMinNumberOfLocks, b.mMaxNumberOfLocks,
        b.mMaxMovesForWin, set.maxLevels);
    std::printf("  \"settingsLog\": [");
    for (size_t i = 0; i < set.log.size(); ++i) std::printf("%s%s", i ? ", " : "", JsonText(set.log[i]).c_str());
    std::printf("],\n  \"puzzles\": [");
    for (size_t p = 0; p < stats.size(); ++p) {
        const PuzzleFile& file = set.puzzles[p];
        const PuzzleStats& s = stats[p];
        std::printf(
            "%s\n    {\"puzzle\": %d, \"level\": %d, \"file\": %s, \"found\": %s, "
            "\"valid\": %s, \"findings\": [",
            p ? "," : "", file.puzzle, file.level, JsonText(file.name).c_str(), file.found ? "true" : "false",
            file.check.Ok() ? "true" : "false");
        for (size_t f = 0; f < file.check.findings.size(); ++f) {
            const LevelFinding& finding = file.check.findings[f];
            std::printf("%s{\"severity\": \"%s\", \"message\": %s}", f ? ", " : "",
                        finding.severity == LevelFinding::Severity::Error ? "error" : "note",
                        JsonText(finding.message).c_str());
        }
        std::printf(
            "],\n     \"winRate\": %.4f, \"lookAhead1WinRate\": %.4f, \"lookAhead2WinRate\": %.4f, "
            "\"provenLossRate\": %.4f, \"meanMoves\": %.2f, "
            "\"medianMoves\": %d, \"limit90\": %d, \"limit99\": %d, \"unwon\": %d, "
            "\"inexact\": %d, \"gambles\": %d, \"mismatches\": %d, \"hopeless\": %d, "
            "\"seconds\": %.3f,\n     \"movesToWin\": %s,\n     \"provenMinimum\": %s}",
            s.WinRate(limit), s.LookAheadWinRate(1, limit), s.LookAheadWinRate(2, limit), s.ProvenLossRate(limit),
            s.MeanMoves(), s.Percentile(0.5), s.LimitFor(0.9), s.LimitFor(0.99), s.unwon, s.inexact, s.gambles,
            s.mismatches, s.hopeless, s.seconds, JsonHistogram(s.movesToWin).c_str(),
            JsonHistogram(s.provenMinimum).c_str());
    }
    std::printf("\n  ]\n}\n");
}

std::vector<PuzzleRates> Rates(const LevelSet& set, const std::vector<PuzzleStats>& stats, int limit) {
    std::vector<PuzzleRates> rates;
    for (size_t p = 0; p < stats.size(); ++p) {
        PuzzleRates r;
        r.puzzle = set.puzzles[p].puzzle;
        r.strong = stats[p].WinRate(limit);
        r.look1 = stats[p].LookAheadWinRate(1, limit);
        r.look2 = stats[p].LookAheadWinRate(2, limit);
        rates.push_back(r);
    }
    return rates;
}

bool WriteChart(const Arguments& args, const std::vector<PuzzleRates>& rates, int limit) {
    char caption[160];
    std::snprintf(caption, sizeof caption, "Win rates per puzzle at the move limit %d, %d deals each, seed %llu", limit,
                  args.deals, static_cast<unsigned long long>(args.seed));
    const std::string svg = RampChart(RampBounds(), caption).Svg(rates);
    FILE* file = std::fopen(args.chart.c_str(), "w");
    const bool written = file && std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
    if (file && std::fclose(file) != 0) return false;
    return written;
}

// Prints the ramp's verdict, on the table's stream or beside the JSON.
bool RampHolds(const Arguments& args, const std::vector<PuzzleRates>& rates) {
    RampBounds bounds;
    bounds.spreads = args.rampSpreads;
    bounds.deals = args.deals;
    const std::vector<std::string> breaches = RampCheck(bounds).Breaches(rates);
    FILE* out = args.json ? stderr : stdout;
    std::fprintf(out, "\nRamp (bounds widened by %.1f standard errors on %d deals): %s\n", args.rampSpreads, args.deals,
                 breaches.empty() ? "holds" : "broken");
    for (const std::string& line : breaches) std::fprintf(out, "  %s\n", line.c_str());
    return breaches.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    const int parsed = Parse(argc, argv, args);
    if (parsed != 0) {
        std::fputs(kUsage, parsed == 2 ? stdout : stderr);
        return parsed == 2 ? 0 : 2;
    }
    const LevelSet set = LevelSet::Read(args.assets);
    if (!set.unreadable.empty()) {
        std::fprintf(stderr, "levellab: %s\n", set.unreadable.c_str());
        return 2;
    }
    const int limit = args.limit > 0 ? args.limit : set.board.mMaxMovesForWin;

    EvaluateOptions options;
    options.deals = args.deals;
    options.seed = args.seed;
    const PuzzleEvaluator evaluator(options);
    std::vector<PuzzleStats> stats;
    bool valid = true;
    // A run over every puzzle takes minutes: a terminal sees how far it is.
    const bool progress = isatty(STDERR_FILENO) == 1;
    for (const PuzzleFile& file : set.puzzles) {
        if (progress)
            std::fprintf(stderr, "\rlevellab: puzzle %zu of %zu, %d deals", stats.size() + 1, set.puzzles.size(),
                         args.deals);
        valid = valid && file.check.Ok();
        stats.push_back(evaluator.Evaluate(set.board, file.check.layout, file.puzzle));
    }
    if (progress) std::fputs("\r\033[K", stderr);
    if (args.json)
        PrintJson(args, set, stats, limit);
    else
        PrintTable(args, set, stats, limit);
    const std::vector<PuzzleRates> rates = Rates(set, stats, limit);
    if (!args.chart.empty() && !WriteChart(args, rates, limit)) {
        std::fprintf(stderr, "levellab: cannot write the chart to %s\n", args.chart.c_str());
        return 2;
    }
    // Faulty level files fail the run, so a script can stop on them.
    if (!valid) return 1;
    return args.rampSpreads >= 0 && !RampHolds(args, rates) ? 3 : 0;
}

#include "RampChart.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr double kWidth = 960;
constexpr double kHeight = 440;
constexpr double kLeft = 64;
constexpr double kRight = 24;
constexpr double kTop = 64;
constexpr double kBottom = 56;

void Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void Append(std::string& out, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    out += text;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

struct Series {
    const char* name;
    const char* colour;
    double PuzzleRates::*rate;
};

const Series kSeries[] = {
    {"strong player", "#1f4e79", &PuzzleRates::strong},
    {"two moves ahead", "#d55e00", &PuzzleRates::look2},
    {"one move ahead", "#7f7f7f", &PuzzleRates::look1},
};

}  // namespace

std::string RampChart::Svg(const std::vector<PuzzleRates>& rates) const {
    const double plotWidth = kWidth - kLeft - kRight;
    const double plotHeight = kHeight - kTop - kBottom;
    const size_t count = rates.empty() ? 1 : rates.size();
    const double step = plotWidth / static_cast<double>(count);
    auto x = [&](size_t p) { return kLeft + (static_cast<double>(p) + 0.5) * step; };
    auto y = [&](double rate) { return kTop + (1 - rate) * plotHeight; };

    std::string out;
    Append(out,
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\" "
           "font-family=\"sans-serif\" font-size=\"12\">\n",
           kWidth, kHeight, kWidth, kHeight);
    Append(out, "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n");
    Append(out, "<text x=\"%.0f\" y=\"22\" font-size=\"15\">%s</text>\n", kLeft, Escaped(mCaption).c_str());

    for (int percent = 0; percent <= 100; percent += 10) {
        const double at = y(percent / 100.0);
        Append(out, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#e4e4e4\"/>\n", kLeft, at,
               kLeft + plotWidth, at);
        Append(out, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%d %%</text>\n", kLeft - 6, at + 4, percent);
    }
    for (size_t p = 0; p < rates.size(); ++p)
        Append(out, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%d</text>\n", x(p), kTop + plotHeight + 18,
               rates[p].puzzle);
    Append(out, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">puzzle</text>\n", kLeft + plotWidth / 2,
           kHeight - 10);

    // The bounds: the strong player's floor across the cycle, the two-move
    // player's floor at the first puzzle and ceiling at the last.
    const double strongFloor = y(mBounds.strongMin);
    Append(out, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#1f4e79\" stroke-dasharray=\"4 3\"/>\n",
           kLeft, strongFloor, kLeft + plotWidth, strongFloor);
    if (!rates.empty()) {
        const double half = step / 2;
        const double first = y(mBounds.firstLook2Min);
        const double last = y(mBounds.lastLook2Max);
        Append(out,
               "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#d55e00\" stroke-width=\"2\" "
               "stroke-dasharray=\"4 3\"/>\n",
               x(0) - half, first, x(0) + half, first);
        Append(out, "<text x=\"%.1f\" y=\"%.1f\" fill=\"#d55e00\">at least %.0f %%</text>\n", x(0) + half + 4,
               first + 14, 100 * mBounds.firstLook2Min);
        const size_t end = rates.size() - 1;
        Append(out,
               "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#d55e00\" stroke-width=\"2\" "
               "stroke-dasharray=\"4 3\"/>\n",
               x(end) - half, last, x(end) + half, last);
        Append(out, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" fill=\"#d55e00\">at most %.0f %%</text>\n",
               x(end) - half - 4, last - 6, 100 * mBounds.lastLook2Max);
    }

    double legend = kLeft;
    for (const Series& series : kSeries) {
        std::string points;
        for (size_t p = 0; p < rates.size(); ++p)
            Append(points, "%s%.1f,%.1f", p ? " " : "", x(p), y(rates[p].*series.rate));
        Append(out, "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"2\" points=\"%s\"/>\n", series.colour,
               points.c_str());
        for (size_t p = 0; p < rates.size(); ++p)
            Append(out, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3\" fill=\"%s\"/>\n", x(p), y(rates[p].*series.rate),
                   series.colour);
        Append(out, "<line x1=\"%.1f\" y1=\"44\" x2=\"%.1f\" y2=\"44\" stroke=\"%s\" stroke-width=\"3\"/>\n", legend,
               legend + 24, series.colour);
        Append(out, "<text x=\"%.1f\" y=\"48\">%s</text>\n", legend + 30, series.name);
        legend += 190;
    }
    Append(out, "<text x=\"%.1f\" y=\"48\" fill=\"#555\">dashed: the ramp's bounds</text>\n", legend);
    out += "</svg>\n";
    return out;
}

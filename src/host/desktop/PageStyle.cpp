#include "host/desktop/PageStyle.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace host::desktop {

namespace {

std::string trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string unquoted(const std::string& text) {
    const std::string plain = trimmed(text);
    if (plain.size() >= 2 && (plain.front() == '"' || plain.front() == '\'') && plain.back() == plain.front())
        return plain.substr(1, plain.size() - 2);
    return plain;
}

using Declarations = std::map<std::string, std::string>;

// "a:b;c:d" as {a: b, c: d}, names in lower case.
Declarations declarationsOf(const std::string& block) {
    Declarations out;
    size_t at = 0;
    while (at < block.size()) {
        size_t end = block.find(';', at);
        if (end == std::string::npos) end = block.size();
        const std::string declaration = block.substr(at, end - at);
        const size_t colon = declaration.find(':');
        if (colon != std::string::npos)
            out[lowered(trimmed(declaration.substr(0, colon)))] = trimmed(declaration.substr(colon + 1));
        at = end + 1;
    }
    return out;
}

// The first length of a value; false when it is none.
bool lengthOf(const std::string& value, float viewWidth, float emSize, float& out) {
    const std::string text = trimmed(value);
    char* end = nullptr;
    const float number = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return false;
    std::string unit;
    while (*end && std::isalpha(static_cast<unsigned char>(*end))) unit.push_back(*end++);
    unit = lowered(unit);
    if (unit == "px" || (unit.empty() && number == 0))
        out = number;
    else if (unit == "vw")
        out = number * viewWidth / 100;
    else if (unit == "em")
        out = number * emSize;
    else
        return false;
    return true;
}

// The text inside every <style> element.
std::string styleSheetOf(const std::string& html) {
    const std::string lower = lowered(html);
    std::string sheet;
    for (size_t at = lower.find("<style"); at != std::string::npos; at = lower.find("<style", at)) {
        const size_t open = lower.find('>', at);
        if (open == std::string::npos) break;
        const size_t close = lower.find("</style", open);
        sheet += html.substr(open + 1, (close == std::string::npos ? html.size() : close) - open - 1);
        if (close == std::string::npos) break;
        at = close;
    }
    return sheet;
}

}  // namespace

PageStyle readPageStyle(const std::string& html, float viewWidth) {
    PageStyle style;
    const std::string sheet = styleSheetOf(html);
    std::map<std::string, Declarations> rules;  // selector: its declarations, later ones winning
    std::map<std::string, std::string> faces;   // family: url
    for (size_t at = 0; at < sheet.size();) {
        const size_t open = sheet.find('{', at);
        if (open == std::string::npos) break;
        const size_t close = sheet.find('}', open);
        if (close == std::string::npos) break;
        const std::string selectors = lowered(trimmed(sheet.substr(at, open - at)));
        const Declarations declarations = declarationsOf(sheet.substr(open + 1, close - open - 1));
        at = close + 1;
        if (selectors == "@font-face") {
            auto family = declarations.find("font-family");
            auto source = declarations.find("src");
            if (family == declarations.end() || source == declarations.end()) continue;
            const size_t url = lowered(source->second).find("url(");
            const size_t end = url == std::string::npos ? url : source->second.find(')', url);
            if (end == std::string::npos) continue;
            faces[unquoted(family->second)] = unquoted(source->second.substr(url + 4, end - url - 4));
            continue;
        }
        for (size_t begin = 0; begin <= selectors.size();) {
            size_t comma = selectors.find(',', begin);
            if (comma == std::string::npos) comma = selectors.size();
            for (const auto& [name, value] : declarations)
                rules[trimmed(selectors.substr(begin, comma - begin))][name] = value;
            begin = comma + 1;
        }
    }
    auto value = [&rules](const char* selector, const char* property) -> const std::string* {
        auto rule = rules.find(selector);
        if (rule == rules.end()) return nullptr;
        auto found = rule->second.find(property);
        return found == rule->second.end() ? nullptr : &found->second;
    };
    // The body's text size first: the others may be counted in it.
    if (const std::string* size = value("body", "font-size"))
        lengthOf(*size, viewWidth, style.bodySize, style.bodySize);
    if (const std::string* margin = value("body", "margin"))
        lengthOf(*margin, viewWidth, style.bodySize, style.bodyMargin);
    if (const std::string* margin = value("li", "margin"))
        lengthOf(*margin, viewWidth, style.bodySize, style.itemMargin);
    const char* const headings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
    for (int level = 0; level < 6; ++level) {
        if (const std::string* size = value(headings[level], "font-size"))
            lengthOf(*size, viewWidth, style.bodySize, style.headingSizes[level]);
    }
    if (const std::string* families = value("body", "font-family")) {
        style.family = unquoted(families->substr(0, families->find(',')));
        auto face = faces.find(style.family);
        if (face != faces.end()) style.fontUrl = face->second;
    }
    return style;
}

}  // namespace host::desktop

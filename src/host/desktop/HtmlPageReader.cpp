#include "host/desktop/HtmlPageReader.h"

#include <cctype>
#include <cstdlib>

#include "host/TextCodec.h"

namespace host::desktop {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Malformed sequences and NUL do not survive the trip through UTF-16.
bool isUtf8Text(const std::string& bytes) {
    const std::u16string wide = utf16FromUtf8(bytes.c_str());
    return utf8FromUtf16(wide.data(), wide.size()) == bytes;
}

std::string utf8Of(unsigned long codePoint) {
    std::u16string units;
    if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
    if (codePoint > 0xFFFF) {
        codePoint -= 0x10000;
        units.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    } else {
        units.push_back(static_cast<char16_t>(codePoint));
    }
    return utf8FromUtf16(units.data(), units.size());
}

// The entity at text[at] ('&') decoded, advancing at past it; an unknown
// one stays as written.
std::string entity(const std::string& text, size_t& at) {
    static const struct {
        const char* name;
        unsigned long codePoint;
    } kNamed[] = {{"amp", '&'},      {"lt", '<'},      {"gt", '>'},      {"quot", '"'},      {"apos", '\''},
                  {"nbsp", 0xA0},    {"eacute", 0xE9}, {"egrave", 0xE8}, {"agrave", 0xE0},   {"ccedil", 0xE7},
                  {"ecirc", 0xEA},   {"laquo", 0xAB},  {"raquo", 0xBB},  {"hellip", 0x2026}, {"rsquo", 0x2019},
                  {"mdash", 0x2014}, {"ndash", 0x2013}};
    const size_t end = text.find(';', at);
    if (end == std::string::npos || end - at > 10) {
        ++at;
        return "&";
    }
    const std::string name = text.substr(at + 1, end - at - 1);
    const size_t next = end + 1;
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits = name.substr(hex ? 2 : 1);
        char* stop = nullptr;
        const unsigned long value = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
        if (!digits.empty() && *stop == '\0') {
            at = next;
            return utf8Of(value);
        }
    }
    for (const auto& known : kNamed)
        if (name == known.name) {
            at = next;
            return utf8Of(known.codePoint);
        }
    ++at;
    return "&";
}

class BlockCollector {
public:
    explicit BlockCollector(std::vector<PageBlock>& blocks) : mBlocks(blocks) {}

    void text(const std::string& piece) {
        if (mInHead) return;
        for (char c : piece) {
            if (isSpace(c)) {
                mPendingSpace = !mCurrent.text.empty() && mCurrent.text.back() != '\n';
                continue;
            }
            if (mPendingSpace) mCurrent.text.push_back(' ');
            mPendingSpace = false;
            mCurrent.text.push_back(c);
        }
    }

    void startTag(const std::string& name) {
        if (name == "head") mInHead = true;
        if (name == "body") mInHead = false;
        if (name == "br") {
            mCurrent.text.push_back('\n');
            mPendingSpace = false;
        } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
            begin(PageBlock::Kind::Heading);
            mCurrent.level = name[1] - '0';
        } else if (name == "li") {
            begin(PageBlock::Kind::ListItem);
            if (!mLists.empty()) {
                int& number = mLists.back();
                mCurrent.marker = number > 0 ? std::to_string(number++) + "." : "\u2022";
            }
        } else if (name == "ul" || name == "ol") {
            flush();
            mLists.push_back(name == "ol" ? 1 : 0);
        } else if (isBlock(name)) {
            begin(PageBlock::Kind::Paragraph);
        }
    }

    void endTag(const std::string& name) {
        if (name == "head") mInHead = false;
        if ((name == "ul" || name == "ol") && !mLists.empty()) mLists.pop_back();
        if (name == "li" || name == "ul" || name == "ol" || (name.size() == 2 && name[0] == 'h') || isBlock(name))
            begin(PageBlock::Kind::Paragraph);
    }

    void flush() {
        while (!mCurrent.text.empty() && (mCurrent.text.back() == ' ' || mCurrent.text.back() == '\n'))
            mCurrent.text.pop_back();
        if (!mCurrent.text.empty()) mBlocks.push_back(mCurrent);
        mCurrent = PageBlock();
        mPendingSpace = false;
    }

private:
    static bool isBlock(const std::string& name) {
        for (const char* block : {"p", "div", "body", "html", "section", "article", "blockquote", "table", "tr"})
            if (name == block) return true;
        return false;
    }

    void begin(PageBlock::Kind kind) {
        flush();
        mCurrent.kind = kind;
    }

    std::vector<PageBlock>& mBlocks;
    PageBlock mCurrent;
    bool mPendingSpace = false;
    bool mInHead = false;
    std::vector<int> mLists;  // per open list: the next number, or 0 for bullets
};

// The name of the tag whose text starts at `at` (just past '<' or "</").
std::string tagName(const std::string& html, size_t at) {
    size_t end = at;
    while (end < html.size() && (std::isalnum(static_cast<unsigned char>(html[end])) || html[end] == '-')) ++end;
    return lowered(html.substr(at, end - at));
}

// The '>' closing the tag that starts at `at`, past quoted attribute values.
size_t tagEnd(const std::string& html, size_t at) {
    char quote = 0;
    for (size_t i = at; i < html.size(); ++i) {
        if (quote) {
            if (html[i] == quote) quote = 0;
        } else if (html[i] == '"' || html[i] == '\'') {
            quote = html[i];
        } else if (html[i] == '>') {
            return i;
        }
    }
    return std::string::npos;
}

}  // namespace

bool readPageBlocks(const std::string& html, std::vector<PageBlock>& blocks, std::string& why) {
    blocks.clear();
    auto fail = [&](const char* reason) {
        blocks.clear();
        why = reason;
        return false;
    };
    if (!isUtf8Text(html)) return fail("not UTF-8 text");
    BlockCollector collector(blocks);
    size_t at = 0;
    std::string run;
    while (at < html.size()) {
        const char c = html[at];
        if (c == '&') {
            run += entity(html, at);
            continue;
        }
        if (c != '<') {
            run.push_back(c);
            ++at;
            continue;
        }
        collector.text(run);
        run.clear();
        if (html.compare(at, 4, "<!--") == 0) {
            const size_t end = html.find("-->", at + 4);
            if (end == std::string::npos) return fail("a comment is never closed");
            at = end + 3;
            continue;
        }
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        const std::string name = tagName(html, at + (closing ? 2 : 1));
        if (name.empty() && !closing && at + 1 < html.size() && html[at + 1] != '!' && html[at + 1] != '?') {
            // A '<' that opens no tag is text, as a browser reads it.
            run.push_back('<');
            ++at;
            continue;
        }
        const size_t end = tagEnd(html, at);
        if (end == std::string::npos) return fail("a tag is never closed");
        at = end + 1;
        if (closing) {
            collector.endTag(name);
            continue;
        }
        collector.startTag(name);
        if (name == "script" || name == "style" || name == "title") {
            // Raw text up to the element's own end tag.
            const size_t close = lowered(html).find("</" + name, at);
            at = close == std::string::npos ? html.size() : close;
        }
    }
    collector.text(run);
    collector.flush();
    if (blocks.empty()) return fail("no heading, paragraph or list item with text");
    return true;
}

}  // namespace host::desktop

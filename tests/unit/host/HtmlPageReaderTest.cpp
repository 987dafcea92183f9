#include "host/desktop/HtmlPageReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::desktop::PageBlock;
using host::desktop::readPageBlocks;
using Kind = PageBlock::Kind;

// Each block as "kind[level|marker] text", for one comparison per page.
std::vector<std::string> summary(const std::vector<PageBlock>& blocks) {
    std::vector<std::string> lines;
    for (const PageBlock& block : blocks) {
        std::string kind = block.kind == Kind::Heading    ? "h" + std::to_string(block.level)
                           : block.kind == Kind::ListItem ? "li" + block.marker
                                                          : "p";
        lines.push_back(kind + " " + block.text);
    }
    return lines;
}

TEST(HtmlPageReader, ReadsTheBlocksOfAPageInOrder) {
    const struct {
        const char* html;
        std::vector<std::string> blocks;
    } cases[] = {
        // The help pages' own shape: head, title and style are not shown.
        {"<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\"><title>Titre</title>\n"
         "<style>body{color:#fff}</style></head>\n<body>\n<h1>Comment jouer</h1>\n"
         "<p>Votre   bassin\n  part <b>ici</b>.</p>\n<ul>\n<li>Un</li>\n<li>Deux</li>\n</ul>\n</body></html>",
         {"h1 Comment jouer", "p Votre bassin part ici.", "li\u2022 Un", "li\u2022 Deux"}},
        // Entities, named and numbered; an unknown one stays as written.
        {"<p>A &amp; B &lt;3&gt; &#233;t&#xE9; &eacute; &bogus; &quot;q&quot;</p>",
         {"p A & B <3> \u00e9t\u00e9 \u00e9 &bogus; \"q\""}},
        // Numbered lists count their own items; a paragraph may end unclosed.
        {"<ol><li>one<li>two</ol><p>after<h2>Sub</h2>", {"li1. one", "li2. two", "p after", "h2 Sub"}},
        // Comments, scripts and attributes holding '>' are skipped; a line
        // break is kept; a stray '<' is text.
        {"<!-- <p>hidden</p> --><p title=\"a > b\">x<br>y &lt; z < w</p><script>no()</script>", {"p x\ny < z < w"}},
        // Text outside any block still shows.
        {"loose text <div>in a div</div>", {"p loose text", "p in a div"}},
    };
    for (const auto& c : cases) {
        std::vector<PageBlock> blocks;
        std::string why;
        EXPECT_TRUE(readPageBlocks(c.html, blocks, why)) << c.html << ": " << why;
        EXPECT_EQ(summary(blocks), c.blocks) << c.html;
    }
}

TEST(HtmlPageReader, RefusesWhatIsNoReadablePage) {
    const struct {
        std::string html;
        const char* why;
    } cases[] = {
        {"<p>caf\xe9</p>", "not UTF-8 text"},
        {std::string("<p>a\0b</p>", 10), "not UTF-8 text"},
        {"<p>open <b", "a tag is never closed"},
        {"<p>a</p><!-- never closed", "a comment is never closed"},
        {"<html><head><title>Only a title</title></head><body>  </body></html>",
         "no heading, paragraph or list item with text"},
        {"", "no heading, paragraph or list item with text"},
    };
    for (const auto& c : cases) {
        std::vector<PageBlock> blocks{{Kind::Paragraph, 0, "", "stale"}};
        std::string why;
        EXPECT_FALSE(readPageBlocks(c.html, blocks, why)) << c.html;
        EXPECT_EQ(why, c.why) << c.html;
        EXPECT_TRUE(blocks.empty()) << c.html;
    }
}

}  // namespace

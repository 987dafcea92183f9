#pragma once

#include <string>
#include <vector>

namespace host::desktop {

// One block of a page as the desktop web view shows it: its text with the
// entities decoded and the white space collapsed, UTF-8.
struct PageBlock {
    enum class Kind { Heading, Paragraph, ListItem };
    Kind kind = Kind::Paragraph;
    int level = 0;       // 1 to 6 for a heading
    std::string marker;  // a list item's bullet or number
    std::string text;
};

// A plain reading of the few elements the help pages use: headings,
// paragraphs and the items of bulleted and numbered lists, in page order;
// <br> breaks a line. The head, scripts and styles are skipped, inline
// elements (links, emphasis) keep only their text, and text outside any
// block is a paragraph of its own. False, with the reason, when the bytes
// are not UTF-8 text, a tag or comment is left open, or no block has text.
bool readPageBlocks(const std::string& html, std::vector<PageBlock>& blocks, std::string& why);

}  // namespace host::desktop

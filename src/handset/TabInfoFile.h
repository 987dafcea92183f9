#pragma once

#include <array>
#include <string>

class NodeDictionary;

// A "TabIndex" text read into own, up, down, left, right (the file's order).
using TabNumbers = std::array<int, 5>;

// Comma-separated decimal numbers; empty fields are dropped so later numbers
// move forward, text that is no number reads 0, missing slots stay 0 and
// numbers after the fifth are ignored.
TabNumbers ReadTabNumbers(const std::string& text);

// Fills the focus records of the named buttons from a screen's tab file and
// gives the hover to its "DefaultHover" button. Entries for nodes without a
// record, or for names the screen lacks, are passed over.
void LoadTabInfo(const char* path, const NodeDictionary* buttons);

#pragma once

#include <string>

namespace jox {

// Catalogue resources and font names are stored with "%%" turned into "%".
// Every other character, a lone "%" included, stays as it stands: the files
// are data, never a format, so "%s" in a resource is shown literally.
std::string ResolvePercentEscapes(const std::string& text);

// Shows a catalogue fault in the modal message box, titled with the
// reporting module's path.
void ReportCatalogueFault(const char* title, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace jox

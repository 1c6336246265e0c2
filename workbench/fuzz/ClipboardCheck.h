#pragma once

#include <optional>
#include <string>

// What a paste from a spreadsheet must do with any clipboard text: cells
// without tabs, line breaks or the byte 26 that ends a file; the block in
// its place with the grid grown just as far as it reaches, or a refusal
// that leaves the grid as it was; and the whole grid, copied and pasted
// back, gives the same cells.
//
// The input's first byte chooses the grid (summary or raw data), the next two
// the current cell; the rest is the clipboard text, in code page 932.
namespace UPairlo {

std::optional<std::string> CheckClipboardPaste(const std::string& input);

}  // namespace UPairlo

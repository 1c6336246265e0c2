#pragma once

#include <string>

#include "Formats.h"

// Tables as HTML, the form in which word processors and mail take a table
// from the clipboard; spreadsheets take the tab-separated text beside it.
namespace Formats {

// The text with &, <, > and " as entities.
std::string HtmlEscaped(const std::string& text);

// The cells as a <table>: the first row a header of <th>, the rest <td>,
// each cell's text escaped.
std::string HtmlTable(const Cells& rows);

// A complete UTF-8 document around a body, as the clipboard's text/html
// carries it: without the charset a word processor may read the labels in
// its own code page.
std::string HtmlDocument(const std::string& body);

}  // namespace Formats

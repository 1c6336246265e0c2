/*
 * Builds markup by plain string concatenation: HtmlTable passes each text through HtmlEscaped, and
 * HtmlDocument wraps finished markup.
 */
#include "Html.h"

namespace Formats {

std::string HtmlEscaped(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Bytes of multibyte UTF-8 characters are 0x80 or above, so they match no case and pass
  // unchanged.
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string HtmlTable(const Cells& rows) {
  std::string html = "<table>\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Only row 0 gets th; empty rows still give a valid, empty table element.
    const char* cell = r == 0 ? "th" : "td";
    html += "<tr>";
    for (const std::string& text : rows[r]) {
      html += std::string("<") + cell + ">" + HtmlEscaped(text) + "</" + cell + ">";
    }
    html += "</tr>\n";
  }
  return html + "</table>\n";
}

std::string HtmlDocument(const std::string& body) {
  // The body goes in verbatim, so its texts must already be escaped.
  return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>\n" + body + "</body>\n</html>\n";
}

}  // namespace Formats

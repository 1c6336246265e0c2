#pragma once

#include <string>
#include <vector>

#include "Analysis.h"

// The pairs of an analysis as a manuscript's table in the house style of the
// APA journals: each comparison's difference of means with its interval,
// the statistic, its degrees of freedom, p as "p = .003" or "p < .001", and
// the effect size with its interval; a note says what the intervals and p
// values are, and keeps each pair's p to four significant digits, which the
// table rounds to three decimals.
namespace Formats {

// As plain text, UTF-8, columns aligned for a fixed-width font.
std::string ApaText(const Statistics::Analysis& analysis);

// As a complete HTML document, for a word processor: the table number in
// bold, the title in italics, rules above and below the header and below
// the last row, the symbols in italics and true minus signs.
std::string ApaHtml(const Statistics::Analysis& analysis);

}  // namespace Formats

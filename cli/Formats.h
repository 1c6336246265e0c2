#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Comparisons.h"
#include "OneWay.h"

// The comparisons of an analysis as text for scripts and spreadsheets, UTF-8:
// CSV (RFC 4180, CR LF, one row per pair) and JSON (one object). Labels are
// converted from code page 932; numbers are written with the shortest digits
// that give back the same double.
namespace Tukey {

// The labels in UTF-8, in group order. A label that is no valid code page
// 932 raises a conversion error naming the group.
std::vector<std::string> Utf8Labels(const Statistics::GroupTable& groups);

// Columns of a text in a terminal: East Asian wide characters take two.
std::size_t DisplayWidth(const std::string& utf8);

// The result needs AddAdjustedPValues first; letters come from GroupingLetters
// (none for comparisons with a control). The separator is a comma, or a tab
// for a spreadsheet's paste; the pairs are all, or those listed (0-based).
std::string ComparisonsCsv(const Statistics::AnalysisResult& result, const std::vector<std::string>& labels,
                           char separator = ',', const std::vector<std::size_t>* pairs = nullptr);
// The groups in the same way: label, n, mean, sd, se, the interval of the
// mean and the letters, under a header row of those keys.
std::string GroupsCsv(const Statistics::AnalysisResult& result, const std::vector<std::string>& labels,
                      const std::vector<std::string>& letters, const Statistics::OneWayAnalysis& oneWay,
                      char separator = ',', const std::vector<std::size_t>* groups = nullptr);
// A table for reading: the parameters, the groups with their descriptive
// statistics and letters, the analysis of variance and the tests around it,
// then the pairs with difference, interval, p-value and decision; columns
// aligned for a terminal.
std::string ComparisonsTable(const Statistics::AnalysisResult& result, const std::vector<std::string>& labels,
                             const std::vector<std::string>& letters, const Statistics::OneWayAnalysis& oneWay);
std::string ComparisonsJson(const Statistics::AnalysisResult& result, const std::vector<std::string>& labels,
                            const std::vector<std::string>& letters, const Statistics::OneWayAnalysis& oneWay);

}  // namespace Tukey

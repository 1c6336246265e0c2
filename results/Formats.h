#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Analysis.h"
#include "Schema.h"

// An analysis as text for scripts, spreadsheets and reading, UTF-8: CSV
// (RFC 4180, CR LF, one row per pair), JSON (one object) and the table for
// a terminal, each laid out by the columns that the schema declares for the
// analysis's method. Numbers are written with the shortest digits that give
// back the same double.
namespace Formats {

// Columns of a text in a terminal: East Asian wide characters take two.
std::size_t DisplayWidth(const std::string& utf8);

// Rows of texts, the first the header.
using Cells = std::vector<std::vector<std::string>>;

// Cells padded to their column's display width, two spaces apart, each
// column to the right or the left; lines end in LF.
std::string Aligned(const Cells& rows, const std::vector<bool>& right);

// A value as the files write it: numbers with the shortest digits that give
// back the same double, Inf and -Inf at a one-sided interval's open end, an
// empty field where there is none, decisions as true and false.
std::string FileText(const Schema::Column& column, const Schema::Value& value);

// The groups' or the pairs' table as the CSV lays it out, as texts: a
// header of keys, then the rows, all or those listed (0-based).
enum class Table { Groups, Pairs };
Cells FileCells(const Statistics::Analysis& analysis, Table table, const std::vector<std::size_t>* rows = nullptr);

// Why a value or test is absent, in words, for reading.
std::string MissingText(Statistics::Missing missing);

// Each takes a complete analysis. The separator is a comma, or a tab for a
// spreadsheet's paste; the pairs are all, or those listed (0-based).
std::string ComparisonsCsv(const Statistics::Analysis& analysis, char separator = ',',
                           const std::vector<std::size_t>* pairs = nullptr);
// The groups in the same way: label, n, mean, sd, se, the interval of the
// mean and the letters, under a header row of those keys.
std::string GroupsCsv(const Statistics::Analysis& analysis, char separator = ',',
                      const std::vector<std::size_t>* groups = nullptr);
// A table for reading: the parameters, the groups with their descriptive
// statistics and letters, the analysis of variance and the tests around it,
// then the pairs with difference, interval, p-value and decision; columns
// aligned for a terminal.
std::string ComparisonsTable(const Statistics::Analysis& analysis);
std::string ComparisonsJson(const Statistics::Analysis& analysis);

}  // namespace Formats

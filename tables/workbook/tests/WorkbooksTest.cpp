/*
 * Reads workbooks in three formats and compares the sheet, or the error thrown, with expectations
 * written as short strings. Read picks the reader by file extension, Shown and ShownColumns turn a
 * sheet into text that can be compared whole, and ErrorOf turns a throw into a value. Where no
 * fixture fits, the XML helpers wrap a fragment in the least markup a reader needs and zip it with
 * StoredZip, so a test states just the rows it is about. The last two tests pass raw bytes to
 * CheckWorkbookReaders, which judges the shape of a result and not its values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CorpusReplay.h"
#include "ScratchFolder.h"
#include "StoredZip.h"
#include "WorkbookCheck.h"
#include "Workbooks.h"

// The workbook readers on files that LibreOffice, openpyxl and LibreOffice's
// Excel 97 filter wrote (tests/data/README.md says how), and on small zips
// built here for what those programs never write: damaged parts, huge
// repeats, cells out of Excel's bounds.
namespace {

using namespace Tables;
using Fuzzing::StoredZip;

std::string DataPath(const std::string& name) { return std::string(WORKBOOK_TEST_DATA) + "/" + name; }

// An empty sheet asks for the first one. ReadXls opens the path itself, while the other two
// readers take the bytes, so the file is loaded here for them.
TableFile Read(const std::string& name, const std::string& sheet = "") {
  const std::string path = DataPath(name);
  // The match is on the exact lower-case extension; whatever is neither xls nor ods goes to the
  // xlsx reader.
  const std::string extension = path.substr(path.rfind('.') + 1);
  if (extension == "xls") return ReadXls(path, sheet);
  const std::string bytes = ReadBytes(path);
  return extension == "ods" ? ReadOds(bytes, sheet) : ReadXlsx(bytes, sheet);
}

// A cell as the tables below write it: "N 1.5", "N 12 '12'" for a number
// with its digits as text, "T text", "M" or "M #N/A".
std::string Shown(const Cell& cell) {
  // The stream keeps its default of six significant digits: 0.25 and 17533 print in full, but
  // 1234567 would print as 1.23457e+06, so expected numbers must stay within six digits.
  std::ostringstream shown;
  switch (cell.kind) {
    case CellKind::Number:
      shown << "N " << cell.number;
      if (!cell.text.empty()) shown << " '" << cell.text << "'";
      break;
    case CellKind::Text: shown << "T " << cell.text; break;
    // A missing cell keeps its marker when it has one, so "M #N/A" and a plain "M" are different
    // results to these tests.
    case CellKind::Missing: shown << (cell.text.empty() ? "M" : "M " + cell.text); break;
  }
  return shown.str();
}

using Columns = std::vector<std::pair<std::string, std::vector<std::string>>>;

// A vector of pairs, not a map, keeps the columns' order and lets two columns share a name. Row
// numbers are not part of it and need an expectation of their own.
Columns ShownColumns(const Sheet& sheet) {
  Columns columns;
  for (const Column& column : sheet.columns) {
    std::vector<std::string> cells;
    for (const Cell& cell : column.cells) cells.push_back(Shown(cell));
    columns.emplace_back(column.name, cells);
  }
  return columns;
}

// Catches Tables::Error alone; another exception goes on to GoogleTest, which fails the test.
// Inside, the template parameter Read hides the function of that name.
template <typename Read>
Error ErrorOf(Read read) {
  try {
    read();
  } catch (const Error& error) {
    return error;
  }
  // ADD_FAILURE marks the test failed but does not leave it, so an Error must still be returned. A
  // test that expects Problem::Empty would match this one, and then fails through ADD_FAILURE
  // alone.
  ADD_FAILURE() << "no error";
  return Error(Problem::Empty, {});
}

// ---- chickwts, as each program wrote it.

struct ChickwtsCase {
  const char* file;
  const char* sheet;
  FileKind kind;
  std::vector<std::string> sheetNames;
};

// The openpyxl file has chickwts as its second sheet, so asking by name and by the number 2 must
// both lead past "notes" to the same data.
TEST(Workbooks, ChickwtsFromEveryWriter) {
  const std::vector<ChickwtsCase> cases = {
      {"chickwts-libreoffice.xlsx", "", FileKind::Xlsx, {"chickwts"}},
      {"chickwts-openpyxl.xlsx", "chickwts", FileKind::Xlsx, {"notes", "chickwts"}},
      {"chickwts-openpyxl.xlsx", "2", FileKind::Xlsx, {"notes", "chickwts"}},
      {"chickwts.ods", "", FileKind::Ods, {"chickwts"}},
      {"chickwts.xls", "", FileKind::Xls, {"chickwts"}},
  };
  for (const ChickwtsCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " sheet '" + c.sheet + "'");
    const TableFile file = Read(c.file, c.sheet);
    EXPECT_EQ(file.kind, c.kind);
    // The list holds all the workbook's sheets in their order, whichever one was chosen.
    EXPECT_EQ(file.sheetNames, c.sheetNames);
    const Sheet& sheet = file.sheet;
    EXPECT_EQ(sheet.name, "chickwts");
    EXPECT_TRUE(sheet.header);
    // ASSERT rather than EXPECT, since the lines below index both columns.
    ASSERT_EQ(sheet.columns.size(), 2U);
    EXPECT_EQ(sheet.columns[0].name, "weight");
    EXPECT_EQ(sheet.columns[1].name, "feed");
    // 71 records below a header in row 1 take rows 2 to 72.
    ASSERT_EQ(sheet.rowNumbers.size(), 71U);
    EXPECT_EQ(sheet.rowNumbers.front(), 2);
    EXPECT_EQ(sheet.rowNumbers.back(), 72);
    // Guards front() and back() below, which must not be called on an empty column.
    for (const Column& column : sheet.columns) ASSERT_EQ(column.cells.size(), 71U);
    // The first and last records are enough to show a shift by one row at either end.
    EXPECT_EQ(Shown(sheet.columns[0].cells.front()), "N 179");
    EXPECT_EQ(Shown(sheet.columns[1].cells.front()), "T horsebean");
    EXPECT_EQ(Shown(sheet.columns[0].cells.back()), "N 332");
    EXPECT_EQ(Shown(sheet.columns[1].cells.back()), "T casein");
  }
}

// ---- Every kind of cell, from one sheet that LibreOffice wrote in the
// three formats (kinds.fods): rich and Japanese text, a formula's number
// and string, #N/A and #DIV/0!, booleans, a number typed as text, an empty
// cell within, an empty header and a ragged column.

const Columns kKindsColumns = {
    {"group", {"T a", "T b", "T c", "M", "T e"}},
    {"value", {"N 1.5", "N 3", "M #N/A", "N 4", "T #DIV/0!"}},
    {"text", {"T bold and plain", "T 日本語テキスト", "N 12 '12'", "M NA", "T xy"}},
    {"4", {"T TRUE", "T FALSE", "M", "T TRUE", "T FALSE"}},
    {"ragged", {"N 10", "N 20", "N 30", "M", "M"}},
};

TEST(Workbooks, EveryKindOfCellFromXlsxAndOds) {
  for (const char* name : {"kinds.xlsx", "kinds.ods"}) {
    SCOPED_TRACE(name);
    const TableFile file = Read(name);
    EXPECT_EQ(file.sheetNames, (std::vector<std::string>{"kinds", "second"}));
    // The header left empty comes back as "4", its column's number counted from 1, and the ragged
    // column is filled with missing cells to the length of the others.
    EXPECT_EQ(ShownColumns(file.sheet), kKindsColumns);
    EXPECT_EQ(file.sheet.rowNumbers, (std::vector<std::int64_t>{2, 3, 4, 5, 6}));
  }
}

// FreeXL gives no formula's value, and a boolean as the number it is in
// BIFF; the rest is as in the other formats.
TEST(Workbooks, EveryKindOfCellFromXls) {
  Columns expected = kKindsColumns;
  // The 3, the #N/A and the #DIV/0! come from formulas and turn into plain missing cells; the
  // typed 1.5 and 4 stay.
  expected[1].second = {"N 1.5", "M", "M", "N 4", "M"};
  // The last text, "xy", is a formula's string and is lost in the same way.
  expected[2].second.back() = "M";
  // TRUE and FALSE arrive as 1 and 0, with the empty cell between them still missing.
  expected[3].second = {"N 1", "N 0", "M", "N 1", "N 0"};
  EXPECT_EQ(ShownColumns(Read("kinds.xls").sheet), expected);
}

// No sheet is asked for, so this reads "notes", the first of the two. Booleans come back as the
// texts TRUE and FALSE, and the value under "when" as a bare number.
TEST(Workbooks, OpenpyxlInlineStringsAndBooleans) {
  const Columns expected = {
      {"note", {"T Chick weights by feed, from R's datasets", "T weight in grams"}},
      {"checked", {"T TRUE", "T FALSE"}},
      {"when", {"N 17533", "M"}},
  };
  EXPECT_EQ(ShownColumns(Read("chickwts-openpyxl.xlsx").sheet), expected);
}

// ---- Choosing the sheet.

TEST(Workbooks, SheetByNameOrNumber) {
  struct Case {
    const char* file;
    const char* sheet;
    const char* chosen;
  };
  // Covers the three ways to ask: nothing, a number counted from 1, and a name.
  for (const Case& c : std::vector<Case>{{"chickwts-openpyxl.xlsx", "", "notes"},
                                         {"chickwts-openpyxl.xlsx", "1", "notes"},
                                         {"chickwts-openpyxl.xlsx", "chickwts", "chickwts"},
                                         {"kinds.ods", "2", "second"},
                                         {"kinds.ods", "second", "second"},
                                         {"kinds.xls", "2", "second"},
                                         {"kinds.xls", "second", "second"}}) {
    SCOPED_TRACE(std::string(c.file) + " sheet '" + c.sheet + "'");
    EXPECT_EQ(Read(c.file, c.sheet).sheet.name, c.chosen);
  }
  // A reader could report the right name and still return the first sheet's cells, so the content
  // of the second is compared as well.
  EXPECT_EQ(ShownColumns(Read("kinds.xls", "second").sheet), (Columns{{"x", {"N 7"}}}));
}

TEST(Workbooks, NoSuchSheetListsTheSheets) {
  for (const char* file : {"chickwts-openpyxl.xlsx", "kinds.ods", "kinds.xls"}) {
    // Indexing [0] and [1] relies on each of these files having two sheets; the names are joined
    // with a comma and a space, as the error gives them.
    const std::string names = Read(file).sheetNames[0] + ", " + Read(file).sheetNames[1];
    // Near misses: 3 is one past the last sheet, 0 lies before the first since numbers count from
    // 1, "Second" and "CHICKWTS" differ from real names in case alone, and " 1" shows that spaces
    // are not trimmed.
    for (const char* sheet : {"3", "0", "Second", "CHICKWTS", " 1"}) {
      SCOPED_TRACE(std::string(file) + " sheet '" + sheet + "'");
      const Error error = ErrorOf([&] { Read(file, sheet); });
      EXPECT_EQ(error.problem(), Problem::NoSuchSheet);
      EXPECT_EQ(error.values(), (std::vector<std::string>{sheet, names}));
    }
  }
}

// Wraps tables in the elements around a spreadsheet's content. The three namespaces must be
// declared here, because the fragments use their prefixes and Expat would otherwise refuse them as
// unbound.
std::string Ods(const std::string& tables) {
  return StoredZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                    {"content.xml",
                     "<office:document-content xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
                     "xmlns:table='urn:oasis:names:tc:opendocument:xmlns:table:1.0' "
                     "xmlns:text='urn:oasis:names:tc:opendocument:xmlns:text:1.0'><office:body><office:spreadsheet>" +
                         tables + "</office:spreadsheet></office:body></office:document-content>"}});
}

// The name goes into a quoted attribute as it is, so it must hold no apostrophe, ampersand or
// angle bracket.
std::string OdsTable(const std::string& name, const std::string& rows) {
  return "<table:table table:name='" + name + "'>" + rows + "</table:table>";
}

// Attributes are joined straight onto the value-type attribute and so must begin with a space. The
// text is not escaped either, which lets a test put elements such as text:s inside the paragraph.
std::string OdsText(const std::string& text, const std::string& attributes = "") {
  return "<table:table-cell office:value-type='string'" + attributes + "><text:p>" + text +
         "</text:p></table:table-cell>";
}

// A name made of digits is a name first, a number only when no sheet has it.
TEST(Workbooks, SheetNamedByDigitsBeforeTheSheetOfThatNumber) {
  // The sheet named "2" stands first, so taking the request as a number would give "second" where
  // "first" is expected. Each sheet is a single row that becomes the header, and the column's name
  // is then enough to tell them apart.
  const std::string ods = Ods(OdsTable("2", "<table:table-row>" + OdsText("first") + "</table:table-row>") +
                              OdsTable("x", "<table:table-row>" + OdsText("second") + "</table:table-row>"));
  EXPECT_EQ(ReadOds(ods, "2").sheet.columns[0].name, "first");
  EXPECT_EQ(ReadOds(ods, "x").sheet.columns[0].name, "second");
  EXPECT_EQ(ReadOds(ods, "1").sheet.columns[0].name, "first");
}

// ---- What LibreOffice's own files hold beyond the fixtures: repeats to the
// sheet's end, paragraphs, spaces, notes.

TEST(Workbooks, OdsRepeatsParagraphsAndNotes) {
  // The first row fills the sheet's width: two cells "a", one covered, one "c" and 16380 empty
  // ones make 16384. The rows fill its height: 1 + 2 + 1048573 = 1048576. The empty runs must be
  // dropped, not stored, which leaves four columns and two data rows.
  const std::string rows =
      "<table:table-row>" + OdsText("a", " table:number-columns-repeated='2'") + "<table:covered-table-cell/>" +
      OdsText("c") +
      "<table:table-cell table:number-columns-repeated='16380'/></table:table-row>"
      "<table:table-row table:number-rows-repeated='2'>"
      "<table:table-cell office:value-type='percentage' office:value='0.25'/>"
      "<table:table-cell office:value-type='string'><office:annotation><text:p>a note</text:p></office:annotation>"
      "<text:p>two<text:s text:c='3'/>lines</text:p><text:p>of <text:span>text</text:span></text:p>"
      "</table:table-cell></table:table-row>"
      "<table:table-row table:number-rows-repeated='1048573'><table:table-cell "
      "table:number-columns-repeated='16384'/></table:table-row>";
  const TableFile file = ReadOds(Ods(OdsTable("s", rows)), "");
  // The covered cell keeps its place, so the third column is named "3" and "c" is the fourth. In
  // the text, text:s with a count of 3 becomes three spaces, the two paragraphs are joined by a
  // line break, the span's text is kept and the note is left out. The row repeated twice gives
  // equal rows 2 and 3.
  const Columns expected = {{"a", {"N 0.25", "N 0.25"}},
                            {"a", {"T two   lines\nof text", "T two   lines\nof text"}},
                            {"3", {"M", "M"}},
                            {"c", {"M", "M"}}};
  EXPECT_EQ(ShownColumns(file.sheet), expected);
  EXPECT_EQ(file.sheet.rowNumbers, (std::vector<std::int64_t>{2, 3}));
}

// ---- What openpyxl's and Excel's files may hold beyond the fixtures.

std::string Xlsx(const std::string& sheetData, const std::string& sharedStrings = "") {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  Fuzzing::ZipEntries entries = {
      {"xl/workbook.xml", "<workbook xmlns='" + main + "' xmlns:r='" + relationships +
                              "'><sheets><sheet name='s' sheetId='1' r:id='rId7'/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
       "<Relationship Id='rId7' Type='" +
           relationships + "/worksheet' Target='./sheets/../worksheets/a.xml'/><Relationship Id='rId8' Type='" +
           relationships + "/sharedStrings' Target='/xl/strings.xml'/></Relationships>"},
      {"xl/worksheets/a.xml",
       "<x:worksheet xmlns:x='" + main + "'><x:sheetData>" + sheetData + "</x:sheetData></x:worksheet>"}};
  // Without strings the part is left out although the relationship still names it, so a reader
  // must accept a target that does not exist.
  if (!sharedStrings.empty())
    entries.push_back({"xl/strings.xml", "<sst xmlns='" + main + "'>" + sharedStrings + "</sst>"});
  return StoredZip(entries);
}

TEST(Workbooks, XlsxCellsPlacedByReferenceAndInTurn) {
  // Row 1 has no number: its first cell falls on A1, the second says C1, and the third follows it
  // to D1. Row 3 puts its cell in A3, and the row after it, unnumbered, is row 4. F4 and A9 carry
  // a style but no value, so they add neither columns nor rows.
  const std::string sheetData =
      "<x:row><x:c><x:v>1</x:v></x:c><x:c r='C1'><x:v>3</x:v></x:c><x:c t='s'><x:v>0</x:v></x:c></x:row>"
      "<x:row r='3'><x:c t='inlineStr'><x:is><x:t xml:space='preserve'> x </x:t></x:is></x:c></x:row>"
      "<x:row><x:c r='B4' t='s'><x:v>1</x:v></x:c><x:c r='F4' s='3'/></x:row>"
      "<x:row r='9'><x:c r='A9' s='1'/></x:row>";
  // String 0 becomes the header in D1. String 1 is put together from its two runs, without the
  // phonetic text in rPh.
  const std::string strings =
      "<si><t>4</t></si><si><r><t>漢</t></r><r><t>字</t></r><rPh sb='0' eb='1'><t>カン</t></rPh></si>";
  const TableFile file = ReadXlsx(Xlsx(sheetData, strings), "");
  // Nothing stands in B1, so that column is named "2" after its position; the other three names
  // come from cells. Row 2 is absent from the XML but still counts, as missing cells.
  const Columns expected = {
      {"1", {"M", "T  x ", "M"}}, {"2", {"M", "M", "T 漢字"}}, {"3", {"M", "M", "M"}}, {"4", {"M", "M", "M"}}};
  EXPECT_EQ(ShownColumns(file.sheet), expected);
  EXPECT_EQ(file.sheet.rowNumbers, (std::vector<std::int64_t>{2, 3, 4}));
}

// The first sheet has one cell with a style and no value. The second repeats an empty cell 1048576
// times 1024, about 1.07 billion: it must be found empty, not refused for passing the bound of
// 16777216 cells.
TEST(Workbooks, SheetWithoutCellsIsEmpty) {
  for (const std::function<void()>& read : std::vector<std::function<void()>>{
           [] { ReadXlsx(Xlsx("<x:row r='1'><x:c r='A1' s='2'/></x:row>"), ""); },
           [] {
             ReadOds(Ods(OdsTable("s",
                                  "<table:table-row table:number-rows-repeated='1048576'>"
                                  "<table:table-cell table:number-columns-repeated='1024'/>"
                                  "</table:table-row>")),
                     "");
           }}) {
    EXPECT_EQ(ErrorOf(read).problem(), Problem::Empty);
  }
}

// ---- Bytes that are no workbook, damaged or beyond the bounds.

TEST(Workbooks, DamagedOrHostileBytesAreUnreadable) {
  const std::string xlsx = ReadBytes(DataPath("chickwts-libreoffice.xlsx"));
  std::string flipped = Xlsx("<x:row><x:c><x:v>1</x:v></x:c></x:row>");
  // StoredZip does not compress, so the XML can be found in the archive's bytes; index 5 is the
  // digit after "<x:v>". With a 2 there the XML is still well formed, and only the checksum can
  // tell.
  flipped[flipped.find("<x:v>1") + 5] = '2';
  // The entity b would expand to 80 letters, a small number, but the parse is to stop at the
  // document type itself, before the reference to b is reached.
  const std::string laughs =
      "<?xml version='1.0'?><!DOCTYPE s [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'>]>";
  struct Case {
    const char* what;
    std::string bytes;
    bool ods;
    // A part of the reason that must occur in the error's second value; the rest of the message
    // may vary.
    const char* reason;
  };
  // Above 2^64, about 1.8e19, so the count fits no 64-bit integer. It must still be reported as
  // too many columns and not wrap to a small number.
  const std::string repeatedBeyondColumns = " table:number-columns-repeated='99999999999999999999'";
  // Several cases lie just past a limit. XFE is column 16385 and A1048577 one row too low; with a
  // single shared string, index 1 is out of range. Seventeen columns over 1048576 rows stay within
  // both of the sheet's bounds but make 17825792 cells, above 16777216. The long attribute is 9
  // MiB, one more than the parser tolerates without hearing a handler.
  const std::vector<Case> cases = {
      {"nothing", "", false, "not a zip archive"},
      {"random bytes", "PK\x03\x04 these are not the bytes of any zip archive at all", true, "not a zip archive"},
      {"a truncated zip", xlsx.substr(0, xlsx.size() / 2), false, "not a zip archive"},
      {"the end of a zip", xlsx.substr(xlsx.size() / 2), false, "not a zip archive"},
      {"a zip without workbook.xml", StoredZip({{"[Content_Types].xml", "<Types/>"}}), false, "no xl/workbook.xml"},
      {"a zip without content.xml", StoredZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}), true,
       "no content.xml"},
      {"a changed byte", flipped, false, "checksum"},
      {"malformed XML", Xlsx("<x:row><x:c><x:v>1</x:c></x:row>"), false, "mismatched tag"},
      {"a document type", StoredZip({{"content.xml", laughs + "<s>&b;</s>"}}), true, "document type"},
      {"a column beyond XFD", Xlsx("<x:row><x:c r='XFE1'><x:v>1</x:v></x:c></x:row>"), false, "column 16384"},
      {"a row beyond 1048576", Xlsx("<x:row><x:c r='A1048577'><x:v>1</x:v></x:c></x:row>"), false, "row 1048576"},
      {"a reference without a row", Xlsx("<x:row><x:c r='B'><x:v>1</x:v></x:c></x:row>"), false,
       "a cell reference \"B\""},
      {"a shared string out of range", Xlsx("<x:row><x:c t='s'><x:v>1</x:v></x:c></x:row>", "<si/>"), false,
       "a shared string \"1\" of 1"},
      {"a value repeated beyond the last row",
       Ods(OdsTable("s",
                    "<table:table-row table:number-rows-repeated='2000000'>" + OdsText("x") + "</table:table-row>")),
       true, "row 1048576"},
      {"a value repeated beyond the last column",
       Ods(OdsTable("s", "<table:table-row>" + OdsText("x", repeatedBeyondColumns) + "</table:table-row>")), true,
       "column 16384"},
      {"more cells than the bound",
       Ods(OdsTable("s", "<table:table-row table:number-rows-repeated='1048576'>" +
                             OdsText("x", " table:number-columns-repeated='17'") + "</table:table-row>")),
       true, "more than 16777216 cells"},
      {"a tag of many megabytes",
       Ods(OdsTable("s", "<table:table-row>" +
                             OdsText("x", " office:string-value='" + std::string(9 << 20, 'x') + "'") +
                             "</table:table-row>")),
       true, "a tag beyond 8 MiB"},
      {"spaces beyond a cell's bound",
       Ods(OdsTable("s", "<table:table-row>" + OdsText("<text:s text:c='4000000000'/>") + "</table:table-row>")), true,
       "beyond 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Error error = ErrorOf([&] { c.ods ? ReadOds(c.bytes, "") : ReadXlsx(c.bytes, ""); });
    EXPECT_EQ(error.problem(), Problem::Unreadable) << error.what();
    // Must stop this test on a mismatch, as both values are indexed next.
    ASSERT_EQ(error.values().size(), 2U);
    EXPECT_EQ(error.values()[0], c.ods ? "ods" : "xlsx");
    EXPECT_NE(error.values()[1].find(c.reason), std::string::npos) << error.values()[1];
  }
}

TEST(Workbooks, XlsThatIsNoXlsIsUnreadable) {
  const ScratchFolder folder;
  // 4096 equal bytes, so the file has a plausible length but no structure.
  WriteBytes(folder.File("random.xls"), std::string(4096, '\x5a'));
  // Three ways to fail: bytes without meaning, a sound workbook of another format, and a path
  // where no file exists. A file that cannot be opened is also Problem::Unreadable, not an error
  // of its own.
  for (const std::string& path :
       {folder.File("random.xls"), DataPath("chickwts-libreoffice.xlsx"), folder.File("missing.xls")}) {
    SCOPED_TRACE(path);
    const Error error = ErrorOf([&] { ReadXls(path, ""); });
    EXPECT_EQ(error.problem(), Problem::Unreadable);
    EXPECT_EQ(error.values().front(), "xls");
  }
}

// Every cut of a real workbook is read or refused, never more.
TEST(Workbooks, EveryTruncationIsReadOrRefused) {
  for (const char* name : {"chickwts-libreoffice.xlsx", "chickwts.ods"}) {
    const std::string bytes = ReadBytes(DataPath(name));
    // The choice byte that CheckWorkbookReaders expects first: bit 0 picks the reader, and the
    // clear bits above it mean a zip as it stands and no sheet asked for.
    const char reader = std::string(name).find(".ods") != std::string::npos ? '\x01' : '\x00';
    // Tries every 53rd length from 0 up to, but not including, the whole file; a smaller step
    // would be more thorough and slower.
    for (std::size_t size = 0; size < bytes.size(); size += 53) {
      // The reader is a char, not a string literal, so the zero byte for xlsx is really put in
      // front; as a C string it would count as empty.
      const auto difference = Fuzzing::CheckWorkbookReaders(reader + bytes.substr(0, size));
      // The message is built only on failure, so difference is dereferenced only when it holds a
      // value.
      ASSERT_FALSE(difference) << name << " cut at " << size << ": " << *difference;
    }
  }
}

// Runs stored inputs through the same function the fuzz target calls, so an input means the same
// in both. PT_FUZZ_CORPUS must be a string literal, since it is joined to the folder's name by the
// compiler.
TEST(Workbooks, FuzzSeedsAndFindings) { ReplayCorpus(PT_FUZZ_CORPUS "/workbook", Fuzzing::CheckWorkbookReaders); }

}  // namespace

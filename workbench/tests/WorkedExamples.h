/*
 * Holds two worked inputs and the reports expected for them, as byte strings ready to compare. The
 * inputs are plain ASCII with their own line ends, while the report lines are UTF-8 and go through
 * ReportBytes. The definitions are inline so that several sources can include them.
 */
#pragma once

#include <string>
#include <vector>

#include "Cp932.h"

// The report as a file holds it: Shift-JIS with CR LF after every line.
inline std::string ReportBytes(const std::vector<const char*>& lines) {
  std::string bytes;
  // Adds the line end itself, so a line must not bring its own; "" gives a blank line.
  for (const char* line : lines) bytes += Runtime::Utf8ToCp932(line) + "\r\n";
  return bytes;
}

// Groups A, B, C with means 10.2, 12.5, 15.1, sizes 5, 5, 4, MSWG 2.5, 5 %.
inline const char* const kSummaryExampleFile = "2.5\r\n3\r\nA\r\n10.2\r\n5\r\nB\r\n12.5\r\n5\r\nC\r\n15.1\r\n4\r\n";

// The numbers can be checked by hand: nu = 14 - 3 = 11, and for groups 1 and 2 PsiqT = 3.82 ×
// sqrt(2.5 / 2 × (1/5 + 1/5)) = 2.701. The means differ by 2.3, which is less, hence NS, and the
// interval is -2.3 ± 2.701.
inline std::string SummaryExampleReport() {
  return ReportBytes({"データ ＝",
                      "",
                      "条件  1         A           10.2         5",
                      "条件  2         B           12.5         5",
                      "条件  3         C           15.1         4",
                      "",
                      "MSWG = 2.5",
                      "",
                      "Alpha = 5%",
                      "a     = 3",
                      "nu    = 11",
                      "q     = 3.82",
                      "",
                      "1 <-> 2 ==> A <-> B",
                      "  NS   Mean[1] = 10.2   Mean[2] = 12.5   PsiqT = 2.701",
                      "  Confidence interval ==> ( -5.001 , 0.4009 )",
                      "",
                      "1 <-> 3 ==> A <-> C",
                      "   S   Mean[1] = 10.2   Mean[3] = 15.1   PsiqT = 2.865",
                      "  Confidence interval ==> ( -7.765 , -2.035 )",
                      "",
                      "2 <-> 3 ==> B <-> C",
                      "  NS   Mean[2] = 12.5   Mean[3] = 15.1   PsiqT = 2.865",
                      "  Confidence interval ==> ( -5.465 , 0.2647 )",
                      ""});
}

// A: 10.1, 11.3, 9.8; B: 12.0, 13.4; C: 15.2, 14.8, 15.9, 16.1 in four rows.
inline const char* const kRawExampleCsv =
    "L,A,B,C\r\n 1,10.1,12.0,15.2\r\n 2,11.3,13.4,14.8\r\n 3,9.8,,15.9\r\n 4,,,16.1\r\n";

// Stops after nu, so it can match only the beginning of a report. The squares within the groups
// sum to 1.26 + 0.98 + 1.10 = 3.34, and 3.34 / 6 = 0.55667.
inline std::string RawExampleReportStart() {
  return ReportBytes({"データ =", "   10.1   12.0   15.2", "   11.3   13.4   14.8", "    9.8          15.9",
                      "                 16.1", "", "平均値とデータ数", "", "条件  1         A           10.4         3",
                      "条件  2         B           12.7         2", "条件  3         C           15.5         4", "",
                      "MSWG = 0.55667", "", "", "Alpha = 5%", "a     = 3", "nu    = 6"});
}

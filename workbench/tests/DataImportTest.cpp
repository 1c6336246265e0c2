#include "DataImport.h"

#include <gtest/gtest.h>

#include <string>

#include "Cp932.h"
#include "Errors.h"
#include "NumberFormat.h"
#include "ScratchFolder.h"

namespace {

using namespace UPairlo;

Tables::GroupedData TwoGroups(const std::string& secondLabel) {
  Tables::GroupedData data;
  data.groups.push_back({"対照", {4.17, 5.5}, {"4.17", ""}, 0});
  data.groups.push_back({secondLabel, {1e-7}, {""}, 2});
  return data;
}

// The groups go into the grid as the raw CSV would put them: labels in
// code page 932, observations as written or in their shortest digits with
// the user's decimal separator, every other cell emptied.
TEST(DataImport, TheRawGridHoldsTheGroupsInTheWorkbenchLayout) {
  CellGrid grid(5, 6);
  grid.SetCell(2, 4, "left from before");
  const Runtime::NumberFormat saved = Runtime::ProgramNumberFormat();
  Runtime::ProgramNumberFormat().decimalSeparator = ',';
  FillRawGrid(TwoGroups("処理"), grid);
  Runtime::ProgramNumberFormat() = saved;
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Cell(0, 1), Runtime::Utf8ToCp932("ラベル"));
  EXPECT_EQ(grid.Cell(1, 1), Runtime::Utf8ToCp932("対照"));
  EXPECT_EQ(grid.Cell(1, 2), "4,17");
  EXPECT_EQ(grid.Cell(1, 3), "5,5");
  EXPECT_EQ(grid.Cell(2, 2), "1e-07");
  EXPECT_EQ(grid.Cell(2, 3), "");
  EXPECT_EQ(grid.Cell(0, 2), ObservationTitle(1));
  EXPECT_EQ(MissingNote(TwoGroups("処理")).value().Japanese(), "欠測値を除きました: 処理 (2)");
}

// A label that Shift-JIS cannot hold is named, and the grid keeps what it
// held.
TEST(DataImport, ALabelShiftJisCannotHoldChangesNothing) {
  CellGrid grid(3, 3);
  grid.SetCell(1, 1, "A");
  try {
    FillRawGrid(TwoGroups("한"), grid);
    ADD_FAILURE();
  } catch (const Runtime::Error& e) {
    EXPECT_STREQ(e.what(), "群 '한' のラベルは Shift-JIS (コードページ 932) で表せません");
  }
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.Cell(1, 1), "A");
}

// What goes to the import and what keeps the reader it always had.
TEST(DataImport, WhichFilesAreDataTables) {
  ScratchFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    bool table;
  };
  for (const Case& c : {Case{"own.csv", Runtime::Utf8ToCp932("ラベル,A,B\r\n 1番目,1,2\r\n"), false},
                        Case{"lines.txt", "2.5\r\n2\r\nA\r\n3\r\n4\r\nB\r\n5\r\n4\r\n", false},
                        Case{"summary.csv", "label,n,mean,sd\r\nA,3,4,1\r\n", false}, Case{"empty.csv", "", false},
                        Case{"wide.csv", "L,A,B\r\n1,10.1,12.5\r\n2,11.3,13.5\r\n", true},
                        Case{"long.csv", "g,v\r\na,1\r\nb,2\r\na,3\r\n", true},
                        Case{"choice.csv", "g,h,v\r\na,x,1\r\nb,y,2\r\na,x,3\r\nb,y,4\r\n", true},
                        Case{"zip.xlsx", std::string("PK\x03\x04", 4) + "not really", true}}) {
    WriteBytes(folder.File(c.name), c.bytes);
    EXPECT_EQ(OpensAsDataTable(folder.File(c.name)), c.table) << c.name;
  }
  EXPECT_FALSE(OpensAsDataTable(folder.File("absent.csv")));
}

// The workbench's own raw CSV counts no missing values, so that its
// formats stay as they were; a data table counts them by group.
TEST(DataImport, MissingValuesCountedOnlyForDataTables) {
  ScratchFolder folder;
  WriteBytes(folder.File("own.csv"), Runtime::Utf8ToCp932("ラベル,A,B\r\n 1番目,1,2\r\n 2番目,3,4\r\n"));
  WriteBytes(folder.File("long.csv"), "g,v\r\na,1\r\nb,2\r\na,NA\r\nb,4\r\na,5\r\n");
  EXPECT_TRUE(LoadAnyRawData(folder.File("own.csv"), "", {}).missing.empty());
  const RawGroups groups = LoadAnyRawData(folder.File("long.csv"), "", {});
  EXPECT_EQ(groups.labels, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(groups.missing, (std::vector<std::int64_t>{1, 0}));
  EXPECT_EQ(groups.observations[0], (std::vector<Extended>{1, 5}));
}

}  // namespace

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QTableWidget>
#include <optional>

#include "DataImport.h"
#include "FakeModal.h"
#include "ImportDialog.h"
#include "TForm1.h"

// Data files opened in the window: straight into the grid where the layout
// needs no choice, through the import dialog (answered here in its place)
// where it does, and the dialog itself on such a file.
namespace {

using UPairlo::ImportChoice;
using UPairlo::ImportProposal;
using UPairlo::TForm1;

const std::string kTables = PT_SOURCE_DIR "/tables/tests/data/";

QString CellText(QTableView* grid, int row, int col) { return grid->model()->index(row, col).data().toString(); }

class Import : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetImportChooser([this](const ImportProposal& proposal) {
      proposals.push_back(proposal);
      return answer;
    });
    form.show();
  }

  FakeModal modal;
  TForm1 form{modal};
  std::vector<ImportProposal> proposals;
  std::optional<ImportChoice> answer;
};

TEST_F(Import, AWorkbookOfALongTableOpensStraightIntoTheGrid) {
  form.OpenFile(QString::fromStdString(PT_SOURCE_DIR "/tables/workbook/tests/data/chickwts-libreoffice.xlsx"));
  EXPECT_TRUE(modal.boxes.empty());
  EXPECT_TRUE(proposals.empty());
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet2);
  ASSERT_EQ(form.Grid2().ColCount(), 7);
  EXPECT_EQ(form.Grid2().RowCount(), 16);  // the largest group, soybean, has 14
  EXPECT_EQ(CellText(form.StringGrid2, 1, 0), "ラベル");
  EXPECT_EQ(CellText(form.StringGrid2, 1, 1), "horsebean");
  EXPECT_EQ(CellText(form.StringGrid2, 2, 1), "179");
  EXPECT_EQ(CellText(form.StringGrid2, 12, 1), "");  // horsebean has 10
  EXPECT_TRUE(form.windowTitle().startsWith("chickwts-libreoffice.xlsx"));
  EXPECT_TRUE(form.ImportStatus->text().isEmpty());
}

// A choice goes to the dialog with what the file holds; the missing values
// of the groups chosen are shown under the grid.
TEST_F(Import, AChoiceThroughTheDialogAndTheMissingValuesShown) {
  ImportChoice choice;
  choice.layout.kind = Tables::LayoutKind::Long;
  choice.layout.group = 4;  // Month
  choice.layout.value = 0;  // Ozone
  answer = choice;
  form.OpenFile(QString::fromStdString(kTables + "airquality.csv"));
  ASSERT_EQ(proposals.size(), 1u);
  EXPECT_EQ(proposals[0].fileName, "airquality.csv");
  EXPECT_EQ(proposals[0].file.sheet.columns.size(), 6u);
  EXPECT_TRUE(modal.boxes.empty());
  ASSERT_EQ(form.Grid2().ColCount(), 6);
  EXPECT_EQ(CellText(form.StringGrid2, 1, 2), "6");
  EXPECT_EQ(CellText(form.StringGrid2, 2, 1), "41");
  EXPECT_EQ(form.ImportStatus->text(), "欠測値を除きました: 5 (5), 6 (21), 7 (5), 8 (5), 9 (1)");
}

TEST_F(Import, ACancelledDialogLeavesTheGridAsItWas) {
  form.OpenFile(QString::fromStdString(kTables + "warpbreaks.csv"));
  EXPECT_EQ(proposals.size(), 1u);
  EXPECT_EQ(form.Grid2().ColCount(), 3);
  EXPECT_TRUE(form.Grid2().Cell(1, 1).empty());
}

// A text among the values is an error with its place, and the grid keeps
// what it held.
TEST_F(Import, ATextAmongTheValuesChangesNothing) {
  ImportChoice choice;
  choice.layout.kind = Tables::LayoutKind::Long;
  choice.layout.group = 1;  // wool, a text
  choice.layout.value = 2;  // tension, a text
  answer = choice;
  form.OpenFile(QString::fromStdString(kTables + "warpbreaks.csv"));
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].kind, 'E');
  EXPECT_TRUE(modal.boxes[0].text.contains("2 行目、列 'tension' の 'L' は数ではありません"))
      << modal.boxes[0].text.toStdString();
  EXPECT_EQ(form.Grid2().ColCount(), 3);
}

TEST_F(Import, ASummaryTableGoesToTheSummaryTab) {
  form.OpenFile(QString::fromStdString(kTables + "summary-japanese.csv"));
  EXPECT_TRUE(modal.boxes.empty());
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
  EXPECT_EQ(form.Grid1().ColCount(), 4);
  EXPECT_EQ(CellText(form.StringGrid1, 1, 2), "処理１");
  EXPECT_EQ(form.MSWGEdit->text(), "");
}

// The dialog itself: the preview, the candidates preselected, and the
// choice it gives.
TEST(ImportDialog, PreselectsTheCandidatesAndGivesTheChoice) {
  ImportProposal proposal;
  proposal.fileName = "airquality.csv";
  proposal.file = UPairlo::ReadDataFile(kTables + "airquality.csv", "");
  UPairlo::ImportDialog dialog(proposal, nullptr);
  EXPECT_EQ(dialog.Preview->columnCount(), 6);
  EXPECT_EQ(dialog.Preview->item(0, 0)->text(), "41");
  EXPECT_EQ(dialog.Preview->item(4, 0)->text(), "NA");
  EXPECT_EQ(dialog.GroupBox->currentIndex(), 4);  // Month, whose numbers read as codes
  EXPECT_EQ(dialog.ValueBox->currentIndex(), 0);  // Ozone
  EXPECT_EQ(dialog.Status->text(), "5 群、観測値 116、欠測値 37");
  dialog.LayoutBox->setCurrentIndex(1);
  EXPECT_EQ(dialog.Choice().layout.kind, Tables::LayoutKind::Wide);
  dialog.LayoutBox->setCurrentIndex(0);
  dialog.ValueBox->setCurrentIndex(3);  // Temp
  const ImportChoice choice = dialog.Choice();
  EXPECT_EQ(choice.layout.kind, Tables::LayoutKind::Long);
  EXPECT_EQ(choice.layout.group, 4);
  EXPECT_EQ(choice.layout.value, 3);
}

}  // namespace

namespace {

// A long block pasted into the raw grid is offered reshaped; accepted, it
// fills the grid a column a group, cancelled, it is pasted as it stands.
TEST_F(Import, APastedLongBlockIsOfferedReshaped) {
  QGuiApplication::clipboard()->setText("group\tweight\nctrl\t4.17\ntrt1\t4.81\nctrl\t5.58\ntrt1\tNA\n");
  form.PasteIntoGrid(form.StringGrid2);
  ASSERT_EQ(proposals.size(), 1u);
  EXPECT_EQ(form.Grid2().ColCount(), 3);
  EXPECT_EQ(CellText(form.StringGrid2, 1, 1), "group");  // cancelled: the block as it stands

  ImportChoice choice;
  choice.layout = *proposals[0].detected;
  answer = choice;
  form.PasteIntoGrid(form.StringGrid2);
  EXPECT_EQ(CellText(form.StringGrid2, 1, 1), "ctrl");
  EXPECT_EQ(CellText(form.StringGrid2, 3, 1), "5.58");
  EXPECT_EQ(CellText(form.StringGrid2, 1, 2), "trt1");
  EXPECT_EQ(form.ImportStatus->text(), "欠測値を除きました: trt1 (1)");
}

}  // namespace

namespace {

// Another sheet of a workbook is read when chosen, and its layout proposed.
TEST(ImportDialog, AnotherSheetIsReadWhenChosen) {
  const std::string path = PT_SOURCE_DIR "/tables/workbook/tests/data/chickwts-openpyxl.xlsx";
  ImportProposal proposal;
  proposal.fileName = "chickwts-openpyxl.xlsx";
  proposal.file = UPairlo::ReadDataFile(path, "");
  proposal.reread = [path](const std::string& sheet) { return UPairlo::ReadDataFile(path, sheet); };
  UPairlo::ImportDialog dialog(proposal, nullptr);
  ASSERT_EQ(dialog.SheetBox->count(), 2);
  EXPECT_EQ(dialog.SheetBox->currentText(), "notes");
  dialog.SheetBox->setCurrentIndex(1);
  EXPECT_EQ(dialog.Preview->columnCount(), 2);
  EXPECT_EQ(dialog.Status->text(), "6 群、観測値 71、欠測値 0");
  const ImportChoice choice = dialog.Choice();
  EXPECT_EQ(choice.sheet, "chickwts");
  EXPECT_EQ(choice.layout.group, 1);
  EXPECT_EQ(choice.layout.value, 0);
}

}  // namespace

namespace {

// A workbook of several sheets is the user's to choose from, with what the
// first sheet's cells suggest.
TEST_F(Import, AWorkbookOfSeveralSheetsGoesThroughTheDialog) {
  ImportChoice choice;
  choice.sheet = "chickwts";
  choice.layout.kind = Tables::LayoutKind::Long;
  choice.layout.group = 1;
  choice.layout.value = 0;
  answer = choice;
  form.OpenFile(QString::fromStdString(PT_SOURCE_DIR "/tables/workbook/tests/data/chickwts-openpyxl.xlsx"));
  ASSERT_EQ(proposals.size(), 1u);
  EXPECT_EQ(proposals[0].file.sheetNames, (std::vector<std::string>{"notes", "chickwts"}));
  EXPECT_TRUE(modal.boxes.empty());
  EXPECT_EQ(form.Grid2().ColCount(), 7);
  EXPECT_EQ(CellText(form.StringGrid2, 1, 1), "horsebean");
}

}  // namespace

#include "TForm1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <new>
#include <optional>

#include "Analyses.h"
#include "AnalysisRun.h"
#include "Cp932.h"
#include "FakeFrontEnd.h"
#include "FakeModal.h"
#include "Methods.h"
#include "ScratchFolder.h"
#include "WorkedExamples.h"

namespace {

using UPairlo::TForm1;

QString CellText(QTableView* grid, int row, int col) { return grid->model()->index(row, col).data().toString(); }

// The texts of a view's cells, row by row.
std::vector<std::vector<QString>> Cells(QTableView* grid) {
  std::vector<std::vector<QString>> cells(grid->model()->rowCount());
  for (int row = 0; row < grid->model()->rowCount(); ++row) {
    for (int col = 0; col < grid->model()->columnCount(); ++col) cells[row].push_back(CellText(grid, row, col));
  }
  return cells;
}

// Waits until the results window shows the result of its latest
// computation.
bool ShownEventually(UPairlo::ResultsWindow& window) {
  QSignalSpy shown(&window, &UPairlo::ResultsWindow::Shown);
  while (window.Busy() || shown.count() == 0) {
    if (!shown.wait(20000)) return !window.Busy();
  }
  return true;
}

// The in-place editor that is open on a grid.
QLineEdit* OpenEditor(QTableView* grid) {
  for (QLineEdit* editor : grid->findChildren<QLineEdit*>()) {
    if (!editor->isHidden()) return editor;
  }
  return nullptr;
}

// Puts a text into a cell as an input method does: the editor opens on the
// current cell and receives the committed text.
void TypeInto(QTableView* grid, int row, int col, const QString& text) {
  grid->setCurrentIndex(grid->model()->index(row, col));
  grid->edit(grid->currentIndex());
  QLineEdit* editor = OpenEditor(grid);
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(editor, &event);
}

class Workbench : public ::testing::Test {
 protected:
  void SetUp() override { form.show(); }

  FakeModal modal;
  TForm1 form{modal};
  ScratchFolder folder;
};

TEST_F(Workbench, StartStateOfBothTabs) {
  EXPECT_EQ(form.windowTitle(), "Form1");
  EXPECT_EQ(form.size(), QSize(585, 385));
  EXPECT_EQ(form.PageControl1->geometry(), QRect(0, 0, 585, 385));
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet2);
  EXPECT_EQ(form.PageControl1->tabText(0), "Means and Nij");
  EXPECT_EQ(form.PageControl1->tabText(1), "Raw Data");
  EXPECT_EQ(form.AEDit->text(), "5");
  EXPECT_EQ(form.MSWGEdit->text(), "?????");
  EXPECT_EQ(form.A2Edit->text(), "5");

  const std::pair<QWidget*, QRect> places[] = {
      {form.AEDit, {120, 24, 65, 24}},          {form.MSWGEdit, {336, 24, 209, 24}},
      {form.StringGrid1, {16, 64, 537, 121}},   {form.LoadButton, {56, 224, 75, 25}},
      {form.SaveButton, {56, 288, 75, 25}},     {form.AddButton, {224, 224, 75, 25}},
      {form.DelButton, {224, 288, 75, 25}},     {form.CalButton, {400, 224, 75, 25}},
      {form.ExitButton, {400, 288, 75, 25}},    {form.A2Edit, {152, 16, 65, 24}},
      {form.StringGrid2, {32, 64, 384, 265}},   {form.Save2Button, {456, 16, 89, 25}},
      {form.Load2Button, {456, 56, 89, 25}},    {form.Add2ColButton, {464, 104, 75, 25}},
      {form.Del2ColButton, {464, 144, 75, 25}}, {form.Add2RowButton, {464, 192, 75, 25}},
      {form.Del2RowButton, {464, 232, 75, 25}}, {form.Calc2Button, {464, 272, 75, 25}},
      {form.Exit2Button, {464, 320, 75, 25}},   {form.ResultsButton, {192, 24, 70, 25}},
      {form.Results2Button, {232, 16, 70, 25}},
  };
  for (const auto& [widget, rect] : places) EXPECT_EQ(widget->geometry(), rect) << widget->metaObject()->className();
  EXPECT_EQ(form.Label1->pos(), QPoint(48, 24));
  EXPECT_EQ(form.Label3->pos(), QPoint(272, 24));
  EXPECT_EQ(form.Label2->pos(), QPoint(72, 24));

  const std::pair<QPushButton*, const char*> captions[] = {
      {form.LoadButton, "読 込"},        {form.SaveButton, "保 存"},        {form.AddButton, "追 加"},
      {form.DelButton, "削 除"},         {form.CalButton, "計 算"},         {form.ExitButton, "終 了"},
      {form.Save2Button, "保存（CSV）"}, {form.Load2Button, "読込（CSV）"}, {form.Add2ColButton, "追加(列)"},
      {form.Del2ColButton, "削除(列)"},  {form.Add2RowButton, "追加(行)"},  {form.Del2RowButton, "削除(行)"},
      {form.Calc2Button, "計 算"},       {form.Exit2Button, "終 了"},
  };
  for (const auto& [button, caption] : captions) EXPECT_EQ(button->text(), QString::fromUtf8(caption));

  EXPECT_EQ(form.StringGrid1->model()->columnCount(), 3);
  EXPECT_EQ(form.StringGrid1->model()->rowCount(), 5);
  EXPECT_EQ(CellText(form.StringGrid1, 0, 1), "条件 1");
  EXPECT_EQ(CellText(form.StringGrid1, 0, 2), "条件 2");
  EXPECT_EQ(CellText(form.StringGrid1, 1, 0), "ラベル");
  EXPECT_EQ(CellText(form.StringGrid1, 2, 0), "平均値");
  EXPECT_EQ(CellText(form.StringGrid1, 3, 0), "データ数");
  EXPECT_EQ(CellText(form.StringGrid1, 4, 0), "標準偏差");
  // The grid keeps its designed size: the row SD is reached by scrolling.
  QTableView* summary = form.StringGrid1;
  QApplication::processEvents();
  summary->scrollTo(summary->model()->index(4, 1));
  QApplication::processEvents();
  const QRect sdCell = summary->visualRect(summary->model()->index(4, 1));
  EXPECT_TRUE(summary->viewport()->rect().contains(sdCell))
      << sdCell.y() << "+" << sdCell.height() << " in " << summary->viewport()->height() << " max "
      << summary->verticalScrollBar()->maximum() << " at " << summary->verticalScrollBar()->value();
  EXPECT_EQ(CellText(form.StringGrid1, 0, 0), "");
  EXPECT_EQ(form.StringGrid2->model()->columnCount(), 3);
  EXPECT_EQ(form.StringGrid2->model()->rowCount(), 3);
  EXPECT_EQ(CellText(form.StringGrid2, 1, 0), "ラベル");
  EXPECT_EQ(CellText(form.StringGrid2, 2, 0), " 1番目");
  for (QTableView* grid : {form.StringGrid1, form.StringGrid2}) {
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(1, 1)) & Qt::ItemIsEditable);
  }
  EXPECT_EQ(form.PageControl1->font().pixelSize(), 16);
  EXPECT_EQ(form.font().pixelSize(), 12);
}

TEST_F(Workbench, FixedCellsNeverHoldTheCurrentCell) {
  form.StringGrid2->setCurrentIndex(form.StringGrid2->model()->index(0, 2));
  EXPECT_EQ(form.StringGrid2->currentIndex(), form.StringGrid2->model()->index(1, 1));
}

TEST_F(Workbench, GridButtonsOnATypedGrid) {
  TypeInto(form.StringGrid2, 1, 1, "A");
  TypeInto(form.StringGrid2, 1, 2, "B");
  TypeInto(form.StringGrid2, 2, 1, "3");
  // The last cell is still being edited when the button is pressed.
  form.StringGrid2->setCurrentIndex(form.StringGrid2->model()->index(1, 1));
  form.Add2ColButton->click();
  EXPECT_EQ(CellText(form.StringGrid2, 1, 1), "A");
  EXPECT_EQ(CellText(form.StringGrid2, 1, 2), " ");
  EXPECT_EQ(CellText(form.StringGrid2, 1, 3), "B");
  EXPECT_EQ(CellText(form.StringGrid2, 0, 3), "条件 3");

  form.StringGrid2->setCurrentIndex(form.StringGrid2->model()->index(2, 1));
  form.Add2RowButton->click();
  EXPECT_EQ(form.StringGrid2->model()->rowCount(), 4);
  EXPECT_EQ(CellText(form.StringGrid2, 3, 0), " 2番目");
  EXPECT_EQ(CellText(form.StringGrid2, 2, 1), "3");
  EXPECT_EQ(CellText(form.StringGrid2, 3, 1), " ");

  form.StringGrid2->setCurrentIndex(form.StringGrid2->model()->index(2, 1));
  form.Del2RowButton->click();
  EXPECT_EQ(form.StringGrid2->model()->rowCount(), 3);
  EXPECT_EQ(CellText(form.StringGrid2, 2, 1), " ");

  form.StringGrid2->setCurrentIndex(form.StringGrid2->model()->index(1, 2));
  form.Del2ColButton->click();
  EXPECT_EQ(form.StringGrid2->model()->columnCount(), 3);
  EXPECT_EQ(CellText(form.StringGrid2, 1, 2), "B");

  form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(1, 2));
  form.AddButton->click();
  EXPECT_EQ(form.StringGrid1->model()->columnCount(), 4);
  form.DelButton->click();
  form.DelButton->click();
  EXPECT_EQ(form.StringGrid1->model()->columnCount(), 2);
  EXPECT_EQ(form.StringGrid1->model()->rowCount(), 5);
}

TEST_F(Workbench, TypingStartsEditingAndReachesTheCellAtOnce) {
  form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(1, 1));
  QTest::keyClick(form.StringGrid1, 'A');
  QLineEdit* editor = OpenEditor(form.StringGrid1);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(form.Grid1().Cell(1, 1), "A");
  QTest::keyClicks(editor, "b 1");
  EXPECT_EQ(form.Grid1().Cell(1, 1), "Ab 1");
  TypeInto(form.StringGrid1, 2, 1, "対照");
  EXPECT_EQ(form.Grid1().Cell(1, 2), Runtime::Utf8ToCp932("対照"));
}

void FillSummary(TForm1& form) {
  TypeInto(form.StringGrid1, 1, 1, "A");
  TypeInto(form.StringGrid1, 2, 1, "10.2");
  TypeInto(form.StringGrid1, 3, 1, "5");
  TypeInto(form.StringGrid1, 1, 2, "B");
  TypeInto(form.StringGrid1, 2, 2, "12.5");
  TypeInto(form.StringGrid1, 3, 2, "5");
  form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(1, 2));
  form.AddButton->click();
  TypeInto(form.StringGrid1, 1, 3, "C");
  TypeInto(form.StringGrid1, 2, 3, "15.1");
  TypeInto(form.StringGrid1, 3, 3, "4");
  form.MSWGEdit->setText("2.5");
}

TEST_F(Workbench, SummarySaveThenLoad) {
  FillSummary(form);
  TypeInto(form.StringGrid1, 1, 1, "対照");
  const QString path = QString::fromStdString(folder.File("summary.txt"));
  modal.answers = {path};
  form.SaveButton->click();
  EXPECT_EQ(ReadBytes(path.toStdString()),
            Runtime::Utf8ToCp932("2.5\r\n3\r\n対照\r\n10.2\r\n5\r\nB\r\n12.5\r\n5\r\nC\r\n15.1\r\n4\r\n"));

  FakeModal otherModal;
  TForm1 other(otherModal);
  otherModal.answers = {path};
  other.LoadButton->click();
  EXPECT_EQ(other.MSWGEdit->text(), "2.5");
  EXPECT_EQ(other.StringGrid1->model()->columnCount(), 4);
  EXPECT_EQ(CellText(other.StringGrid1, 1, 1), "対照");
  EXPECT_EQ(CellText(other.StringGrid1, 3, 3), "4");
  EXPECT_EQ(CellText(other.StringGrid1, 0, 3), "条件 3");
  ASSERT_EQ(otherModal.dialogs.size(), 1u);
  EXPECT_EQ(otherModal.dialogs[0].title, "ファイル名");
  EXPECT_EQ(otherModal.dialogs[0].filter, "");
  EXPECT_TRUE(otherModal.boxes.empty());
}

// The row SD filled for every group (1.75, 1.75 and 1 give the worked
// example's MSWG of 2.5): the save writes the summary CSV, and a load gives
// back the grid with the row and an empty MSWG, the results window then
// computing the methods that need the variances.
void FillSds(TForm1& form) {
  TypeInto(form.StringGrid1, 4, 1, "1.75");
  TypeInto(form.StringGrid1, 4, 2, "1.75");
  TypeInto(form.StringGrid1, 4, 3, "1");
}

TEST_F(Workbench, SummaryWithSdsAnalysedSavedAsCsvAndLoadedBack) {
  FillSummary(form);
  FillSds(form);
  TypeInto(form.StringGrid1, 1, 1, "対照, 1");
  form.MSWGEdit->setText("");
  const QString base = QString::fromStdString(folder.File("groups"));
  modal.answers = {base};
  form.SaveButton->click();
  ASSERT_EQ(modal.dialogs.size(), 1u);
  EXPECT_EQ(modal.dialogs[0].filter, "CSV files (*.csv)|*.CSV");
  EXPECT_TRUE(modal.boxes.empty());
  EXPECT_EQ(ReadBytes(folder.File("groups.csv")),
            "\xEF\xBB\xBFlabel,n,mean,sd\r\n\"対照, 1\",5,10.2,1.75\r\nB,5,12.5,1.75\r\nC,4,15.1,1\r\n");

  FakeModal otherModal;
  TForm1 other(otherModal);
  other.show();
  otherModal.answers = {base + ".csv"};
  other.LoadButton->click();
  EXPECT_TRUE(otherModal.boxes.empty());
  EXPECT_EQ(other.MSWGEdit->text(), "");
  EXPECT_EQ(Cells(other.StringGrid1), Cells(form.StringGrid1));

  UPairlo::ResultsWindow* results = other.ShowResults(0);
  const auto& table = Statistics::MethodTable();
  const auto variances =
      std::find_if(table.begin(), table.end(), [](const auto& e) { return e.needs == Statistics::Needs::Variances; });
  ASSERT_NE(variances, table.end());
  results->Method->setCurrentIndex(static_cast<int>(variances - table.begin()));
  emit results->Method->activated(results->Method->currentIndex());
  ASSERT_TRUE(ShownEventually(*results));
  EXPECT_EQ(results->Status->text(), "") << variances->key;
  EXPECT_EQ(results->Pairs->model()->rowCount(), 3) << variances->key;
}

// The worked example typed with SDs whose MSWG is its own 2.5: with the
// field empty, 計 算 writes the worked example's report byte for byte.
TEST_F(Workbench, EmptyMswgBesideSdsFollowsFromThem) {
  FillSummary(form);
  FillSds(form);
  form.MSWGEdit->setText("");
  modal.answers = {QString::fromStdString(folder.File("report.txt"))};
  form.CalButton->click();
  EXPECT_EQ(ReadBytes(folder.File("report.txt")), SummaryExampleReport());
}

// A row SD filled for some groups is named before any dialog, by 計 算 and
// by 保 存 alike; a typed MSWG that the summary CSV cannot keep is said
// after the save.
TEST_F(Workbench, SdsOfSomeGroupsAndAnMswgTheCsvCannotKeep) {
  FillSummary(form);
  TypeInto(form.StringGrid1, 4, 1, "1.75");
  form.CalButton->click();
  form.SaveButton->click();
  EXPECT_TRUE(modal.dialogs.empty());
  ASSERT_EQ(modal.boxes.size(), 2u);
  for (const auto& box : modal.boxes) {
    EXPECT_EQ(box.kind, 'E');
    EXPECT_EQ(box.text, "群 2 (B) の標準偏差が空です: 標準偏差はすべての群に入れるか、すべて空にしてください.");
  }

  FillSds(form);
  form.MSWGEdit->setText("3");
  modal.answers = {QString::fromStdString(folder.File("groups.csv"))};
  form.SaveButton->click();
  ASSERT_EQ(modal.boxes.size(), 3u);
  EXPECT_EQ(modal.boxes[2].kind, 'M');
  EXPECT_EQ(modal.boxes[2].text,
            "MSWG 3 はファイルに保存されません: 読み込むと MSWG は標準偏差から求めた 2.5 になります");
  EXPECT_EQ(ReadBytes(folder.File("groups.csv")).substr(0, 20), "\xEF\xBB\xBFlabel,n,mean,sd\r\n");
}

TEST_F(Workbench, RawSaveThenLoadWithTheCsvFilterOnlyForThatUse) {
  TypeInto(form.StringGrid2, 1, 1, "A");
  TypeInto(form.StringGrid2, 1, 2, "B");
  TypeInto(form.StringGrid2, 2, 1, "3");
  TypeInto(form.StringGrid2, 2, 2, "5");
  const QString base = QString::fromStdString(folder.File("raw"));
  modal.answers = {base};
  form.Save2Button->click();
  EXPECT_EQ(ReadBytes(folder.File("raw.csv")), Runtime::Utf8ToCp932("ラベル,A,B\r\n 1番目,3,5\r\n"));

  modal.answers = {base + ".csv", std::nullopt};
  form.Load2Button->click();
  form.LoadButton->click();  // cancelled: the summary dialog shows no filter
  ASSERT_EQ(modal.dialogs.size(), 3u);
  EXPECT_EQ(modal.dialogs[0].kind, Runtime::Modal::FileDialog::Save);
  EXPECT_EQ(modal.dialogs[0].filter, "CSV files (*.csv)|*.CSV");
  // The load offers the data files that it opens after the CSV files.
  EXPECT_TRUE(modal.dialogs[1].filter.startsWith("CSV files (*.csv)|*.CSV|データファイル"));
  EXPECT_EQ(modal.dialogs[2].filter, "");
  EXPECT_EQ(modal.dialogs[2].name, base + ".csv");  // the open dialog offers its last name
  EXPECT_EQ(CellText(form.StringGrid2, 2, 0), "1番目");
  EXPECT_EQ(CellText(form.StringGrid2, 2, 2), "5");
}

TEST_F(Workbench, LoadErrorsKeepWhatWasReadAndShowTheErrorBox) {
  const std::string path = folder.File("bad.txt");
  WriteBytes(path, "7.5\r\nabc\r\n");
  modal.answers = {QString::fromStdString(path)};
  form.LoadButton->click();
  EXPECT_EQ(form.MSWGEdit->text(), "7.5");
  EXPECT_EQ(form.StringGrid1->model()->columnCount(), 3);
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].text, "入力値が数値ではありません.");
  EXPECT_EQ(modal.boxes[0].title, "PPairlo");
}

TEST_F(Workbench, EmptyFileCutsTheGridToOneColumnWithoutAFixedColumn) {
  const std::string path = folder.File("empty.csv");
  WriteBytes(path, "");
  modal.answers = {QString::fromStdString(path)};
  form.Load2Button->click();
  EXPECT_EQ(form.StringGrid2->model()->columnCount(), 1);
  EXPECT_TRUE(form.StringGrid2->model()->flags(form.StringGrid2->model()->index(1, 0)) & Qt::ItemIsEditable);
}

TEST_F(Workbench, SummaryAnalysisFromTypedCellsToTheReport) {
  FillSummary(form);
  const QString path = QString::fromStdString(folder.File("report.txt"));
  modal.answers = {path};
  form.CalButton->click();
  EXPECT_EQ(ReadBytes(path.toStdString()), SummaryExampleReport());
  ASSERT_EQ(modal.dialogs.size(), 1u);
  EXPECT_EQ(modal.dialogs[0].title, "計算結果の出力用ファイル");
  EXPECT_EQ(modal.dialogs[0].name, "");
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].kind, 'M');
  EXPECT_EQ(modal.boxes[0].text, "Calculation ended...Output File = " + path);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(Workbench, RawAnalysisFromTypedCellsToTheReport) {
  const std::vector<std::vector<QString>> groups = {
      {"A", "10.1", "11.3", "9.8"}, {"B", "12.0", "13.4"}, {"C", "15.2", "14.8", "15.9", "16.1"}};
  form.StringGrid2->setCurrentIndex(form.StringGrid2->model()->index(1, 2));
  form.Add2ColButton->click();
  for (int i = 0; i < 3; ++i) form.Add2RowButton->click();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (std::size_t k = 0; k < groups[g].size(); ++k) {
      TypeInto(form.StringGrid2, static_cast<int>(k) + 1, static_cast<int>(g) + 1, groups[g][k]);
    }
  }
  // The spaces left by the insertions end each group like empty cells.
  const std::string expectedPath = folder.File("core.txt");
  FakeFrontEnd core(expectedPath);
  UPairlo::RunRawAnalysis(form.Grid2(), "5", core);

  const QString path = QString::fromStdString(folder.File("report.txt"));
  modal.answers = {path};
  form.Calc2Button->click();
  const std::string report = ReadBytes(path.toStdString());
  EXPECT_EQ(report, ReadBytes(expectedPath));
  EXPECT_EQ(report.substr(0, RawExampleReportStart().size()), RawExampleReportStart());
  EXPECT_FALSE(form.isVisible());
}

TEST_F(Workbench, CancelledReportDialogLeavesNoFileAndTheWindowOpen) {
  FillSummary(form);
  form.CalButton->click();
  EXPECT_EQ(modal.dialogs.size(), 1u);
  EXPECT_TRUE(modal.boxes.empty());
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(Workbench, EmptyMeanCellGivesThePossibleErrorMessage) {
  FillSummary(form);
  form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(2, 2));
  form.Grid1().SetCell(2, 2, "");
  form.CalButton->click();
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].kind, 'M');
  EXPECT_EQ(modal.boxes[0].text, "Possible Error ===>  Cells[2,2] =    Cells[2,3] = 5");
  EXPECT_TRUE(modal.dialogs.empty());
  EXPECT_TRUE(form.isVisible());
}

TEST_F(Workbench, StartMswgIsAConversionErrorWithoutADialog) {
  form.CalButton->click();
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].kind, 'E');
  EXPECT_EQ(modal.boxes[0].text,
            "'?????"
            "' は浮動小数点数ではありません.");
  EXPECT_TRUE(modal.dialogs.empty());
}

// A value no double carries, typed into a cell or MSWG, is named with its
// place in the error box before any dialog, in the results window's status
// line too, and nothing typed is lost.
TEST_F(Workbench, AValueNoDoubleCarriesIsNamedAndTheTabKept) {
  FillSummary(form);
  TypeInto(form.StringGrid1, 2, 2, "1e400");
  const std::vector<std::vector<QString>> cells = Cells(form.StringGrid1);
  form.CalButton->click();
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].kind, 'E');
  EXPECT_EQ(modal.boxes[0].text, "群 2 (B) の平均値 '1e400' は ±1.797E308 以内の有限の数ではありません.");
  UPairlo::ResultsWindow* results = form.ShowResults(0);
  ASSERT_TRUE(ShownEventually(*results));
  EXPECT_EQ(results->Status->text(), "群 2 (B) の平均値 '1e400' は ±1.797E308 以内の有限の数ではありません");

  // MSWG is read before the groups.
  form.MSWGEdit->setText("-1e400");
  form.CalButton->click();
  ASSERT_EQ(modal.boxes.size(), 2u);
  EXPECT_EQ(modal.boxes[1].text, "MSWG '-1e400' は ±1.797E308 以内の有限の数ではありません.");
  EXPECT_TRUE(modal.dialogs.empty());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.MSWGEdit->text(), "-1e400");
  EXPECT_EQ(Cells(form.StringGrid1), cells);
}

// On the raw tab a word of infinity is an observation like a number, and
// refused: it no longer ends its group without a word.
TEST_F(Workbench, InfinityTypedAsAnObservationIsRefused) {
  form.Add2ColButton->click();
  for (int i = 0; i < 2; ++i) form.Add2RowButton->click();
  const QString typed[][4] = {{"A", "1", "2", "3"}, {"B", "4", "Infinity", "6"}};
  for (int g = 0; g < 2; ++g) {
    for (int k = 0; k < 4; ++k) TypeInto(form.StringGrid2, k + 1, g + 1, typed[g][k]);
  }
  const std::vector<std::vector<QString>> cells = Cells(form.StringGrid2);
  form.Calc2Button->click();
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].kind, 'E');
  EXPECT_EQ(modal.boxes[0].text, "群 2 (B) の 2 番目の観測値 'Infinity' は ±1.797E308 以内の有限の数ではありません.");
  EXPECT_TRUE(modal.dialogs.empty());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Cells(form.StringGrid2), cells);
}

// A dialog behind the interface that fails with what is none of the
// system's errors.
class FailingDialogs : public FakeModal {
 public:
  std::optional<QString> RunFileDialog(FileDialog kind, const QString& title, const QString& filter,
                                       const QString& name) override {
    FakeModal::RunFileDialog(kind, title, filter, name);
    throw std::bad_alloc();
  }
};

// Whatever a handler throws ends in the error box, said as happening during
// the analysis for 計 算, and the window stays with everything typed.
TEST(WorkbenchFailure, AnyExceptionEndsInTheErrorBoxAndTheWindowStays) {
  FailingDialogs modal;
  TForm1 form(modal);
  form.show();
  FillSummary(form);
  const std::vector<std::vector<QString>> cells = Cells(form.StringGrid1);
  form.CalButton->click();
  form.LoadButton->click();
  ASSERT_EQ(modal.boxes.size(), 2u);
  EXPECT_EQ(modal.boxes[0].kind, 'E');
  EXPECT_EQ(modal.boxes[0].text, "分析中にエラーが発生しました: std::bad_alloc.");
  EXPECT_EQ(modal.boxes[1].text, "エラーが発生しました: std::bad_alloc.");
  EXPECT_EQ(modal.dialogs.size(), 2u);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Cells(form.StringGrid1), cells);
  EXPECT_EQ(form.MSWGEdit->text(), "2.5");
}

TEST_F(Workbench, ExitButtonsCloseTheWindow) {
  form.Exit2Button->click();
  EXPECT_FALSE(form.isVisible());
  form.show();
  form.ExitButton->click();
  EXPECT_FALSE(form.isVisible());
}

void Press(QTableView* grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(grid, key, modifiers);
}

// A 3 x 4 block from a spreadsheet (CR LF rows, as spreadsheets copy), at the
// first cell, in the middle and at the last cell of a raw grid of 4 groups
// and 3 observations: the grid grows where the block reaches past it, with
// titles numbered and new cells blank, and keeps every other cell.
TEST_F(Workbench, PasteABlockAtTheFirstAMiddleAndTheLastCell) {
  struct Case {
    int row, col;
    int rows, cols;  // the grid's counts afterwards, titles included
  };
  for (const Case c : {Case{1, 1, 5, 5}, Case{2, 2, 5, 6}, Case{4, 4, 7, 8}}) {
    FakeModal boxes;
    TForm1 fresh(boxes);
    QTableView* grid = fresh.StringGrid2;
    fresh.Add2ColButton->click();
    fresh.Add2ColButton->click();
    fresh.Add2RowButton->click();
    fresh.Add2RowButton->click();
    ASSERT_EQ(grid->model()->rowCount(), 5);
    ASSERT_EQ(grid->model()->columnCount(), 5);
    TypeInto(grid, 1, 1, "keep");
    grid->setCurrentIndex(grid->model()->index(c.row, c.col));
    QGuiApplication::clipboard()->setText("a1\ta2\ta3\ta4\r\nb1\tb2\tb3\tb4\r\nc1\tc2\tc3\tc4\r\n");
    Press(grid, Qt::Key_V, Qt::ControlModifier);

    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(grid->model()->rowCount(), c.rows) << c.row << "," << c.col;
    EXPECT_EQ(grid->model()->columnCount(), c.cols) << c.row << "," << c.col;
    for (int r = 0; r < 3; ++r) {
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(CellText(grid, c.row + r, c.col + k), QString("%1%2").arg(QChar('a' + r)).arg(k + 1));
      }
    }
    for (int col = 1; col < c.cols; ++col) EXPECT_EQ(CellText(grid, 0, col), QString("条件 %1").arg(col));
    for (int row = 2; row < c.rows; ++row) EXPECT_EQ(CellText(grid, row, 0), QString(" %1番目").arg(row - 1));
    EXPECT_EQ(CellText(grid, 1, 0), "ラベル");
    if (c.row > 1) {
      EXPECT_EQ(CellText(grid, 1, 1), "keep");
      EXPECT_EQ(CellText(grid, 1, c.cols - 1), " ");  // a new column, blank above the block
    }
  }
}

// The current cell is never a fixed one, so a paste never writes a title; a
// block too tall for the summary grid's four rows is refused whole.
TEST_F(Workbench, PasteNeverWritesFixedCellsAndTheSummaryGridKeepsItsRows) {
  QTableView* grid = form.StringGrid1;
  grid->setCurrentIndex(grid->model()->index(0, 0));
  QGuiApplication::clipboard()->setText("A\tB\n10.2\t12.5\n5\t5\n");
  Press(grid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Cells(grid), (std::vector<std::vector<QString>>{{"", "条件 1", "条件 2"},
                                                            {"ラベル", "A", "B"},
                                                            {"平均値", "10.2", "12.5"},
                                                            {"データ数", "5", "5"},
                                                            {"標準偏差", "", ""}}));

  grid->setCurrentIndex(grid->model()->index(3, 1));
  Press(grid, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].kind, 'E');
  EXPECT_EQ(modal.boxes[0].text, "貼り付けるデータの行が表に収まりません (表の行は 4 行です)");
  EXPECT_EQ(CellText(grid, 3, 1), "5");
}

// The whole grid copied with its titles and pasted into an empty window's
// grid gives the same cells (the titles are the empty grid's own); Ctrl+C
// copies the current cell alone.
TEST_F(Workbench, CopyTheWholeGridAndPasteItBackIntoAnEmptyGrid) {
  const std::string path = folder.File("raw.csv");
  WriteBytes(path, "L,A,\"B, \"\"x\"\"\",C\r\n 1,10.1,12.0,15.2\r\n 2,11.3,13.4,14.8\r\n 3,9.8,,15.9\r\n");
  form.OpenFile(QString::fromStdString(path));
  form.CopyWholeGrid(form.StringGrid2);
  FakeModal boxes;
  TForm1 empty(boxes);
  Press(empty.StringGrid2, Qt::Key_V, Qt::ControlModifier);
  const auto withoutRowTitles = [](std::vector<std::vector<QString>> cells) {
    for (auto& row : cells) row.erase(row.begin());
    return cells;
  };
  EXPECT_EQ(withoutRowTitles(Cells(empty.StringGrid2)), withoutRowTitles(Cells(form.StringGrid2)));
  EXPECT_EQ(CellText(empty.StringGrid2, 1, 2), "B, \"x\"");
  EXPECT_EQ(CellText(empty.StringGrid2, 2, 0), " 1番目");

  form.StringGrid2->setCurrentIndex(form.StringGrid2->model()->index(2, 3));
  Press(form.StringGrid2, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "15.2");
}

TEST_F(Workbench, DeleteClearsTheCurrentCellAndAPasteWhileTypingIsTheEditors) {
  QTableView* grid = form.StringGrid2;
  TypeInto(grid, 1, 1, "A");
  TypeInto(grid, 1, 2, "B");
  grid->setCurrentIndex(grid->model()->index(1, 1));
  Press(grid, Qt::Key_Delete);
  EXPECT_EQ(CellText(grid, 1, 1), "");
  EXPECT_EQ(CellText(grid, 1, 2), "B");
  EXPECT_EQ(OpenEditor(grid), nullptr);

  QGuiApplication::clipboard()->setText("xy");
  grid->edit(grid->model()->index(1, 2));
  QLineEdit* editor = OpenEditor(grid);
  ASSERT_NE(editor, nullptr);
  editor->setCursorPosition(1);
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(CellText(grid, 1, 2), "Bxy");
  EXPECT_EQ(grid->model()->columnCount(), 3);
}

TEST_F(Workbench, PastedJapaneseLabelsAreSavedAsShiftJis) {
  QGuiApplication::clipboard()->setText("対照群\t実験群①\n3\t5\n");
  Press(form.StringGrid2, Qt::Key_V, Qt::ControlModifier);
  modal.answers = {QString::fromStdString(folder.File("raw.csv"))};
  form.Save2Button->click();
  EXPECT_EQ(ReadBytes(folder.File("raw.csv")),
            "\x83\x89\x83\x78\x83\x8b,\x91\xce\x8f\xc6\x8c\x51,\x8e\xc0\x8c\xb1\x8c\x51\x87\x40\r\n"
            " 1\x94\xd4\x96\xda,3,5\r\n");
}

// A file given to the program opens on its tab as the load buttons read it;
// one that cannot be read shows their error box over the untouched window.
TEST_F(Workbench, OpenFileFromTheCommandLine) {
  const std::string csv = folder.File("raw.CSV");
  WriteBytes(csv, kRawExampleCsv);
  FakeModal rawBoxes;
  TForm1 raw(rawBoxes);
  raw.OpenFile(QString::fromStdString(csv));
  EXPECT_EQ(raw.PageControl1->currentWidget(), raw.TabSheet2);
  EXPECT_EQ(CellText(raw.StringGrid2, 1, 3), "C");
  EXPECT_EQ(CellText(raw.StringGrid2, 5, 3), "16.1");
  EXPECT_TRUE(rawBoxes.boxes.empty());

  // A summary CSV is told from raw data by its header.
  const std::string sds = folder.File("sds.csv");
  WriteBytes(sds, "label,n,mean,sd\r\nA,5,10.2,1.75\r\n");
  FakeModal sdBoxes;
  TForm1 sdMeans(sdBoxes);
  sdMeans.OpenFile(QString::fromStdString(sds));
  EXPECT_EQ(sdMeans.PageControl1->currentWidget(), sdMeans.TabSheet1);
  EXPECT_EQ(CellText(sdMeans.StringGrid1, 4, 1), "1.75");
  EXPECT_TRUE(sdBoxes.boxes.empty());

  const std::string summary = folder.File("groups.txt");
  WriteBytes(summary, kSummaryExampleFile);
  FakeModal summaryBoxes;
  TForm1 means(summaryBoxes);
  means.OpenFile(QString::fromStdString(summary));
  EXPECT_EQ(means.PageControl1->currentWidget(), means.TabSheet1);
  EXPECT_EQ(means.MSWGEdit->text(), "2.5");
  EXPECT_EQ(CellText(means.StringGrid1, 2, 3), "15.1");

  form.OpenFile(QString::fromStdString(folder.File("absent.csv")));
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].text, "ファイルが見つかりません.");
  EXPECT_EQ(form.StringGrid2->model()->columnCount(), 3);
  EXPECT_EQ(CellText(form.StringGrid2, 1, 1), "");
}

}  // namespace

namespace {

// The window grows: the grids with it, the buttons below the summary grid
// and beside the raw grid move along; it never shrinks below its design.
// The titles stay in the grids' headers while the cells scroll, and a
// column is as wide as its label, within limits.
TEST_F(Workbench, TheWindowGrowsAndTheTitlesStayInPlace) {
  form.resize(885, 585);
  EXPECT_EQ(form.PageControl1->size(), QSize(885, 585));
  EXPECT_EQ(form.StringGrid1->geometry(), QRect(16, 64, 837, 321));
  EXPECT_EQ(form.CalButton->geometry(), QRect(400, 424, 75, 25));
  EXPECT_EQ(form.StringGrid2->geometry(), QRect(32, 64, 684, 465));
  EXPECT_EQ(form.Exit2Button->geometry(), QRect(764, 320, 75, 25));
  form.resize(300, 200);
  EXPECT_EQ(form.size(), QSize(585, 385));
  EXPECT_EQ(form.StringGrid2->geometry(), QRect(32, 64, 384, 265));

  const std::string csv = folder.File("long.csv");
  WriteBytes(csv, "obs,A,horsebean-and-linseed,B\r\n1,1,2,3\r\n2,4,5,6\r\n");
  form.OpenFile(QString::fromStdString(csv));
  QTableView* grid = form.StringGrid2;
  EXPECT_TRUE(grid->horizontalHeader()->isVisible());
  EXPECT_TRUE(grid->isRowHidden(0));
  EXPECT_TRUE(grid->isColumnHidden(0));
  EXPECT_FALSE(grid->isRowHidden(1));
  EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), CellText(grid, 0, 2));
  EXPECT_EQ(grid->model()->headerData(2, Qt::Vertical).toString(), CellText(grid, 2, 0));
  EXPECT_EQ(grid->columnWidth(1), 64);
  EXPECT_GT(grid->columnWidth(2), 100);
  EXPECT_LE(grid->columnWidth(2), 200);
}

}  // namespace

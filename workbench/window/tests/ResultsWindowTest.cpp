#include "ResultsWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include "FakeModal.h"
#include "ScratchFolder.h"
#include "TForm1.h"
#include "WorkedExamples.h"

// The results window as a user drives it: opened by Ctrl+R on the tab "Raw
// Data" holding R's chickwts, recomputed when an option or the grid
// changes, copied to the clipboard, and showing an analysis that fails.
namespace {

using UPairlo::ResultsWindow;
using UPairlo::TForm1;

constexpr char kChickwtsCsv[] =
    "obs,casein,horsebean,linseed,meatmeal,soybean,sunflower\r\n1,368,179,309,325,243,423\r\n"
    "2,390,160,229,257,230,340\r\n3,379,136,181,303,248,392\r\n4,260,227,141,315,327,339\r\n"
    "5,404,217,260,380,329,341\r\n6,318,168,203,153,250,226\r\n7,352,108,148,263,193,320\r\n"
    "8,359,124,169,242,271,295\r\n9,216,143,213,206,316,334\r\n10,222,140,257,344,267,322\r\n"
    "11,283,,244,258,199,297\r\n12,332,,271,,171,318\r\n13,,,,,158,\r\n14,,,,,248,\r\n";

QString Cell(QTableView* table, int row, int column) {
  return table->model()->index(row, column).data().toString();
}

class Results : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    const std::string path = folder.File("chickwts.csv");
    WriteBytes(path, kChickwtsCsv);
    form.OpenFile(QString::fromStdString(path));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form.StringGrid2, Qt::Key_R, Qt::ControlModifier);
    window = form.findChild<ResultsWindow*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Computed());
  }

  // Waits until the window shows the result of its latest computation.
  bool Computed() {
    QSignalSpy shown(window, &ResultsWindow::Shown);
    while (window->Busy() || shown.count() == 0) {
      if (!shown.wait(20000)) return !window->Busy();
    }
    return true;
  }

  void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }

  FakeModal modal;
  TForm1 form{modal};
  ScratchFolder folder;
  ResultsWindow* window = nullptr;
};

// Ctrl+A and Ctrl+C in the pairs table: the header of tukey's CSV and one
// row a pair, with its numbers at full precision (those of `tukey raw
// chickwts.csv --format csv`), tab-separated for a spreadsheet.
TEST_F(Results, OpensOnTheTabAndCopiesThePairsAsTukeysCsv) {
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("分析結果")));
  EXPECT_EQ(window->Pairs->model()->rowCount(), 15);
  EXPECT_EQ(window->Groups->model()->rowCount(), 6);
  EXPECT_EQ(Cell(window->Groups, 1, 0), "horsebean");
  EXPECT_EQ(Cell(window->Groups, 1, 7), "c");
  EXPECT_FALSE(window->Plot->Empty());
  EXPECT_EQ(window->focusWidget(), window->Pairs);

  QTest::keyClick(window->Pairs, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(window->Pairs, Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 16);
  EXPECT_EQ(lines[0], "i\tj\tlabel_i\tlabel_j\tmean_i\tmean_j\tn_i\tn_j\tdiff\tlower\tupper\tstatistic\tp_adj\tsignificant");
  // A p-value is right to about 1e-12 of itself; its last digits may move.
  EXPECT_EQ(lines[1].section('\t', 0, 11),
            "1\t2\tcasein\thorsebean\t323.5833333333333\t160.2\t12\t10\t163.38333333333333\t94.41979049075492\t"
            "232.34687617591175\t9.838369175148896");
  EXPECT_NEAR(lines[1].section('\t', 12, 12).toDouble(), 3.07004198032e-08, 1e-12 * 3.07e-08);
  EXPECT_EQ(lines[1].section('\t', 13), "true");
  EXPECT_NEAR(lines[3].section('\t', 12, 12).toDouble(), 0.33245841599165, 1e-12);

  // The groups copy the same way: the selected rows only, under their header.
  window->Groups->selectRow(4);
  window->CopySelection(window->Groups);
  EXPECT_EQ(QApplication::clipboard()->text().section("\r\n", 0, 0), "label\tn\tmean\tsd\tse\tci_lower\tci_upper\tletters");
  EXPECT_EQ(QApplication::clipboard()->text().section("\r\n", 1, 1).section(QLatin1Char(9), 0, 3).toStdString(),
            "soybean\t14\t246.42857142857142\t54.12906838248783");
}

// Another method or control recomputes at once: Dunnett against the chosen
// control gives a − 1 rows and no letters; Games-Howell each pair's df.
TEST_F(Results, AnOptionRecomputes) {
  Choose(window->Method, 2);
  ASSERT_TRUE(Computed());
  EXPECT_TRUE(window->Control->isEnabled());
  EXPECT_EQ(window->Control->count(), 6);
  EXPECT_EQ(window->Pairs->model()->rowCount(), 5);
  EXPECT_EQ(Cell(window->Pairs, 0, 0), "horsebean − casein");
  Choose(window->Control, 5);
  ASSERT_TRUE(Computed());
  EXPECT_EQ(Cell(window->Pairs, 0, 0), "casein − sunflower");
  EXPECT_EQ(window->Groups->model()->columnCount(), 7);

  Choose(window->Method, 1);
  ASSERT_TRUE(Computed());
  EXPECT_EQ(window->Pairs->model()->rowCount(), 15);
  EXPECT_EQ(window->Pairs->model()->headerData(5, Qt::Horizontal).toString(), "自由度");
}

// A change of the grid recomputes after a pause; an analysis that cannot be
// done shows its message instead of a result, and a good level brings it back.
TEST_F(Results, TheDataRecomputeAndAFailureShowsItsMessage) {
  form.StringGrid2->model()->setData(form.StringGrid2->model()->index(2, 2), "1179");
  ASSERT_TRUE(Computed());
  EXPECT_EQ(Cell(window->Groups, 1, 2), QLocale().toString(260.2, 'g', 6));

  form.A2Edit->setText("abc");
  ASSERT_TRUE(Computed());
  EXPECT_EQ(window->Status->text(), "'abc' は浮動小数点数ではありません");
  EXPECT_EQ(window->Pairs->model()->rowCount(), 0);
  EXPECT_TRUE(window->Plot->Empty());

  form.A2Edit->setText("1");
  ASSERT_TRUE(Computed());
  EXPECT_EQ(window->Status->text(), "");
  EXPECT_EQ(window->Level->text(), "有意水準 1 %");
  EXPECT_EQ(window->Pairs->model()->rowCount(), 15);
}

// The buttons save what the window shows: the comparisons as tukey writes
// them, the plot, and the report as 計 算 writes it, here of the worked raw
// example. A file that cannot be written leaves an error box and no file.
TEST_F(Results, SavesTheComparisonsThePlotAndTheReport) {
  const std::string data = folder.File("raw.csv");
  WriteBytes(data, kRawExampleCsv);
  form.OpenFile(QString::fromStdString(data));
  ASSERT_TRUE(Computed());
  ASSERT_EQ(window->Pairs->model()->rowCount(), 3);

  const std::string csv = folder.File("pairs.csv"), json = folder.File("pairs.json");
  const std::string png = folder.File("pairs.png"), report = folder.File("report.txt");
  for (const std::string& path : {csv, json, png, report}) modal.answers.push_back(QString::fromStdString(path));
  window->SaveCsvButton->click();
  window->SaveJsonButton->click();
  window->SavePlotButton->click();
  window->SaveReportButton->click();
  EXPECT_TRUE(modal.boxes.empty());
  window->Pairs->selectAll();
  window->CopySelection(window->Pairs);
  EXPECT_EQ(QString::fromStdString(ReadBytes(csv)), QApplication::clipboard()->text().replace('\t', ','));
  EXPECT_NE(ReadBytes(json).find("\"anova\": {\"between\": {\"ss\": "), std::string::npos);
  EXPECT_EQ(ReadBytes(png).substr(1, 3), "PNG");
  const std::string start = RawExampleReportStart();
  EXPECT_EQ(ReadBytes(report).substr(0, start.size()), start);

  modal.answers.push_back(QStringLiteral("/proc/pairs.csv"));
  window->SaveCsvButton->click();
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].kind, 'E');
}

}  // namespace

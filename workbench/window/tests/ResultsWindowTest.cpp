#include "ResultsWindow.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <boost/math/special_functions/trunc.hpp>
#include <chrono>
#include <functional>
#include <limits>
#include <new>
#include <thread>
#include <vector>

#include "Application.h"
#include "FakeModal.h"
#include "GridClipboard.h"
#include "RawCsv.h"
#include "ScratchFolder.h"
#include "TForm1.h"
#include "WorkedExamples.h"

// The results window as a user drives it: opened by Ctrl+R on the tab "Raw
// Data" holding R's chickwts, recomputed when an option or the grid
// changes, sorted, copied to the clipboard, and showing an analysis that
// fails; its computations watched, superseded and stopped.
namespace {

using UPairlo::ResultsWindow;
using UPairlo::TForm1;

constexpr char kChickwtsCsv[] =
    "obs,casein,horsebean,linseed,meatmeal,soybean,sunflower\r\n1,368,179,309,325,243,423\r\n"
    "2,390,160,229,257,230,340\r\n3,379,136,181,303,248,392\r\n4,260,227,141,315,327,339\r\n"
    "5,404,217,260,380,329,341\r\n6,318,168,203,153,250,226\r\n7,352,108,148,263,193,320\r\n"
    "8,359,124,169,242,271,295\r\n9,216,143,213,206,316,334\r\n10,222,140,257,344,267,322\r\n"
    "11,283,,244,258,199,297\r\n12,332,,271,,171,318\r\n13,,,,,158,\r\n14,,,,,248,\r\n";

QString Cell(QTableView* table, int row, int column) { return table->model()->index(row, column).data().toString(); }

// A raw-data file of `groups` groups of three observations with unequal
// means and spreads.
std::string GroupsCsv(int groups) {
  std::string csv = "obs";
  for (int g = 1; g <= groups; ++g) csv += ",G" + std::to_string(g);
  csv += "\r\n";
  for (int row = 1; row <= 3; ++row) {
    csv += std::to_string(row);
    for (int g = 1; g <= groups; ++g) csv += "," + std::to_string(10 * g + row * (g % 3 + 1));
    csv += "\r\n";
  }
  return csv;
}

// Waits, handling the window's events, until `done` holds; false if it
// never does.
bool Eventually(const std::function<bool()>& done) {
  for (int wait = 0; wait < 3000; ++wait) {
    if (done()) return true;
    QTest::qWait(10);
  }
  return done();
}

// What Qt's model tester found amiss: it reports in its own category.
class ModelTesterWarnings {
 public:
  ModelTesterWarnings() : previous_(qInstallMessageHandler(&Collect)) { Found().clear(); }
  ~ModelTesterWarnings() { qInstallMessageHandler(previous_); }
  static QStringList& Found() {
    static QStringList found;
    return found;
  }

 private:
  static void Collect(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (context.category != nullptr && QByteArray(context.category) == "qt.modeltest") Found() << text;
  }
  QtMessageHandler previous_;
};

class Results : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window's stored size and splitters are this test's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.File("settings")));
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
  EXPECT_EQ(lines[0],
            "i\tj\tlabel_i\tlabel_j\tmean_i\tmean_j\tn_i\tn_j\tdiff\tlower\tupper\tstatistic\tp_adj\tsignificant\t"
            "hedges_g\thedges_g_lower\thedges_g_upper");
  // A p-value is right to about 1e-12 of itself; its last digits may move.
  EXPECT_EQ(lines[1].section('\t', 0, 11),
            "1\t2\tcasein\thorsebean\t323.5833333333333\t160.2\t12\t10\t163.38333333333333\t94.41979049075492\t"
            "232.34687617591175\t9.838369175148896");
  EXPECT_NEAR(lines[1].section('\t', 12, 12).toDouble(), 3.07004198032e-08, 1e-12 * 3.07e-08);
  EXPECT_EQ(lines[1].section('\t', 13, 13), "true");
  // Hedges' g of casein and horsebean, as R's effectsize::hedges_g gives it.
  EXPECT_NEAR(lines[1].section('\t', 14, 14).toDouble(), 2.891291235408096, 1e-12);
  EXPECT_NEAR(lines[3].section('\t', 12, 12).toDouble(), 0.33245841599165, 1e-12);

  // Beside the text, the same cells as an HTML table for a word processor.
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(copied->hasHtml());
  const QString html = copied->html();
  EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
  EXPECT_EQ(html.count("<tr>"), 16);
  EXPECT_TRUE(html.contains("<tr><th>i</th><th>j</th><th>label_i</th>"));
  EXPECT_TRUE(html.contains("<tr><td>1</td><td>2</td><td>casein</td><td>horsebean</td><td>323.5833333333333</td>"));

  // The groups copy the same way: the selected rows only, under their header.
  window->Groups->selectRow(4);
  window->CopySelection(window->Groups);
  EXPECT_EQ(QApplication::clipboard()->text().section("\r\n", 0, 0),
            "label\tn\tmean\tsd\tse\tci_lower\tci_upper\tletters");
  EXPECT_EQ(QApplication::clipboard()->text().section("\r\n", 1, 1).section(QLatin1Char(9), 0, 3).toStdString(),
            "soybean\t14\t246.42857142857142\t54.12906838248783");
}

// Copied and saved numbers keep their decimal point and no grouping
// whatever the locale, which the screen follows; the APA table the button
// copies too.
TEST_F(Results, CopiedNumbersIgnoreTheLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  window->Recompute();
  ASSERT_TRUE(Computed());
  EXPECT_EQ(Cell(window->Pairs, 0, 1), "163,383");
  // The analysis of variance: SS total 426685.2; the total has no mean square.
  const QAbstractItemModel& anova = *window->Anova->model();
  EXPECT_EQ(anova.index(2, 1).data().toString(), "426.685");
  EXPECT_EQ(anova.headerData(2, Qt::Vertical).toString(), "全体");
  EXPECT_EQ(anova.headerData(3, Qt::Horizontal).toString(), "F 値");
  EXPECT_EQ(anova.index(2, 2).data().toString(), "");
  window->Pairs->selectRow(0);
  window->CopySelection(window->Pairs);
  const QString text = QApplication::clipboard()->text(), html = QApplication::clipboard()->mimeData()->html();
  EXPECT_TRUE(text.contains("\t323.5833333333333\t160.2\t12\t10\t163.38333333333333\t")) << text.toStdString();
  EXPECT_TRUE(html.contains("<td>163.38333333333333</td>"));
  window->CopyApaButton->click();
  const QString apa = QApplication::clipboard()->text();
  EXPECT_TRUE(apa.contains("casein - horsebean      163.38    [94.42, 232.35]   9.84  65  p < .001   2.89"))
      << apa.toStdString();
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->html().contains(
      "<td style=\"padding: 2px 8px; text-align: center;\">163.38</td>"));
  QLocale::setDefault(before);
}

// The window opens at the size and with the splitters its last one was
// left with.
TEST_F(Results, SizeAndSplittersAreKept) {
  window->resize(1100, 700);
  QTest::qWait(50);
  window->PlotSplitter->setSizes({600, 474});
  window->TableSplitter->setSizes({120, 150, 300});
  QTest::qWait(50);
  const QList<int> plot = window->PlotSplitter->sizes(), tables = window->TableSplitter->sizes();
  window->close();
  // The other tab's window is a new one.
  ResultsWindow* next = form.ShowResults(0);
  ASSERT_NE(next, window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(next));
  EXPECT_EQ(next->size(), QSize(1100, 700));
  // To a pixel: the layout rounds the shares it hands out.
  const auto near = [](const QList<int>& shown, const QList<int>& left) {
    if (shown.size() != left.size()) return false;
    for (int k = 0; k < shown.size(); ++k) {
      if (std::abs(shown[k] - left[k]) > 1) return false;
    }
    return true;
  };
  EXPECT_TRUE(near(next->PlotSplitter->sizes(), plot));
  EXPECT_TRUE(near(next->TableSplitter->sizes(), tables));
  // Where the user left them, not where the window opens.
  EXPECT_FALSE(near(plot, {760, 420}));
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

// The rank methods: every pair (or every group against the control) without
// the interval columns, the plot area saying why there is no plot, the
// adjustment offered for Dunn alone and its two sides said beside the level,
// and Kruskal-Wallis among the tests.
TEST_F(Results, TheRankMethods) {
  struct Case {
    Statistics::Method method;
    int rows;
    bool control, adjustment, letters;
  };
  const Case cases[] = {{Statistics::Method::SteelDwass, 15, false, false, true},
                        {Statistics::Method::Steel, 5, true, false, false},
                        {Statistics::Method::Dunn, 15, false, true, true}};
  const auto& table = Statistics::MethodTable();
  for (const Case& c : cases) {
    const auto at = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.method == c.method; });
    const std::string key = at->key;
    Choose(window->Method, static_cast<int>(at - table.begin()));
    ASSERT_TRUE(Computed()) << key;
    EXPECT_EQ(window->Status->text(), "") << key;
    EXPECT_EQ(window->Pairs->model()->rowCount(), c.rows) << key;
    // comparison, difference, statistic, p, decision, and the rank-biserial r
    // with its interval
    EXPECT_EQ(window->Pairs->model()->columnCount(), 7) << key;
    EXPECT_EQ(window->Control->isEnabled(), c.control) << key;
    EXPECT_EQ(window->Adjustment->isEnabled(), c.adjustment) << key;
    EXPECT_EQ(window->Groups->model()->columnCount(), c.letters ? 8 : 7) << key;
    EXPECT_TRUE(window->Plot->Message().startsWith("順位に基づく手法は")) << key;
    EXPECT_FALSE(window->SavePlotButton->isEnabled()) << key;
    EXPECT_TRUE(window->Tests->text().contains("Kruskal–Wallis の検定（順位）: H = 37.343")) << key;
    EXPECT_EQ(window->Level->text().contains("両側"), c.adjustment) << key;
  }
  Choose(window->Adjustment, 1);
  ASSERT_TRUE(Computed());
  EXPECT_EQ(window->Level->text(), "有意水準 5 %、p 値は両側（Bonferroni で調整）");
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

// The workbook button saves the shown analysis as an XLSX zip; a target that
// cannot be written leaves an error box.
TEST_F(Results, SavesTheWorkbook) {
  const std::string data = folder.File("raw.csv");
  WriteBytes(data, kRawExampleCsv);
  form.OpenFile(QString::fromStdString(data));
  ASSERT_TRUE(Computed());
  const std::string xlsx = folder.File("pairs.xlsx");
  modal.answers.push_back(QString::fromStdString(xlsx));
  window->SaveXlsxButton->click();
  EXPECT_TRUE(modal.boxes.empty());
  EXPECT_EQ(ReadBytes(xlsx).substr(0, 4), std::string("PK\x03\x04", 4));

  modal.answers.push_back(QStringLiteral("/proc/pairs.xlsx"));
  window->SaveXlsxButton->click();
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].kind, 'E');
}

// The tables keep Qt's model contract through what a user does to them:
// sorting with every row selected, a method with a column more, one with
// fewer rows and columns, and a failure that empties them.
TEST_F(Results, TheTablesAreSoundItemModels) {
  ModelTesterWarnings warnings;
  QAbstractItemModelTester pairs(window->Pairs->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
  QAbstractItemModelTester groups(window->Groups->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
  QAbstractItemModelTester anova(window->Anova->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
  window->Pairs->selectAll();
  window->Pairs->sortByColumn(5, Qt::AscendingOrder);
  window->Groups->sortByColumn(2, Qt::DescendingOrder);
  Choose(window->Method, 1);
  ASSERT_TRUE(Computed());
  window->Pairs->sortByColumn(5, Qt::DescendingOrder);
  Choose(window->Method, 2);
  ASSERT_TRUE(Computed());
  form.A2Edit->setText("abc");
  ASSERT_TRUE(Computed());
  EXPECT_EQ(window->Pairs->model()->rowCount(), 0);
  EXPECT_EQ(window->Anova->model()->rowCount(), 0);
  EXPECT_EQ(warnings.Found(), QStringList());
}

// A click on a numeric column's header orders the rows by the numbers, not
// by their texts ("-109.9" before "-46.7", "3.07e-08" before "0.33"), either
// way.
TEST_F(Results, NumericColumnsSortByValue) {
  struct Column {
    QTableView* table;
    int column;
  };
  const Column columns[] = {{window->Pairs, 1},  {window->Pairs, 2},  {window->Pairs, 3},
                            {window->Pairs, 4},  {window->Pairs, 5},  {window->Groups, 1},
                            {window->Groups, 2}, {window->Groups, 3}, {window->Groups, 5}};
  for (const auto& [table, column] : columns) {
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
      table->sortByColumn(column, order);
      std::vector<double> values;
      QStringList texts;
      for (int row = 0; row < table->model()->rowCount(); ++row) {
        texts << Cell(table, row, column);
        bool number = false;
        values.push_back(QLocale().toDouble(texts.back(), &number));
        ASSERT_TRUE(number) << texts.back().toStdString();
      }
      if (order == Qt::DescendingOrder) std::reverse(values.begin(), values.end());
      EXPECT_TRUE(std::is_sorted(values.begin(), values.end()))
          << table->model()->headerData(column, Qt::Horizontal).toString().toStdString() << " "
          << texts.join(' ').toStdString();
    }
  }
  // The texts of the differences in their numeric order are out of text
  // order, so that a sort by text would have failed above.
  window->Pairs->sortByColumn(1, Qt::AscendingOrder);
  QStringList differences;
  for (int row = 0; row < 15; ++row) differences << Cell(window->Pairs, row, 1);
  QStringList byText = differences;
  byText.sort();
  EXPECT_NE(differences, byText);
}

// Sorted, the table copies its selection in the order it shows it, each
// line the row above it on screen at full precision; a selected row stays
// selected with its pair when the order changes.
TEST_F(Results, ACopyFollowsTheOrderShown) {
  window->Pairs->selectRow(0);  // casein − horsebean
  window->Pairs->sortByColumn(5, Qt::DescendingOrder);
  window->CopySelection(window->Pairs);
  QStringList lines = QApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].startsWith("1\t2\tcasein\thorsebean\t")) << lines[1].toStdString();

  window->Pairs->selectAll();
  QTest::keyClick(window->Pairs, Qt::Key_C, Qt::ControlModifier);
  lines = QApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 16);
  EXPECT_TRUE(lines[0].startsWith("i\tj\tlabel_i\tlabel_j\t"));
  for (int row = 0; row < 15; ++row) {
    const QStringList fields = lines[row + 1].split('\t');
    SCOPED_TRACE(lines[row + 1].toStdString());
    EXPECT_EQ(Cell(window->Pairs, row, 0), fields[2] + " − " + fields[3]);
    EXPECT_EQ(Cell(window->Pairs, row, 1), QLocale().toString(fields[8].toDouble(), 'g', 6));
    EXPECT_EQ(Cell(window->Pairs, row, 2), QLocale().toString(fields[9].toDouble(), 'g', 6));
    EXPECT_EQ(Cell(window->Pairs, row, 4), QLocale().toString(fields[11].toDouble(), 'g', 6));
    EXPECT_EQ(Cell(window->Pairs, row, 5), QLocale().toString(fields[12].toDouble(), 'g', 4));
  }

  // A new result keeps the order chosen, by the p-value wherever its column
  // is: after Games-Howell's degrees of freedom.
  Choose(window->Method, 1);
  ASSERT_TRUE(Computed());
  EXPECT_EQ(window->Pairs->horizontalHeader()->sortIndicatorSection(), 6);
  EXPECT_GE(QLocale().toDouble(Cell(window->Pairs, 0, 6)), QLocale().toDouble(Cell(window->Pairs, 14, 6)));
}

// The plot is drawn up to 55 pairs; above, the plot area names the count
// and the button that saves the plot, and what the saved plot holds.
TEST_F(Results, ThePlotGivesWayToAMessageAboveItsLimit) {
  struct Case {
    int groups;
    bool drawn;
    const char* saved;  // in the message
  };
  const Case cases[] = {{11, true, ""}, {12, false, "図全体"}, {21, false, "200 組"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groups);
    const std::string data = folder.File("groups.csv");
    WriteBytes(data, GroupsCsv(c.groups));
    form.OpenFile(QString::fromStdString(data));
    ASSERT_TRUE(Computed());
    const int pairs = c.groups * (c.groups - 1) / 2;
    ASSERT_EQ(window->Pairs->model()->rowCount(), pairs);
    EXPECT_EQ(!window->Plot->Empty(), c.drawn);
    if (c.drawn) {
      EXPECT_EQ(window->Plot->Message(), "");
    } else {
      EXPECT_TRUE(window->Plot->Message().startsWith(QString::number(pairs) + " 組"))
          << window->Plot->Message().toStdString();
      EXPECT_TRUE(window->Plot->Message().contains("「" + window->SavePlotButton->text() + "」"));
      EXPECT_TRUE(window->Plot->Message().contains(c.saved));
    }
  }
}

// A window over a tab whose first computation holds at 7 of 100 pairs until
// it is asked to stop; any later one computes chickwts.
class Superseded : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = folder.File("chickwts.csv");
    WriteBytes(path, kChickwtsCsv);
    UPairlo::ReadRawCsv(path, grid);
    window = std::make_unique<ResultsWindow>(
        "Raw Data",
        [this] {
          const int run = ++started;
          return ResultsWindow::TabAnalysis{[this, run](const Statistics::AnalysisRequest& choice) {
                                              if (run == 1) return Hold(*choice.progress);
                                              return UPairlo::RawResults(grid, "5", choice);
                                            },
                                            [](Runtime::LineWriter&) {}};
        },
        modal, nullptr);
    window->show();
  }

  // Waits for the request to stop, for at most half a minute; a run never
  // asked to stop ends with the chickwts results unmarked by any stop.
  Statistics::Analysis Hold(Statistics::PairsProgress& progress) {
    progress.total = 100;
    progress.done = 7;
    for (int wait = 0; wait < 30000 && !progress.cancel; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (progress.cancel) {
      stopped = true;
      throw Statistics::Cancelled();
    }
    return UPairlo::RawResults(grid, "5", {});
  }

  FakeModal modal;
  ScratchFolder folder;
  UPairlo::CellGrid grid{2, 3};
  std::atomic<int> started{0};
  std::atomic<bool> stopped{false};
  std::unique_ptr<ResultsWindow> window;
};

// The status line counts the pairs; a recomputation stops the running one
// at once and shows its own result, with nothing of the stopped one.
TEST_F(Superseded, ProgressIsShownAndARecomputationStopsTheRunningOne) {
  ASSERT_TRUE(Eventually([&] { return window->Status->text() == "計算中… 7 / 100 組"; }))
      << window->Status->text().toStdString();
  QSignalSpy shown(window.get(), &ResultsWindow::Shown);
  window->Recompute();
  ASSERT_TRUE(Eventually([&] { return shown.count() > 0 && !window->Busy(); }));
  EXPECT_TRUE(stopped);
  EXPECT_EQ(started, 2);
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(window->Status->text(), "");
  EXPECT_EQ(window->Pairs->model()->rowCount(), 15);
}

// Closing the window stops its computation instead of waiting for it; shown
// again, the window computes afresh.
TEST_F(Superseded, ClosingStopsTheComputation) {
  ASSERT_TRUE(Eventually([&] { return started == 1 && window->Busy(); }));
  QSignalSpy shown(window.get(), &ResultsWindow::Shown);
  window->close();
  ASSERT_TRUE(Eventually([&] { return !window->Busy(); }));
  EXPECT_TRUE(stopped);
  EXPECT_EQ(shown.count(), 0);
  window->show();
  ASSERT_TRUE(Eventually([&] { return shown.count() > 0 && !window->Busy(); }));
  EXPECT_EQ(started, 2);
  EXPECT_EQ(window->Pairs->model()->rowCount(), 15);
}

// An analysis that throws what is none of the system's errors: a library's
// (Boost.Math rounding a NaN), the allocator's, or no std::exception at all.
// The window shows it on the status line and stays, as do the main window
// and its grid; the next computation that succeeds shows its results.
struct Thrown {
  const char* name;
  void (*raise)();
  const char* message;  // after "分析中に…"; empty for the what() of `raise`
};

std::string WhatOf(void (*raise)()) {
  try {
    raise();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

const Thrown kThrown[] = {
    {"RoundingError", [] { (void)boost::math::itrunc(std::numeric_limits<double>::quiet_NaN()); }, ""},
    {"OutOfMemory", [] { throw std::bad_alloc(); }, ""},
    {"NoStdException", [] { throw 42; }, "分析中に原因不明のエラーが発生しました"},
};

class AnalysisThatThrows : public ::testing::TestWithParam<Thrown> {
 protected:
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.File("settings")));
    const std::string path = folder.File("chickwts.csv");
    WriteBytes(path, kChickwtsCsv);
    form.OpenFile(QString::fromStdString(path));
    form.show();
    before = TabText(form.Grid2());
  }

  // The window of the raw tab, over a copy of its grid as the main window
  // makes it, whose results, report or snapshot throw while they are asked to.
  ResultsWindow* Open() {
    return new ResultsWindow(
        "Raw Data",
        [this] {
          if (snapshotThrows) GetParam().raise();
          auto grid = std::make_shared<const UPairlo::CellGrid>(form.Grid2());
          return ResultsWindow::TabAnalysis{[this, grid](const Statistics::AnalysisRequest& choice) {
                                              if (resultsThrow) GetParam().raise();
                                              return UPairlo::RawResults(*grid, "5", choice);
                                            },
                                            [this, grid](Runtime::LineWriter& report) {
                                              if (reportThrows) GetParam().raise();
                                              UPairlo::WriteRawTabReport(report, *grid, "5");
                                            }};
        },
        modal, &form);
  }

  std::string Message() const {
    const Thrown& c = GetParam();
    return *c.message != '\0' ? c.message : "分析中にエラーが発生しました: " + WhatOf(c.raise);
  }

  bool Computed(ResultsWindow* window) {
    QSignalSpy shown(window, &ResultsWindow::Shown);
    while (window->Busy() || shown.count() == 0) {
      if (!shown.wait(20000)) return !window->Busy();
    }
    return true;
  }

  // Shown instead of a result, with nothing of the data lost.
  void ExpectTheFailureShown(ResultsWindow* window) {
    EXPECT_EQ(window->Status->text().toStdString(), Message());
    EXPECT_EQ(window->Pairs->model()->rowCount(), 0);
    EXPECT_TRUE(window->Plot->Empty());
    EXPECT_FALSE(window->SaveReportButton->isEnabled());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(TabText(form.Grid2()), before);
  }

  FakeModal modal;
  ScratchFolder folder;
  TForm1 form{modal};
  std::string before;
  std::atomic<bool> resultsThrow{false};
  std::atomic<bool> reportThrows{false};
  bool snapshotThrows = false;
};

TEST_P(AnalysisThatThrows, ItsMessageIsShownAndTheWindowsStay) {
  resultsThrow = true;
  ResultsWindow* window = Open();
  window->show();
  ASSERT_TRUE(Computed(window));
  ExpectTheFailureShown(window);

  resultsThrow = false;
  window->Recompute();
  ASSERT_TRUE(Computed(window));
  EXPECT_EQ(window->Status->text(), "");
  EXPECT_EQ(window->Pairs->model()->rowCount(), 15);
}

// Taking the tab's data on the window's thread may fail as well, before
// any computation starts.
TEST_P(AnalysisThatThrows, ASnapshotThatFailsIsShownLikeTheAnalysis) {
  snapshotThrows = true;
  ResultsWindow* window = Open();
  window->show();
  EXPECT_FALSE(window->Busy());
  ExpectTheFailureShown(window);
}

// The report runs its analysis again, on the window's thread: its failure
// is the error box's, and no file is left.
TEST_P(AnalysisThatThrows, AReportThatFailsEndsInTheErrorBox) {
  ResultsWindow* window = Open();
  window->show();
  ASSERT_TRUE(Computed(window));
  ASSERT_TRUE(window->SaveReportButton->isEnabled());
  reportThrows = true;
  modal.answers.push_back(QString::fromStdString(folder.File("report.txt")));
  window->SaveReportButton->click();
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].kind, 'E');
  EXPECT_EQ(modal.boxes[0].text, Runtime::ErrorBoxText(QString::fromStdString(Message())));
  // Neither the report nor its temporary file: only the data and the settings.
  for (const std::string& name : folder.Names()) EXPECT_TRUE(name == "chickwts.csv" || name == "settings") << name;
  EXPECT_EQ(window->Pairs->model()->rowCount(), 15);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(TabText(form.Grid2()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalysisThatThrows, ::testing::ValuesIn(kThrown),
                         [](const auto& info) { return std::string(info.param.name); });

// A value no double carries, typed into the grid, is named on the status
// line with its group and row.
TEST_F(Results, AValueNoDoubleCarriesIsNamedWithItsCell) {
  const std::string before = TabText(form.Grid2());
  form.StringGrid2->model()->setData(form.StringGrid2->model()->index(4, 3), "-inf");
  ASSERT_TRUE(Computed());
  EXPECT_EQ(window->Status->text(),
            "群 3 (linseed) の 3 番目の観測値 '-inf' は ±1.797E308 以内の有限の数ではありません");
  EXPECT_EQ(window->Pairs->model()->rowCount(), 0);
  form.StringGrid2->model()->setData(form.StringGrid2->model()->index(4, 3), "181");
  ASSERT_TRUE(Computed());
  EXPECT_EQ(window->Status->text(), "");
  EXPECT_EQ(TabText(form.Grid2()), before);
}

}  // namespace

#pragma once

#include <QComboBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AnovaModel.h"
#include "ColumnsModel.h"
#include "Errors.h"
#include "Messages.h"
#include "Modal.h"
#include "PlotView.h"
#include "Results.h"
#include "TextFile.h"

// The results window of a tab: the comparisons by the chosen method, the
// groups with their descriptive statistics and letters, the analysis of
// variance with its tests, and the interval plot. It recomputes off the
// window's thread whenever an option or the tab's data change, showing how
// far the p-values have come, and copies its tables to a spreadsheet as
// tab-separated numbers at full precision.
namespace UPairlo {

class ResultsWindow : public QWidget {
  Q_OBJECT

 public:
  // The tab as it stands now, over a copy of its data: its results, to be
  // computed on another thread, and its report as 計 算 writes it.
  struct TabAnalysis {
    std::function<Statistics::Analysis(const Statistics::AnalysisRequest&)> results;
    std::function<void(Runtime::LineWriter&)> report;
  };
  // Called on the window's thread at each computation.
  using Snapshot = std::function<TabAnalysis()>;

  // The most pairs the window draws. At the window's opening size the plot
  // area is about 410 by 670 pixels, and the picture (820 wide, 158 of
  // margins and 20 a row) is scaled to its width, to one half: rows of 10
  // pixels, labels of 6.5. Up to 55 rows (all pairs of 11 groups) it keeps
  // that scale; beyond, its height rules and every row shrinks with the
  // count, to 3 pixels at the 200 rows the plot draws at most. Above this
  // the plot area says so and points to the saved plot, which a reader can
  // zoom; a count, not the widget's size, so that the reader knows when.
  static constexpr std::size_t kMostPairsDrawn = 55;

  // The most rows copied as HTML beside the text: a word processor takes a
  // table of ten thousand rows slowly, and none of more is read; a
  // spreadsheet still takes every row as text. The APA table is offered up
  // to as many pairs.
  static constexpr std::size_t kMostRowsAsHtml = 10000;

  ResultsWindow(const QString& tabName, Snapshot snapshot, Runtime::Modal& modal, QWidget* parent);
  ~ResultsWindow() override;

  // The tab's grid or edits changed: recompute after a short pause, so that
  // typing does not start an analysis at each key.
  void DataChanged();
  // Recomputes now.
  void Recompute();
  // Copies the selected rows of one of the tables as tab-separated text,
  // under the header of tukey's CSV, in the order the table shows them: a
  // reader who sorted by the p-value pastes them by p-value.
  // The HTML of the same cells goes beside it, for a word processor.
  void CopySelection(QTableView* table);
  // Copies the pairs as a manuscript's table in APA style, as HTML for a
  // word processor and as plain text.
  void CopyApaTable();
  // Whether a computation is running or waiting.
  bool Busy() const;

  QComboBox* Method;
  QComboBox* Control;
  QComboBox* Alternative;
  QComboBox* Adjustment;
  QLabel* Level;
  QLabel* Status;
  QTableView* Groups;
  QTableView* Anova;
  QLabel* Tests;
  QTableView* Pairs;
  PlotView* Plot;
  // The tables one above the other, and the tables beside the plot; their
  // places are kept between runs with the window's size.
  QSplitter* TableSplitter;
  QSplitter* PlotSplitter;
  // Save the comparisons (CSV, JSON, an XLSX workbook), the plot (SVG, PNG
  // by the name's ending) and the report; each file replaces an existing one
  // only when it is complete.
  QPushButton* CopyApaButton;
  QPushButton* SaveCsvButton;
  QPushButton* SaveJsonButton;
  QPushButton* SaveXlsxButton;
  QPushButton* SavePlotButton;
  QPushButton* SaveReportButton;

 signals:
  // A computation ended and its result or message is shown.
  void Shown();

 protected:
  // Closing stops a computation rather than letting it run on unseen;
  // showing the window again computes afresh.
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Outcome {
    TabAnalysis analysis;  // what the results were computed from
    std::shared_ptr<const Statistics::Analysis> results;
    Runtime::Message message = Runtime::Message::Plain({});
    bool cancelled = false;  // ended early, with nothing to show
  };

  // The outcome that shows a failure as the analysis's.
  static Outcome Failed(const std::exception_ptr& failure);
  Statistics::AnalysisRequest Choice() const;
  void Start();
  // Asks the running computation to stop.
  void Cancel();
  void ShowProgress();
  void Show(const Outcome& outcome);
  void ShowResults(const std::shared_ptr<const Statistics::Analysis>& results);
  void Clear();
  void RestoreLayout();
  void StoreLayout();
  // Runs a button's or a key's work, its failures shown in the error box.
  void Run(const std::function<void()>& work, Runtime::During during = Runtime::During::Operation);
  // Runs the save dialog and writes the chosen file with `write`.
  void Save(const QString& title, const QString& filter, const std::function<void(const std::string&)>& write,
            Runtime::During during = Runtime::During::Operation);

  Snapshot snapshot_;
  Runtime::Modal& modal_;
  QString saveName_;
  ColumnsModel* groups_;
  AnovaModel* anova_;
  ColumnsModel* pairs_;
  QFutureWatcher<Outcome> watcher_;
  std::shared_ptr<Statistics::PairsProgress> progress_;  // the running computation's
  QTimer progressTimer_;
  QTimer pause_;
  // From the start of a computation until its end is handled here, which
  // can be after its future has finished.
  bool running_ = false;
  bool again_ = false;
  // What is shown may not be of the data as they stand: the window was
  // closed before its computation ended or started.
  bool stale_ = false;
  std::optional<Outcome> shown_;
};

}  // namespace UPairlo

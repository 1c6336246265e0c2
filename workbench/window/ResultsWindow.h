#pragma once

#include <QComboBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Modal.h"
#include "Results.h"
#include "TextFile.h"

class QSvgRenderer;

// The results window of a tab: the comparisons by the chosen method, the
// groups with their descriptive statistics and letters, the analysis of
// variance with its tests, and the interval plot. It recomputes off the
// window's thread whenever an option or the tab's data change, and copies
// its tables to a spreadsheet as tab-separated numbers at full precision.
namespace UPairlo {

// The interval plot, drawn by the plot's own code and scaled to the widget
// with its proportions kept, so that its labels never overlap.
class PlotView : public QWidget {
 public:
  explicit PlotView(QWidget* parent);
  ~PlotView() override;
  void SetSvg(const std::string& svg);
  bool Empty() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<QSvgRenderer> renderer_;
};

class ResultsWindow : public QWidget {
  Q_OBJECT

 public:
  // The tab as it stands now, over a copy of its data: its results, to be
  // computed on another thread, and its report as 計 算 writes it.
  struct TabAnalysis {
    std::function<Results(const ResultsChoice&)> results;
    std::function<void(Runtime::LineWriter&)> report;
  };
  // Called on the window's thread at each computation.
  using Snapshot = std::function<TabAnalysis()>;

  ResultsWindow(const QString& tabName, Snapshot snapshot, Runtime::Modal& modal, QWidget* parent);
  ~ResultsWindow() override;

  // The tab's grid or edits changed: recompute after a short pause, so that
  // typing does not start an analysis at each key.
  void DataChanged();
  // Recomputes now.
  void Recompute();
  // Copies the selected rows of one of the tables as tab-separated text.
  void CopySelection(QTableView* table);
  // Whether a computation is running or waiting.
  bool Busy() const;

  QComboBox* Method;
  QComboBox* Control;
  QComboBox* Alternative;
  QLabel* Level;
  QLabel* Status;
  QTableView* Groups;
  QTableWidget* Anova;
  QLabel* Tests;
  QTableView* Pairs;
  PlotView* Plot;
  // Save the comparisons (CSV, JSON), the plot (SVG, PNG by the name's
  // ending) and the report; each file replaces an existing one only when it
  // is complete.
  QPushButton* SaveCsvButton;
  QPushButton* SaveJsonButton;
  QPushButton* SavePlotButton;
  QPushButton* SaveReportButton;

 signals:
  // A computation ended and its result or message is shown.
  void Shown();

 private:
  struct Outcome {
    TabAnalysis analysis;  // what the results were computed from
    std::optional<Results> results;
    std::vector<std::string> labels;  // UTF-8
    std::string message;
  };

  ResultsChoice Choice() const;
  void Start();
  void Show(const Outcome& outcome);
  void ShowResults(const Results& results, const std::vector<std::string>& labels);
  void Clear();
  // Runs the save dialog and writes the chosen file with `write`.
  void Save(const QString& title, const QString& filter, const std::function<void(const std::string&)>& write);

  Snapshot snapshot_;
  Runtime::Modal& modal_;
  QString saveName_;
  QFutureWatcher<Outcome> watcher_;
  QTimer pause_;
  bool again_ = false;
  std::optional<Outcome> shown_;
};

}  // namespace UPairlo

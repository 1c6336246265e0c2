#pragma once

#include <QComboBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Results.h"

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
  // The analysis of the tab as it stands now: called on the window's thread,
  // it returns the computation to run on another, over a copy of the data.
  using Snapshot = std::function<std::function<Results(const ResultsChoice&)>()>;

  ResultsWindow(const QString& tabName, Snapshot snapshot, QWidget* parent);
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

 signals:
  // A computation ended and its result or message is shown.
  void Shown();

 private:
  struct Outcome {
    std::optional<Results> results;
    std::vector<std::string> labels;  // UTF-8
    std::string message;
  };

  ResultsChoice Choice() const;
  void Start();
  void Show(const Outcome& outcome);
  void ShowResults(const Results& results, const std::vector<std::string>& labels);
  void Clear();

  Snapshot snapshot_;
  QFutureWatcher<Outcome> watcher_;
  QTimer pause_;
  bool again_ = false;
  std::optional<Outcome> shown_;
};

}  // namespace UPairlo

#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "CellGrid.h"
#include "CellGridModel.h"
#include "Errors.h"
#include "FormQ.h"
#include "ImportDialog.h"
#include "Messages.h"
#include "Modal.h"
#include "ResultsWindow.h"
#include "SummaryFile.h"

// The multiple-comparison workbench's window: summary data on the tab
// "Means and Nij", raw observations on the tab "Raw Data". Each handler reads
// the widgets, calls the core and shows the result.
namespace UPairlo {

inline const QString ProgramName = QStringLiteral("PPairlo");

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(Runtime::Modal& modal);
  ~TForm1() override;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QTableView* StringGrid1;
  QPushButton* ExitButton;
  QPushButton* Exit2Button;
  QPushButton* LoadButton;
  QPushButton* SaveButton;
  QPushButton* AddButton;
  QPushButton* DelButton;
  QPushButton* CalButton;
  QTableView* StringGrid2;
  QLabel* Label1;
  QLineEdit* AEDit;
  QLabel* Label2;
  QLineEdit* A2Edit;
  QPushButton* Save2Button;
  QPushButton* Load2Button;
  QPushButton* Add2ColButton;
  QPushButton* Del2ColButton;
  QPushButton* Add2RowButton;
  QPushButton* Del2RowButton;
  QPushButton* Calc2Button;
  QLabel* Label3;
  QLineEdit* MSWGEdit;
  // "Results…" on each tab (and Ctrl+R): the results window of that tab.
  QPushButton* ResultsButton;
  QPushButton* Results2Button;
  // Under the raw grid: the missing values an imported file held.
  QLabel* ImportStatus;

  // The texts behind the two grids.
  CellGrid& Grid1() { return grid1_; }
  CellGrid& Grid2() { return grid2_; }

  // Opens a file given to the program or dropped on the window: the
  // workbench's raw CSV into "Raw Data", its summary files into "Means and
  // Nij", and any other data file by its layout, through the import dialog
  // where the layout needs a choice.
  void OpenFile(const QString& path);
  // The import dialog's stand-in, for tests.
  void SetImportChooser(ImportChooser chooser) { chooser_ = std::move(chooser); }

  // The clipboard operations of a grid, which its keys and context menu
  // run: paste at the current cell, copy the current cell or the whole grid,
  // clear the current cell.
  void PasteIntoGrid(QTableView* view);
  void CopyCurrentCell(QTableView* view);
  void CopyWholeGrid(QTableView* view);
  void ClearCurrentCell(QTableView* view);

  // The results window of the tab "Means and Nij" (0) or "Raw Data" (1),
  // opened and brought to the front; it lives as long as the main window.
  ResultsWindow* ShowResults(int tab);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // The window may grow beyond its designed size: the grids grow with it and
  // the controls beside and below them move along.
  void resizeEvent(QResizeEvent* event) override;

 private:
  class AnalysisWindow;

  void BuildSummaryTab();
  void BuildRawTab();
  // Runs the handler on a click, its failures shown in the error box as
  // happening `during` its work.
  void Connect(QPushButton* button, void (TForm1::*handler)(), Runtime::During during = Runtime::During::Operation);
  void AddClipboard(QTableView* view);
  void ShowGridMenu(QTableView* view, const QPoint& at);
  CellGridModel& ModelOf(QTableView* view);
  void LoadSummary(const std::string& path);
  void LoadRaw(const std::string& path);
  void ImportFile(const std::string& path);
  // Offers a pasted long block reshaped into the raw grid; whether it was.
  bool PasteReshaped(const QString& text);
  void ShowImported(const std::string& path, const std::optional<Runtime::Message>& missingNote);
  void ShowMissing(const std::optional<Runtime::Message>& note);

  void FormCreate();
  void ExitButtonClick();
  void Exit2ButtonClick();
  void AddButtonClick();
  void DelButtonClick();
  void SaveButtonClick();
  void LoadButtonClick();
  void CalButtonClick();
  void Add2ColButtonClick();
  void Del2ColButtonClick();
  void Add2RowButtonClick();
  void Del2RowButtonClick();
  void Save2ButtonClick();
  void Load2ButtonClick();
  void Calc2ButtonClick();
  void WatchForResults(QAbstractItemModel* model, std::initializer_list<QLineEdit*> edits, int tab);

  // Runs a core operation that changes a grid, keeping its view in step even
  // when the operation fails halfway.
  void ChangeGrid(CellGridModel& model, const std::function<void()>& change);
  std::optional<QString> RunOpenDialog(const QString& title, const QString& filter);
  std::optional<QString> RunSaveDialog(const QString& title, const QString& filter);

  Runtime::Modal& modal_;
  // The summary grid: titles, label, mean, size and the optional SD.
  CellGrid grid1_{3, kSdRow + 1};
  CellGrid grid2_{3, 3};
  CellGridModel* model1_;
  CellGridModel* model2_;
  // The names that OpenDialog1 and SaveDialog1 offer: the last ones chosen.
  QString openDialogName_;
  QString saveDialogName_;
  USeekQNEq::FormQProgress progress_;
  ResultsWindow* results_[2] = {nullptr, nullptr};
  ImportChooser chooser_ = [this](const ImportProposal& proposal) { return RunImportDialog(proposal, this); };
  // A control and how it follows the window: it grows, or moves, with the
  // window's extra width and height over the designed size.
  struct Anchor {
    QWidget* widget;
    QRect designed;
    bool growWidth, growHeight, moveRight, moveDown;
  };
  std::vector<Anchor> anchors_;
};

}  // namespace UPairlo

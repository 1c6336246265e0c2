/*
 * Builds a two-tab window over two text grids, one for group summaries and one for raw
 * observations, and links its buttons, keys, menus and dropped files to the free functions that
 * read, write and analyse those grids. The constructor makes the models, then the controls, then
 * fills the grids, and last listens for changes, since later steps use what earlier ones made.
 * Edits of a whole grid pass through ChangeGrid, which brackets them for the model, and failures
 * end in RunHandler. Field and clipboard texts become CP932 on their way to the core and are
 * turned back for display. The analyses see the window through AnalysisWindow.
 */
#include "TForm1.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <algorithm>

#include "Analyses.h"
#include "AnalysisRun.h"
#include "Application.h"
#include "Controls.h"
#include "DataImport.h"
#include "Delimited.h"
#include "GridClipboard.h"
#include "RawCsv.h"
#include "Report.h"
#include "Results.h"
#include "SummaryCsv.h"
#include "SummaryFile.h"
#include "Text.h"
#include "Translation.h"

namespace UPairlo {

namespace {

// The designed window: its place on the screen; the page control fills the
// client area.
constexpr int kLeft = 192;
constexpr int kTop = 107;
// This size is the window's first and its smallest one; resizeEvent takes growth as the excess
// over it, and the positions in the Build methods assume it.
constexpr int kPageWidth = 585;
constexpr int kPageHeight = 385;
// Character heights: the window's, the page control's, the grids' cells.
constexpr int kWindowFontPixels = 12;
constexpr int kPageFontPixels = 16;
constexpr int kGridFontPixels = 14;

// "file name"
QString FileDialogTitle() { return TForm1::tr("ファイル名"); }
QString CsvFilter() { return TForm1::tr("CSV files (*.csv)|*.CSV"); }
// The raw tab's load: its CSV, then every data file that it opens.
QString DataFileFilter() {
  // Captions and patterns alternate between bars, and a bar joins the CSV pair to the second pair,
  // so the dialog gets two filters. Patterns within one pair are parted by semicolons.
  return CsvFilter() + QStringLiteral("|") + TForm1::tr("データファイル") +
         QStringLiteral(
             " (csv, tsv, xlsx, ods, xls, sav, dta, xpt, sas7bdat)|"
             "*.csv;*.tsv;*.txt;*.xlsx;*.ods;*.xls;*.sav;*.zsav;*.por;*.dta;*.sas7bdat;*.xpt");
}

// The grid starts without a model; FormCreate passes it to ShowGrid together with its model once
// both exist.
QTableView* MakeGrid(QWidget* parent, int left, int top, int width, int height) {
  auto* grid = new QTableView(parent);
  grid->setGeometry(left, top, width, height);
  grid->setFont(Runtime::JapaneseGothic(kGridFontPixels));
  return grid;
}

// Paths go to the file system in its own encoding.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// The analyses' view of the window: the report dialog is OpenDialog1, the end
// message a message box, and the end of the analysis closes the window.
class TForm1::AnalysisWindow : public AnalysisFrontEnd {
 public:
  // Keeps a reference to the form, so it must not outlive it; the two calculation handlers make
  // one on the stack for a single run.
  explicit AnalysisWindow(TForm1& form) : form_(form) {}
  std::optional<std::string> RunReportDialog(const Runtime::Message& title) override {
    // The report dialog offers no name from an earlier use.
    form_.openDialogName_.clear();
    // Going through the form's own open dialog means that a report name chosen here is also the
    // one that the next load offers.
    const std::optional<QString> path = form_.RunOpenDialog(Runtime::TranslatedMessage(title), {});
    if (!path) return std::nullopt;
    return LocalPath(*path);
  }
  void ShowMessage(const Runtime::Message& text) override {
    form_.modal_.ShowMessageBox(ProgramName, Runtime::TranslatedMessage(text));
  }
  void CloseMainWindow() override { form_.close(); }
  // The progress object belongs to the form, so successive analyses share it.
  USeekQNEq::SearchProgress& Progress() override { return form_.progress_; }

 private:
  TForm1& form_;
};

// The order matters: FormCreate records the geometry that the Build methods gave the controls and
// shows the grids through the models, so both must exist before it. The clipboard needs the views
// for the same reason.
TForm1::TForm1(Runtime::Modal& modal) : modal_(modal), progress_(modal, ProgramName) {
  setWindowTitle(tr("Form1"));
  setFont(Runtime::JapaneseGothic(kWindowFontPixels));
  move(kLeft, kTop);

  setAcceptDrops(true);
  PageControl1 = new QTabWidget(this);
  PageControl1->setFont(Runtime::JapaneseGothic(kPageFontPixels));
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  PageControl1->addTab(TabSheet1, tr("Means and Nij"));
  PageControl1->addTab(TabSheet2, tr("Raw Data"));
  PageControl1->setCornerWidget(Runtime::MakeLanguageButton(this, modal_, ProgramName));
  // The models work on grids that are members of the form, while Qt deletes the models later as
  // its children; the destructor allows for that.
  model1_ = new CellGridModel(grid1_, this);
  model2_ = new CellGridModel(grid2_, this);
  BuildSummaryTab();
  BuildRawTab();
  FormCreate();
  AddClipboard(StringGrid1);
  AddClipboard(StringGrid2);
  // The current tab's index serves directly as the index into results_: the summary tab was added
  // first and is 0, the raw tab is 1.
  auto* results = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
  connect(results, &QShortcut::activated, this, [this] { ShowResults(PageControl1->currentIndex()); });
  // The summary results depend on MSWG as well as alpha, so both fields are watched; the raw tab
  // has alpha alone.
  WatchForResults(model1_, {AEDit, MSWGEdit}, 0);
  WatchForResults(model2_, {A2Edit}, 1);
}

// Tells a tab's results window that its input changed. The window is looked up when the signal
// comes, not when it is connected, so one opened later is told too, and before that a change does
// nothing.
void TForm1::WatchForResults(QAbstractItemModel* model, std::initializer_list<QLineEdit*> edits, int tab) {
  const auto changed = [this, tab] {
    if (results_[tab] != nullptr) results_[tab]->DataChanged();
  };
  // Two signals are needed: one reports changed cells, the other a model that was reset as a
  // whole.
  connect(model, &QAbstractItemModel::dataChanged, this, changed);
  connect(model, &QAbstractItemModel::modelReset, this, changed);
  for (QLineEdit* edit : edits) connect(edit, &QLineEdit::textChanged, this, changed);
}

// Creates the tab's window at the first call and reuses it afterwards. What it receives is not
// data but a snapshot function, which reads the grid and the fields anew whenever it is called.
ResultsWindow* TForm1::ShowResults(int tab) {
  if (results_[tab] == nullptr) {
    ResultsWindow::Snapshot snapshot;
    if (tab == 0) {
      snapshot = [this] {
        // One copy of the grid is shared by both functions below, which also hold their own copies
        // of the texts. Results and report therefore agree with each other, even if the user edits
        // the grid before the report is written.
        auto grid = std::make_shared<const CellGrid>(grid1_);
        const std::string mswg = Runtime::ToCp932(MSWGEdit->text());
        const std::string alpha = Runtime::ToCp932(AEDit->text());
        return ResultsWindow::TabAnalysis{
            [=](const Statistics::AnalysisRequest& choice) { return SummaryResults(*grid, mswg, alpha, choice); },
            [=](Runtime::LineWriter& report) { WriteSummaryTabReport(report, *grid, mswg, alpha); }};
      };
    } else {
      // As for the summary tab, but without an MSWG to pass on.
      snapshot = [this] {
        auto grid = std::make_shared<const CellGrid>(grid2_);
        const std::string alpha = Runtime::ToCp932(A2Edit->text());
        return ResultsWindow::TabAnalysis{
            [=](const Statistics::AnalysisRequest& choice) { return RawResults(*grid, alpha, choice); },
            [=](Runtime::LineWriter& report) { WriteRawTabReport(report, *grid, alpha); }};
      };
    }
    // The form becomes the parent and so deletes the window; the pointer in results_ does not own
    // it.
    results_[tab] = new ResultsWindow(PageControl1->tabText(tab), std::move(snapshot), modal_, this);
  }
  // These three run for an existing window as well, bringing back one that was closed or covered.
  results_[tab]->show();
  results_[tab]->raise();
  results_[tab]->activateWindow();
  return results_[tab];
}

TForm1::~TForm1() {
  // The views outlive the grids behind their models (children are deleted
  // after the members): they must not ask for a title on their way out.
  StringGrid1->setModel(nullptr);
  // Each view is detached while both grids are still alive, since members are destroyed after this
  // body.
  StringGrid2->setModel(nullptr);
}

// Positions are in the tab's own coordinates at the designed size. The row above the grid is
// tight: AEDit ends at 120 + 65 = 185, ResultsButton spans 192 to 262, and Label3 starts at 272.
void TForm1::BuildSummaryTab() {
  using Runtime::PlaceButton;
  using Runtime::PlaceEdit;
  using Runtime::PlaceLabel;
  Label1 = PlaceLabel(TabSheet1, 48, 24, tr("Alpha(%) ="), 68);
  AEDit = PlaceEdit(TabSheet1, 120, 24, 65, 24);
  Label3 = PlaceLabel(TabSheet1, 272, 24, tr("MSWG ="), 58);
  MSWGEdit = PlaceEdit(TabSheet1, 336, 24, 209, 24);
  StringGrid1 = MakeGrid(TabSheet1, 16, 64, 537, 121);
  LoadButton = PlaceButton(TabSheet1, 56, 224, 75, 25, tr("読 込"));
  SaveButton = PlaceButton(TabSheet1, 56, 288, 75, 25, tr("保 存"));
  AddButton = PlaceButton(TabSheet1, 224, 224, 75, 25, tr("追 加"));
  DelButton = PlaceButton(TabSheet1, 224, 288, 75, 25, tr("削 除"));
  CalButton = PlaceButton(TabSheet1, 400, 224, 75, 25, tr("計 算"));
  ResultsButton = PlaceButton(TabSheet1, 192, 24, 70, 25, tr("結果…"));
  // ShowResults takes a tab and returns the window, so it does not fit the handler type of Connect
  // and gets a lambda of its own.
  connect(ResultsButton, &QPushButton::clicked, this, [this] { ShowResults(0); });
  ExitButton = PlaceButton(TabSheet1, 400, 288, 75, 25, tr("終 了"));
  Runtime::SetTabOrder(
      {StringGrid1, ExitButton, LoadButton, SaveButton, AddButton, DelButton, CalButton, AEDit, MSWGEdit});

  Connect(LoadButton, &TForm1::LoadButtonClick);
  Connect(SaveButton, &TForm1::SaveButtonClick);
  Connect(AddButton, &TForm1::AddButtonClick);
  Connect(DelButton, &TForm1::DelButtonClick);
  // The analysis passes its own phase, so that a failure is reported as one of the analysis rather
  // than of an ordinary operation.
  Connect(CalButton, &TForm1::CalButtonClick, Runtime::During::Analysis);
  Connect(ExitButton, &TForm1::ExitButtonClick);
}

// The grid ends at 32 + 384 = 416 across and 64 + 265 = 329 down, which leaves the buttons their
// column from 456 on and the status line its place from 332.
void TForm1::BuildRawTab() {
  using Runtime::PlaceButton;
  using Runtime::PlaceEdit;
  using Runtime::PlaceLabel;
  Label2 = PlaceLabel(TabSheet2, 72, 24, tr("Alpha(%) ="), 68);
  A2Edit = PlaceEdit(TabSheet2, 152, 16, 65, 24);
  StringGrid2 = MakeGrid(TabSheet2, 32, 64, 384, 265);
  Save2Button = PlaceButton(TabSheet2, 456, 16, 89, 25, tr("保存（CSV）"));
  Load2Button = PlaceButton(TabSheet2, 456, 56, 89, 25, tr("読込（CSV）"));
  Add2ColButton = PlaceButton(TabSheet2, 464, 104, 75, 25, tr("追加(列)"));
  Del2ColButton = PlaceButton(TabSheet2, 464, 144, 75, 25, tr("削除(列)"));
  Add2RowButton = PlaceButton(TabSheet2, 464, 192, 75, 25, tr("追加(行)"));
  Del2RowButton = PlaceButton(TabSheet2, 464, 232, 75, 25, tr("削除(行)"));
  Calc2Button = PlaceButton(TabSheet2, 464, 272, 75, 25, tr("計 算"));
  Results2Button = PlaceButton(TabSheet2, 232, 16, 70, 25, tr("結果…"));
  connect(Results2Button, &QPushButton::clicked, this, [this] { ShowResults(1); });
  Exit2Button = PlaceButton(TabSheet2, 464, 320, 75, 25, tr("終 了"));
  // Under the grid: what an imported file left out.
  ImportStatus = new QLabel(TabSheet2);
  // Its top must stay below the grid's bottom edge; as both shift by the same extra height, the
  // gap of 3 pixels holds at larger sizes.
  ImportStatus->setGeometry(32, 332, 420, 20);
  Runtime::SetTabOrder({Exit2Button, StringGrid2, A2Edit, Save2Button, Load2Button, Add2ColButton, Del2ColButton,
                        Add2RowButton, Del2RowButton, Calc2Button});

  Connect(Save2Button, &TForm1::Save2ButtonClick);
  Connect(Load2Button, &TForm1::Load2ButtonClick);
  Connect(Add2ColButton, &TForm1::Add2ColButtonClick);
  Connect(Del2ColButton, &TForm1::Del2ColButtonClick);
  Connect(Add2RowButton, &TForm1::Add2RowButtonClick);
  Connect(Del2RowButton, &TForm1::Del2RowButtonClick);
  Connect(Calc2Button, &TForm1::Calc2ButtonClick, Runtime::During::Analysis);
  Connect(Exit2Button, &TForm1::Exit2ButtonClick);
}

// One lambda serves all plain handlers: it keeps the member pointer and calls it inside
// RunHandler, so a handler may throw to report a failure and need not catch anything itself.
void TForm1::Connect(QPushButton* button, void (TForm1::*handler)(), Runtime::During during) {
  connect(button, &QPushButton::clicked, this, [this, handler, during] {
    Runtime::RunHandler(
        modal_, ProgramName, [this, handler] { (this->*handler)(); }, during);
  });
}

void TForm1::AddClipboard(QTableView* view) {
  // The filter lets the form see the view's keys before the view does; eventFilter picks out the
  // clipboard ones.
  view->installEventFilter(this);
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) { ShowGridMenu(view, at); });
}

// The menu lives on the stack, which works because exec returns after the menu has closed.
void TForm1::ShowGridMenu(QTableView* view, const QPoint& at) {
  QMenu menu(view);
  // The helper captures by reference as it runs at once, but the inner lambda copies view and
  // operation: it runs on the click, when the helper's parameters are gone.
  const auto add = [&](const QString& text, const QKeySequence& keys, void (TForm1::*operation)(QTableView*)) {
    QAction* action = menu.addAction(text);
    action->setShortcut(keys);  // shown in the menu; the grid's keys run it
    connect(action, &QAction::triggered, this, [this, view, operation] {
      Runtime::RunHandler(modal_, ProgramName, [this, view, operation] { (this->*operation)(view); });
    });
  };
  add(tr("コピー"), QKeySequence::Copy, &TForm1::CopyCurrentCell);
  // The empty key sequence leaves this entry without a shortcut; the menu is the one way to it
  // here.
  add(tr("表全体をコピー"), {}, &TForm1::CopyWholeGrid);
  add(tr("貼り付け"), QKeySequence::Paste, &TForm1::PasteIntoGrid);
  add(tr("削除"), QKeySequence(Qt::Key_Delete), &TForm1::ClearCurrentCell);
  // A scroll area reports the menu's position in its viewport's coordinates, not the view's, so
  // the viewport does the mapping. Using the view would shift the menu by the headers' size.
  menu.exec(view->viewport()->mapToGlobal(at));
}

// The grids' clipboard keys. An open cell editor has the keys to itself, so
// a paste while typing stays the editor's own.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  auto* view = qobject_cast<QTableView*>(watched);
  // Events of other kinds or from other objects go on unchanged.
  if (view == nullptr || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  void (TForm1::*operation)(QTableView*) = nullptr;
  // matches() follows the platform's own key bindings, so alternatives to Ctrl+V count too. Delete
  // is compared by hand and must come without modifiers: Shift+Delete goes on to the view.
  if (key->matches(QKeySequence::Paste)) {
    operation = &TForm1::PasteIntoGrid;
  } else if (key->matches(QKeySequence::Copy)) {
    operation = &TForm1::CopyCurrentCell;
  } else if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
    operation = &TForm1::ClearCurrentCell;
  }
  if (operation == nullptr) return QWidget::eventFilter(watched, event);
  Runtime::RunHandler(modal_, ProgramName, [this, view, operation] { (this->*operation)(view); });
  // Returning true keeps the view from acting on the same key a second time.
  return true;
}

// Any view other than StringGrid1 is taken for the raw grid, so a third grid would need a case
// here.
CellGridModel& TForm1::ModelOf(QTableView* view) { return view == StringGrid1 ? *model1_ : *model2_; }

// The raw grid first tries to reshape the block; false from PasteReshaped means that nothing was
// changed and the plain paste follows.
void TForm1::PasteIntoGrid(QTableView* view) {
  if (view == StringGrid2 && PasteReshaped(QGuiApplication::clipboard()->text())) return;
  CellGridModel& model = ModelOf(view);
  // Clipboard text is converted as typed text is.
  const CellBlock block = ParseTabText(Runtime::ToCp932(QGuiApplication::clipboard()->text()));
  // The raw grid takes more observations; the summary grid's rows are set.
  const bool rowsGrow = view == StringGrid2;
  // For example, a block of five rows pasted near the bottom may lengthen the raw grid, but not
  // the summary grid, where each row has a fixed meaning.
  ChangeGrid(model, [&] { PasteBlock(model.Grid(), block, rowsGrow); });
}

// True means that the grid was filled. For example, rows A 10.1, A 11.3 and B 12.0 under a header
// become a column A with two values and a column B with one.
bool TForm1::PasteReshaped(const QString& text) {
  Tables::TableFile pasted;
  pasted.sheet = Tables::ReadDelimited(text.toStdString());
  // A long block: a column of groups and one of values under a header. The
  // dialog offers it reshaped into a column a group; a cancel pastes the
  // block as it stands.
  try {
    const Tables::Layout layout = Tables::DetectLayout(pasted.sheet);
    if (layout.kind != Tables::LayoutKind::Long) return false;
  } catch (const Tables::Error&) {
    // Text without a recognisable layout is no error here: it is what an ordinary block of cells
    // looks like, so it is pasted as such.
    return false;
  }
  // The clipboard holds a single table, so the function that would read another sheet ignores the
  // name and returns the same one.
  const ImportProposal proposal{tr("クリップボード"), pasted, Tables::DetectLayout(pasted.sheet),
                                [pasted](const std::string&) { return pasted; }};
  const std::optional<ImportChoice> choice = chooser_(proposal);
  // A summary layout cannot go into the raw grid, so choosing it counts as a cancel.
  if (!choice || choice->layout.kind == Tables::LayoutKind::Summary) return false;
  // Arranging comes before ChangeGrid, so a failure here leaves the grid as it was.
  const DataImport data = ArrangeDataFile(tr("クリップボード").toStdString(), pasted.sheet, choice->layout);
  ChangeGrid(*model2_, [&] { FillRawGrid(data.groups, grid2_); });
  ShowMissing(MissingNote(data.groups));
  return true;
}

void TForm1::CopyCurrentCell(QTableView* view) {
  const CellGrid& grid = ModelOf(view).Grid();
  // The grid takes the column first, whereas Qt's model index takes the row first, as in
  // ClearCurrentCell.
  QGuiApplication::clipboard()->setText(Runtime::FromCp932(grid.Cell(grid.Col(), grid.Row())));
}

void TForm1::CopyWholeGrid(QTableView* view) {
  QGuiApplication::clipboard()->setText(Runtime::FromCp932(TabText(ModelOf(view).Grid())));
}

void TForm1::ClearCurrentCell(QTableView* view) {
  CellGridModel& model = ModelOf(view);
  const CellGrid& grid = model.Grid();
  // Clearing goes through the model with the edit role, the way a cell editor stores its text,
  // instead of writing to the grid behind the model's back.
  model.setData(model.index(grid.Row(), grid.Col()), QString(), Qt::EditRole);
}

// Places each anchored control from its designed rectangle, not its present one, so repeated
// resizing adds up no error and shrinking restores the design. At 685 by 435 the extras are 100
// and 50: StringGrid1 grows from 537 by 121 to 637 by 171, LoadButton moves from 224 down to 274,
// and Exit2Button from 464 across to 564.
void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PageControl1->resize(size());
  // Clamped at zero, so a window smaller than designed leaves the controls at their designed
  // places instead of squeezing them.
  const int wider = std::max(0, width() - kPageWidth);
  const int taller = std::max(0, height() - kPageHeight);
  for (const Anchor& anchor : anchors_) {
    QRect place = anchor.designed;
    if (anchor.growWidth) place.setWidth(place.width() + wider);
    if (anchor.growHeight) place.setHeight(place.height() + taller);
    if (anchor.moveRight) place.translate(wider, 0);
    if (anchor.moveDown) place.translate(0, taller);
    anchor.widget->setGeometry(place);
  }
}

// Records the designed places, then sets the starting texts and titles. Controls above the grids
// get no anchor and stay where they are.
void TForm1::FormCreate() {
  PageControl1->move(0, 0);
  PageControl1->resize(kPageWidth, kPageHeight);
  setMinimumSize(kPageWidth, kPageHeight);
  resize(kPageWidth, kPageHeight);
  // On "Means and Nij" the buttons lie below the grid, on "Raw Data" beside it.
  anchors_.push_back({StringGrid1, StringGrid1->geometry(), true, true, false, false});
  for (QWidget* below : {LoadButton, SaveButton, AddButton, DelButton, CalButton, ExitButton}) {
    anchors_.push_back({below, below->geometry(), false, false, false, true});
  }
  anchors_.push_back({StringGrid2, StringGrid2->geometry(), true, true, false, false});
  // The status line lies under a growing grid, so it moves down with the grid's edge and widens
  // with it.
  anchors_.push_back({ImportStatus, ImportStatus->geometry(), true, false, false, true});
  for (QWidget* beside : {Save2Button, Load2Button, Add2ColButton, Del2ColButton, Add2RowButton, Del2RowButton,
                          Calc2Button, Exit2Button}) {
    anchors_.push_back({beside, beside->geometry(), false, false, true, false});
  }
  AEDit->setText(QStringLiteral("5"));
  MSWGEdit->setText(QStringLiteral("?????"));
  A2Edit->setText(QStringLiteral("5"));

  // Column 0 holds the row titles and row 0 the group titles. They stay Japanese in CP932 whatever
  // the window's language, because data files carry them; the headers translate them for display.
  grid1_.SetCell(0, 1, Runtime::Utf8ToCp932("ラベル"));
  grid1_.SetCell(0, 2, Runtime::Utf8ToCp932("平均値"));
  grid1_.SetCell(0, 3, Runtime::Utf8ToCp932("データ数"));
  grid1_.SetCell(0, kSdRow, Runtime::Utf8ToCp932("標準偏差"));
  NumberGroupTitles(grid1_);
  grid2_.SetCell(0, 1, Runtime::Utf8ToCp932("ラベル"));
  NumberObservationTitles(grid2_);
  NumberGroupTitles(grid2_);
  ShowGrid(*StringGrid1, *model1_);
  // The grid's designed height shows three rows and part of the fourth, SD:
  // scrolling by pixels brings it wholly into view, where scrolling by rows
  // stops short of the last one.
  StringGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  ShowGrid(*StringGrid2, *model2_);
  PageControl1->setCurrentWidget(TabSheet2);
}

// EndChange must follow BeginChange on both paths, or the model would stay in mid-change. The
// exception is passed on for RunHandler to report; what the operation had changed by then stays in
// the grid.
void TForm1::ChangeGrid(CellGridModel& model, const std::function<void()>& change) {
  model.BeginChange();
  try {
    change();
  } catch (...) {
    model.EndChange();
    throw;
  }
  model.EndChange();
}

// A cancel returns nothing and keeps the remembered name. Saving remembers its own name
// separately, so loading one file does not alter the name offered for saving.
std::optional<QString> TForm1::RunOpenDialog(const QString& title, const QString& filter) {
  const auto path = modal_.RunFileDialog(Runtime::Modal::FileDialog::Open, title, filter, openDialogName_);
  if (path) openDialogName_ = *path;
  return path;
}

std::optional<QString> TForm1::RunSaveDialog(const QString& title, const QString& filter) {
  const auto path = modal_.RunFileDialog(Runtime::Modal::FileDialog::Save, title, filter, saveDialogName_);
  if (path) saveDialogName_ = *path;
  return path;
}

void TForm1::ExitButtonClick() { close(); }

void TForm1::Exit2ButtonClick() { close(); }

// The number of columns changes here, so the insertion must run within ChangeGrid for the view to
// follow; the other add and delete handlers do the same.
void TForm1::AddButtonClick() {
  ChangeGrid(*model1_, [this] { InsertGroupColumn(grid1_); });
}

void TForm1::DelButtonClick() {
  ChangeGrid(*model1_, [this] { DeleteGroupColumn(grid1_); });
}

// Without SDs the summary file of lines, as it always was; with them the
// summary CSV, whose errors are told before the dialog and which cannot hold
// a typed MSWG: the user is told when one is lost.
void TForm1::SaveButtonClick() {
  const std::string mswg = Runtime::ToCp932(MSWGEdit->text());
  if (!SummarySdsGiven(grid1_)) {
    const std::optional<QString> path = RunSaveDialog(FileDialogTitle(), {});
    if (!path) return;
    // The path is used as chosen, whereas the CSV branch passes it through AppendCsvExt.
    WriteSummaryFile(LocalPath(*path), mswg, grid1_);
    return;
  }
  CheckSummaryCsv(grid1_);
  const std::optional<QString> path = RunSaveDialog(FileDialogTitle(), CsvFilter());
  if (!path) return;
  WriteSummaryCsv(AppendCsvExt(LocalPath(*path)), grid1_);
  // The note comes after the write, so it is not shown when writing fails with an exception.
  if (const std::optional<Runtime::Message> note = MswgNotKeptNote(grid1_, mswg)) {
    modal_.ShowMessageBox(ProgramName, Runtime::TranslatedMessage(*note));
  }
}

void TForm1::LoadButtonClick() {
  const std::optional<QString> path = RunOpenDialog(FileDialogTitle(), {});
  if (!path) return;
  LoadSummary(LocalPath(*path));
}

// Shared by the button and OpenFile. The button's dialog has no filter, so a data table may be
// chosen there too and is handed to the import.
void TForm1::LoadSummary(const std::string& path) {
  if (OpensAsDataTable(path)) {
    ImportFile(path);
    return;
  }
  // The MSWG field takes line 1 of a summary file even when the rest fails;
  // a summary CSV empties it, MSWG following from its SDs.
  std::string mswg = Runtime::ToCp932(MSWGEdit->text());
  // Reads mswg when called, not when defined. As the variable starts with the field's own text, a
  // failure before the reader sets it leaves the field unchanged.
  const auto showMswg = [&] { MSWGEdit->setText(Runtime::FromCp932(mswg)); };
  ChangeGrid(*model1_, [&] {
    try {
      ReadSummaryData(path, mswg, grid1_);
    } catch (...) {
      // The field is updated before the exception leaves, since the line after ChangeGrid is then
      // never reached.
      showMswg();
      throw;
    }
  });
  showMswg();
}

void TForm1::OpenFile(const QString& path) {
  // A data table by the import, which puts it on the tab its layout
  // belongs to; else a .csv into "Raw Data" (a summary CSV's header tells it
  // from raw data) and any other as a summary file into "Means and Nij".
  const std::string local = LocalPath(path);
  // Command line and drops reach this method without a button's Connect, so it brings its own
  // RunHandler.
  Runtime::RunHandler(modal_, ProgramName, [&] {
    if (OpensAsDataTable(local)) {
      ImportFile(local);
      return;
    }
    // The header is examined only for names ending in .csv, in either case of letters. So raw.CSV
    // goes to the raw tab unless its header marks it as a summary.
    const bool csv = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) && !IsSummaryCsvFile(local);
    // The tab is switched before loading, so after a failure the user sees the grid that the file
    // was meant for.
    PageControl1->setCurrentWidget(csv ? TabSheet2 : TabSheet1);
    if (csv) {
      LoadRaw(local);
    } else {
      LoadSummary(local);
    }
  });
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  // Qt delivers a drop only if the drag was accepted on entry. The first URL decides; further
  // files dropped with it are not opened.
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  OpenFile(urls.first().toLocalFile());
}

// The fields go on as text and the analysis parses them: an MSWG of 'x' ends in the error box, not
// in a report.
void TForm1::CalButtonClick() {
  AnalysisWindow window(*this);
  RunSummaryAnalysis(grid1_, Runtime::ToCp932(MSWGEdit->text()), Runtime::ToCp932(AEDit->text()), window);
}

void TForm1::Add2ColButtonClick() {
  ChangeGrid(*model2_, [this] { InsertGroupColumn(grid2_); });
}

void TForm1::Del2ColButtonClick() {
  ChangeGrid(*model2_, [this] { DeleteGroupColumn(grid2_); });
}

void TForm1::Add2RowButtonClick() {
  ChangeGrid(*model2_, [this] { InsertObservationRow(grid2_); });
}

void TForm1::Del2RowButtonClick() {
  ChangeGrid(*model2_, [this] { DeleteObservationRow(grid2_); });
}

void TForm1::Save2ButtonClick() {
  const std::optional<QString> path = RunSaveDialog(FileDialogTitle(), CsvFilter());
  if (!path) return;
  WriteRawCsv(AppendCsvExt(LocalPath(*path)), grid2_);
}

void TForm1::Load2ButtonClick() {
  const std::optional<QString> path = RunOpenDialog(FileDialogTitle(), DataFileFilter());
  if (!path) return;
  LoadRaw(LocalPath(*path));
}

void TForm1::LoadRaw(const std::string& path) {
  if (OpensAsDataTable(path)) {
    ImportFile(path);
    return;
  }
  // If reading fails, the exception skips the next line, so the title and the status line still
  // describe the earlier file.
  ChangeGrid(*model2_, [&] { ReadRawCsv(path, grid2_); });
  ShowImported(path, std::nullopt);
}

// Reads, settles the layout, arranges, and only then touches a tab, so a failure or cancel up to
// that point leaves the window as it was. The layout, not the file's type, decides which tab is
// filled.
void TForm1::ImportFile(const std::string& path) {
  Tables::TableFile file = ReadDataFile(path, "");
  std::optional<Tables::Layout> layout;
  try {
    layout = Tables::DetectLayout(file.sheet);
  } catch (const Tables::Error&) {
    // No layout without a choice: the dialog below asks for one.
  }
  // A layout the cells leave open, or a workbook of several sheets, is the
  // user's to choose; the dialog starts from what the cells suggest.
  if (!layout || file.sheetNames.size() > 1) {
    // The proposal's layout may be empty, when detection failed. Its function reads any other
    // sheet on demand and holds its own copy of the path.
    ImportProposal proposal{QFileInfo(QFile::decodeName(path.c_str())).fileName(), file, layout,
                            [path](const std::string& sheet) { return ReadDataFile(path, sheet); }};
    const std::optional<ImportChoice> choice = chooser_(proposal);
    if (!choice) return;
    // The file is read again only for a different sheet, so that the cells arranged below are
    // those the layout was chosen for.
    if (choice->sheet != file.sheet.name) file = ReadDataFile(path, choice->sheet);
    layout = choice->layout;
  }
  // The layout is set by now: it was either detected or taken from the dialog, and a cancel has
  // already returned.
  const DataImport data = ArrangeDataFile(path, file.sheet, *layout);
  if (layout->kind == Tables::LayoutKind::Summary) {
    PageControl1->setCurrentWidget(TabSheet1);
    // FillSummaryGrid receives the field's present text and may change it; the field shows the
    // outcome once the grid is filled.
    std::string mswg = Runtime::ToCp932(MSWGEdit->text());
    ChangeGrid(*model1_, [&] { FillSummaryGrid(data.summaries, mswg, grid1_); });
    MSWGEdit->setText(Runtime::FromCp932(mswg));
    ShowImported(path, std::nullopt);
    return;
  }
  PageControl1->setCurrentWidget(TabSheet2);
  ChangeGrid(*model2_, [&] { FillRawGrid(data.groups, grid2_); });
  ShowImported(path, MissingNote(data.groups));
}

void TForm1::ShowImported(const std::string& path, const std::optional<Runtime::Message>& missingNote) {
  // A path ending in raw.csv gives "raw.csv - Form1". decodeName undoes the encoding of LocalPath,
  // so names outside ASCII read properly.
  setWindowTitle(QFileInfo(QFile::decodeName(path.c_str())).fileName() + QStringLiteral(" - ") + tr("Form1"));
  ShowMissing(missingNote);
}

void TForm1::ShowMissing(const std::optional<Runtime::Message>& note) {
  // Without a note the label is emptied, so a remark about an earlier file does not linger beside
  // new data.
  ImportStatus->setText(note ? Runtime::TranslatedMessage(*note) : QString());
}

// The front end lasts for this one call; through it the analysis asks for the report's file, shows
// its messages and closes the form at the end.
void TForm1::Calc2ButtonClick() {
  AnalysisWindow window(*this);
  RunRawAnalysis(grid2_, Runtime::ToCp932(A2Edit->text()), window);
}

}  // namespace UPairlo

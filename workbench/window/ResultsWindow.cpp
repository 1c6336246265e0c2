#include "ResultsWindow.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMimeData>
#include <QSettings>
#include <QSplitter>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrent>
#include <algorithm>
#include <cmath>

#include "Apa.h"
#include "Application.h"
#include "Errors.h"
#include "Formats.h"
#include "Html.h"
#include "IntervalPlot.h"
#include "OnScreen.h"
#include "Settings.h"
#include "Text.h"
#include "Translation.h"
#include "Xlsx.h"

namespace UPairlo {
namespace {

// The pause after the last change of the data before the analysis starts.
constexpr int kPauseMs = 400;
// How often the status line counts the p-values of a running computation.
constexpr int kProgressMs = 250;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// A table of whole rows, which the reader sorts by clicking a header; it
// opens in the data's order, the report's.
QTableView* MakeTable(QWidget* parent, SortedTableModel* model) {
  auto* table = new QTableView(parent);
  table->setModel(model);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  table->setSortingEnabled(true);
  return table;
}

// The header of the column by which the table is sorted; none in the data's
// order.
QString SortedHeader(const QTableView* table) {
  const int column = table->horizontalHeader()->sortIndicatorSection();
  if (column < 0 || column >= table->model()->columnCount()) return {};
  return table->model()->headerData(column, Qt::Horizontal).toString();
}

// A new result keeps the order the reader chose by the column of the same
// header, wherever the method puts it; without one, the data's order.
void KeepOrder(QTableView* table, const QString& header) {
  const QAbstractItemModel* model = table->model();
  int column = -1;
  for (int c = 0; c < model->columnCount() && !header.isEmpty(); ++c) {
    if (model->headerData(c, Qt::Horizontal).toString() == header) column = c;
  }
  table->sortByColumn(column, table->horizontalHeader()->sortIndicatorOrder());
  table->resizeColumnsToContents();
}

// Why a test or value is absent, for the window.
QString MissingText(Statistics::Missing missing) {
  switch (missing) {
    case Statistics::Missing::NeedsObservations: return ResultsWindow::tr("観測値が必要です（要約データ）");
    case Statistics::Missing::TooFewObservations: return ResultsWindow::tr("各群に 2 個以上の観測値が必要です");
    case Statistics::Missing::NoSpreadWithin: return ResultsWindow::tr("群内にばらつきがないため計算できません");
    case Statistics::Missing::AllEqual: return ResultsWindow::tr("すべての観測値が同じため計算できません");
    case Statistics::Missing::BeyondRange: return ResultsWindow::tr("F が数の範囲 (1E308) を超えています");
    // "takes at most 5000 observations"
    case Statistics::Missing::TooManyObservations: return ResultsWindow::tr("観測値は 5000 個までです");
    case Statistics::Missing::None: return {};
  }
  return {};
}

QString Translated(const char* text) { return QCoreApplication::translate(Schema::kColumnContext, text); }

// The effect sizes on one line, each with its interval where the data give
// one: "η² = 0.53 [0.12, 0.71]   ω² = …".
QString EffectSizesLine(const Statistics::OneWayAnalysis& oneWay) {
  const std::vector<Schema::Term>& terms = Schema::OneWayTerms();
  QStringList sizes;
  bool intervals = false;
  for (std::size_t term = 0; term < terms.size(); ++term) {
    if (terms[term].kind != Schema::TermKind::EffectSize) continue;
    QString size = QString::fromUtf8(terms[term].title) + QStringLiteral(" = ") +
                   OnScreen(terms[term].values(oneWay).statistic, 4);
    const bool interval = term + 2 < terms.size() && terms[term + 1].kind == Schema::TermKind::IntervalEnd;
    const std::optional<double> lower = interval ? terms[term + 1].values(oneWay).statistic : std::nullopt;
    if (lower && !std::isnan(*lower)) {
      size +=
          QStringLiteral(" [%1, %2]").arg(OnScreen(*lower, 4), OnScreen(terms[term + 2].values(oneWay).statistic, 4));
      intervals = true;
    }
    sizes << size;
  }
  return sizes.join(QStringLiteral("   ")) +
         (intervals ? QStringLiteral("   ") + ResultsWindow::tr("[95 % 信頼区間]") : QString());
}

// A test's line: "Welch の検定: F = 4.2 (自由度 2, 17.3), p = 0.032", with
// the effect sizes of the lines after it, or why it is absent.
QString TestLine(const Statistics::OneWayAnalysis& oneWay, std::size_t term) {
  const std::vector<Schema::Term>& terms = Schema::OneWayTerms();
  const Schema::TermValues values = terms[term].values(oneWay);
  QString line = Translated(terms[term].title) + QStringLiteral(": ");
  if (!values.statistic) return line + MissingText(values.missing);
  line += QString::fromUtf8(terms[term].symbol) + QStringLiteral(" = ") + OnScreen(*values.statistic, 5) +
          QStringLiteral(" (") + Translated("自由度") + QLatin1Char(' ') + OnScreen(*values.df, 5) +
          (values.df2 ? QStringLiteral(", ") + OnScreen(*values.df2, 5) : QString()) + QStringLiteral("), p = ") +
          OnScreen(*values.p, 4);
  for (std::size_t next = term + 1; next < terms.size() && terms[next].kind == Schema::TermKind::TestEffect; ++next) {
    line += QStringLiteral(", ") + QString::fromUtf8(terms[next].title) + QStringLiteral(" = ") +
            OnScreen(terms[next].values(oneWay).statistic, 4);
  }
  return line;
}

}  // namespace

ResultsWindow::ResultsWindow(const QString& tabName, Snapshot snapshot, Runtime::Modal& modal, QWidget* parent)
    : QWidget(parent, Qt::Window),
      snapshot_(std::move(snapshot)),
      modal_(modal),
      groups_(new ColumnsModel(Formats::Table::Groups, this)),
      anova_(new AnovaModel(this)),
      pairs_(new ColumnsModel(Formats::Table::Pairs, this)) {
  // "Results of the analysis"
  setWindowTitle(tr("分析結果 — ") + tabName);
  resize(1180, 760);

  Method = new QComboBox(this);
  // The methods' names with the typographer's dash, as the plot titles them.
  for (const Statistics::MethodEntry& entry : Statistics::MethodTable()) {
    Method->addItem(QCoreApplication::translate("Statistics::Methods", entry.name).replace(u'-', u'–'));
  }
  Control = new QComboBox(this);
  Alternative = new QComboBox(this);
  // two-sided, greater than the control, less than the control
  Alternative->addItems({tr("両側"), tr("対照より大きい"), tr("対照より小さい")});
  Adjustment = new QComboBox(this);
  // The adjustments of a method whose p-values are adjusted by choice, in
  // the order of Statistics::Adjustment.
  Adjustment->addItems(
      {QStringLiteral("Holm"), QStringLiteral("Bonferroni"), QStringLiteral("Šidák"), QStringLiteral("Hochberg")});
  Level = new QLabel(this);
  Status = new QLabel(this);
  auto* options = new QHBoxLayout;
  options->addWidget(new QLabel(tr("手法"), this));
  options->addWidget(Method);
  options->addSpacing(16);
  options->addWidget(new QLabel(tr("対照群"), this));
  options->addWidget(Control);
  options->addWidget(Alternative);
  options->addSpacing(16);
  // "Adjustment" of the p-values
  options->addWidget(new QLabel(tr("調整"), this));
  options->addWidget(Adjustment);
  options->addSpacing(16);
  options->addWidget(Level);
  options->addSpacing(16);
  options->addWidget(Status, 1);

  Groups = MakeTable(this, groups_);
  Anova = new QTableView(this);
  Anova->setModel(anova_);
  Tests = new QLabel(this);
  Tests->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Pairs = MakeTable(this, pairs_);
  Plot = new PlotView(this);

  TableSplitter = new QSplitter(Qt::Vertical, this);
  auto* anova = new QWidget(TableSplitter);
  auto* anovaLayout = new QVBoxLayout(anova);
  anovaLayout->setContentsMargins(0, 0, 0, 0);
  anovaLayout->addWidget(Anova);
  anovaLayout->addWidget(Tests);
  TableSplitter->addWidget(Groups);
  TableSplitter->addWidget(anova);
  TableSplitter->addWidget(Pairs);
  TableSplitter->setStretchFactor(2, 1);
  PlotSplitter = new QSplitter(Qt::Horizontal, this);
  PlotSplitter->addWidget(TableSplitter);
  PlotSplitter->addWidget(Plot);
  PlotSplitter->setStretchFactor(0, 3);
  PlotSplitter->setStretchFactor(1, 2);
  // The tables get what their columns need; the plot keeps its proportions
  // in what is left.
  PlotSplitter->setSizes({760, 420});
  CopyApaButton = new QPushButton(tr("APA 表をコピー"), this);
  SaveCsvButton = new QPushButton(tr("CSV で保存…"), this);
  SaveJsonButton = new QPushButton(tr("JSON で保存…"), this);
  SaveXlsxButton = new QPushButton(tr("XLSX で保存…"), this);
  SavePlotButton = new QPushButton(tr("図を保存…"), this);
  SaveReportButton = new QPushButton(tr("報告書を保存…"), this);
  auto* saves = new QHBoxLayout;
  saves->addStretch(1);
  for (QPushButton* button :
       {CopyApaButton, SaveCsvButton, SaveJsonButton, SaveXlsxButton, SavePlotButton, SaveReportButton}) {
    saves->addWidget(button);
    button->setEnabled(false);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(options);
  layout->addWidget(PlotSplitter, 1);
  layout->addLayout(saves);

  connect(CopyApaButton, &QPushButton::clicked, this, [this] { Run([this] { CopyApaTable(); }); });
  // "Save the comparisons as CSV / JSON / XLSX", "Save the plot", "Save the report"
  connect(SaveCsvButton, &QPushButton::clicked, this, [this] {
    Save(tr("比較を CSV で保存"), QStringLiteral("CSV files (*.csv)|*.CSV"), [this](const std::string& path) {
      Runtime::TextWriter file(path);
      file.Write(Formats::ComparisonsCsv(*shown_->results));
      file.Commit();
    });
  });
  connect(SaveJsonButton, &QPushButton::clicked, this, [this] {
    Save(tr("比較を JSON で保存"), QStringLiteral("JSON files (*.json)|*.JSON"), [this](const std::string& path) {
      const Statistics::Analysis& results = *shown_->results;
      Runtime::TextWriter file(path);
      file.Write(Formats::ComparisonsJson(results));
      file.Commit();
    });
  });
  connect(SaveXlsxButton, &QPushButton::clicked, this, [this] {
    Save(tr("比較を XLSX で保存"), QStringLiteral("XLSX files (*.xlsx)|*.XLSX"),
         [this](const std::string& path) { Formats::WriteXlsx(path, *shown_->results); });
  });
  connect(SavePlotButton, &QPushButton::clicked, this, [this] {
    Save(tr("図を保存"), QStringLiteral("SVG files (*.svg)|*.SVG|PNG files (*.png)|*.PNG"),
         [this](const std::string& path) {
           Plot::WriteIntervalPlot(path, shown_->results->comparisons, shown_->results->labels);
         });
  });
  // The report analyses the tab again, on the window's thread: its failures
  // are told as the analysis's.
  connect(SaveReportButton, &QPushButton::clicked, this, [this] {
    Save(
        tr("報告書を保存"), {},
        [this](const std::string& path) {
          Runtime::TextWriter file(path);
          shown_->analysis.report(file);
        },
        Runtime::During::Analysis);
  });

  for (QTableView* table : {Groups, Pairs}) {
    auto* copy = new QAction(table);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this, table] { Run([this, table] { CopySelection(table); }); });
    table->addAction(copy);
  }
  const auto changed = [this] {
    const Statistics::MethodEntry& method = Statistics::EntryOf(Choice().method);
    Control->setEnabled(method.compares == Statistics::Compares::AgainstControl);
    Alternative->setEnabled(method.alternatives);
    Adjustment->setEnabled(method.adjustable);
    Recompute();
  };
  connect(Method, qOverload<int>(&QComboBox::activated), this, changed);
  connect(Control, qOverload<int>(&QComboBox::activated), this, changed);
  connect(Alternative, qOverload<int>(&QComboBox::activated), this, changed);
  connect(Adjustment, qOverload<int>(&QComboBox::activated), this, changed);
  Control->setEnabled(false);
  Alternative->setEnabled(false);
  Adjustment->setEnabled(false);
  progressTimer_.setInterval(kProgressMs);
  connect(&progressTimer_, &QTimer::timeout, this, &ResultsWindow::ShowProgress);
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, &ResultsWindow::Recompute);
  connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, [this] {
    running_ = false;
    progressTimer_.stop();
    const Outcome outcome = watcher_.result();
    if (again_) {
      again_ = false;
      Start();
      return;
    }
    if (!outcome.cancelled) Show(outcome);
  });
  Pairs->setFocus();
  RestoreLayout();
  Recompute();
}

ResultsWindow::~ResultsWindow() {
  StoreLayout();
  Cancel();
  watcher_.waitForFinished();
}

namespace {

// The window's size and its splitters as the user left them, for the next
// window and the next run.
const QString kGeometryKey = QStringLiteral("results/geometry");
const QString kSplittersKey = QStringLiteral("results/splitters");

}  // namespace

void ResultsWindow::RestoreLayout() {
  QSettings settings = Runtime::StoredSettings();
  const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
  if (!geometry.isEmpty()) restoreGeometry(geometry);
  // The splitters take their places within the restored size.
  layout()->activate();
  const QList<QVariant> splitters = settings.value(kSplittersKey).toList();
  if (splitters.size() == 2) {
    TableSplitter->restoreState(splitters[0].toByteArray());
    PlotSplitter->restoreState(splitters[1].toByteArray());
  }
}

void ResultsWindow::StoreLayout() {
  QSettings settings = Runtime::StoredSettings();
  settings.setValue(kGeometryKey, saveGeometry());
  settings.setValue(kSplittersKey, QList<QVariant>{TableSplitter->saveState(), PlotSplitter->saveState()});
}

void ResultsWindow::Cancel() {
  if (running_) progress_->cancel = true;
}

void ResultsWindow::closeEvent(QCloseEvent* event) {
  stale_ = stale_ || running_ || pause_.isActive();
  pause_.stop();
  again_ = false;
  Cancel();
  StoreLayout();
  QWidget::closeEvent(event);
}

void ResultsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (stale_) Recompute();
}

Statistics::AnalysisRequest ResultsWindow::Choice() const {
  Statistics::AnalysisRequest choice;
  choice.method = Statistics::MethodTable()[static_cast<std::size_t>(std::max(0, Method->currentIndex()))].method;
  choice.control = std::max(0, Control->currentIndex()) + 1;
  choice.alternative = Alternative->currentIndex() == 1   ? Statistics::Alternative::Greater
                       : Alternative->currentIndex() == 2 ? Statistics::Alternative::Less
                                                          : Statistics::Alternative::TwoSided;
  choice.adjustment = Statistics::Adjustments()[static_cast<std::size_t>(std::max(0, Adjustment->currentIndex()))];
  return choice;
}

bool ResultsWindow::Busy() const { return running_ || pause_.isActive(); }

void ResultsWindow::DataChanged() {
  // "The data have changed: recomputing…"
  Status->setText(tr("データが変わりました。再計算します…"));
  pause_.start();
}

void ResultsWindow::Recompute() {
  pause_.stop();
  // What is shown stays until the new result replaces it, marked as outdated.
  Status->setText(tr("計算中…（表示は前の結果です）"));
  // A computation under way is of data or options now superseded: it stops
  // at its next pair, and this one starts when it has.
  if (running_) {
    again_ = true;
    Cancel();
    return;
  }
  Start();
}

void ResultsWindow::ShowProgress() {
  const std::size_t total = progress_->total;
  if (total == 0) return;
  const QString done = QLocale().toString(static_cast<qulonglong>(progress_->done.load()));
  const QString all = QLocale().toString(static_cast<qulonglong>(total));
  // "Computing… 1,234 of 499,500 pairs"
  Status->setText(shown_ && shown_->results ? tr("計算中… %1 / %2 組（表示は前の結果です）").arg(done, all)
                                            : tr("計算中… %1 / %2 組").arg(done, all));
}

ResultsWindow::Outcome ResultsWindow::Failed(const std::exception_ptr& failure) {
  Outcome outcome;
  outcome.message = Runtime::FailureMessage(failure, Runtime::During::Analysis);
  return outcome;
}

void ResultsWindow::Start() {
  Status->setText(shown_ && shown_->results ? tr("計算中…（表示は前の結果です）") : tr("計算中…"));
  TabAnalysis analysis;
  try {
    analysis = snapshot_();
  } catch (...) {
    Show(Failed(std::current_exception()));
    return;
  }
  progress_ = std::make_shared<Statistics::PairsProgress>();
  Statistics::AnalysisRequest choice = Choice();
  choice.progress = progress_.get();
  // progress_ is replaced only once this computation has ended, and the
  // window waits for it before it goes. Every failure ends here as the
  // message the window shows: an exception out of the computation would end
  // the program when the window asks for its result, and take the user's
  // grids with it.
  watcher_.setFuture(QtConcurrent::run([analysis, choice] {
    Outcome outcome;
    try {
      outcome.analysis = analysis;
      auto results = std::make_shared<const Statistics::Analysis>(analysis.results(choice));
      outcome.results = std::move(results);
    } catch (const Runtime::SilentAbort&) {
      // "The analysis was stopped."
      outcome.message = Runtime::Message::Plain(tr("分析を中止しました").toStdString());
    } catch (const Statistics::Cancelled&) {
      outcome.cancelled = true;
    } catch (...) {
      return Failed(std::current_exception());
    }
    return outcome;
  }));
  running_ = true;
  progressTimer_.start();
}

void ResultsWindow::Clear() {
  groups_->SetResults(nullptr);
  anova_->SetResults(nullptr);
  pairs_->SetResults(nullptr);
  Tests->clear();
  Plot->SetSvg({});
  Level->clear();
}

void ResultsWindow::Show(const Outcome& outcome) {
  shown_ = outcome;
  stale_ = false;
  for (QPushButton* button :
       {CopyApaButton, SaveCsvButton, SaveJsonButton, SaveXlsxButton, SavePlotButton, SaveReportButton}) {
    button->setEnabled(outcome.results != nullptr);
  }
  if (outcome.results && outcome.results->comparisons.pairs.size() > kMostRowsAsHtml) {
    CopyApaButton->setEnabled(false);
  }
  // A method without intervals has no plot to save.
  if (outcome.results && !outcome.results->method->columns.intervals) SavePlotButton->setEnabled(false);
  if (!outcome.results) {
    Clear();
    Status->setText(Runtime::TranslatedMessage(outcome.message));
  } else {
    Status->clear();
    ShowResults(outcome.results);
  }
  emit Shown();
}

void ResultsWindow::ShowResults(const std::shared_ptr<const Statistics::Analysis>& results) {
  const std::vector<std::string>& labels = results->labels;
  const Statistics::AnalysisResult& r = results->comparisons;
  const Statistics::OneWayAnalysis& oneWay = results->oneWay;
  // "Level 5 %"
  Level->setText(tr("有意水準 %1 %").arg(OnScreen(100 * static_cast<double>(r.alpha))));
  // Peers differ on whether Dunn's p-values are one- or two-sided: ours
  // are two-sided, and the window says so. "p-values two-sided, adjusted
  // by Holm"
  if (r.adjustment) {
    Level->setText(Level->text() +
                   tr("、p 値は両側（%1 で調整）").arg(Adjustment->itemText(static_cast<int>(*r.adjustment))));
  }
  // The control's choices follow the groups; the chosen one stays where it can.
  const int control = Control->currentIndex();
  QStringList names;
  for (const std::string& label : labels) names << Utf8(label);
  if (Control->count() != names.size() || [&] {
        for (int i = 0; i < names.size(); ++i) {
          if (Control->itemText(i) != names[i]) return true;
        }
        return false;
      }()) {
    Control->clear();
    Control->addItems(names);
    Control->setCurrentIndex(control >= 0 && control < names.size() ? control : 0);
  }

  const QString groupsOrder = SortedHeader(Groups);
  groups_->SetResults(results);
  KeepOrder(Groups, groupsOrder);

  const Statistics::AnovaTable& t = oneWay.anova;
  anova_->SetResults(results);
  Anova->resizeColumnsToContents();
  Anova->resizeRowsToContents();
  Anova->setFixedHeight(Anova->horizontalHeader()->height() + Anova->verticalHeader()->length() +
                        2 * Anova->frameWidth());
  QStringList lines = {EffectSizesLine(oneWay)};
  if (!t.f.value) lines << QStringLiteral("F: ") + MissingText(t.f.missing);
  const std::vector<Schema::Term>& terms = Schema::OneWayTerms();
  for (std::size_t term = 0; term < terms.size(); ++term) {
    if (terms[term].kind == Schema::TermKind::Test) lines << TestLine(oneWay, term);
  }
  Tests->setText(lines.join(QLatin1Char('\n')));

  const QString pairsOrder = SortedHeader(Pairs);
  pairs_->SetResults(results);
  KeepOrder(Pairs, pairsOrder);
  if (!results->method->columns.intervals && results->method->needs == Statistics::Needs::Observations) {
    // "A rank-based method compares the groups by their ranks: it has no
    // intervals of the differences in means to draw."
    Plot->SetMessage(tr("順位に基づく手法は\n群を順位で比べるため、\n平均値の差の区間は\nありません。"));
  } else if (!results->method->columns.intervals) {
    // "Pairwise tests adjusted step by step (Holm, Hochberg) have no
    // simultaneous intervals to draw."
    Plot->SetMessage(tr("一対ずつの検定は\n段階的に調整するため、\n同時信頼区間は\nありません。"));
  } else if (r.pairs.size() <= kMostPairsDrawn) {
    Plot->SetSvg(Plot::IntervalPlotSvg(r, labels));
  } else if (r.pairs.size() <= Plot::kMostPairs) {
    // "N pairs are too many to draw readably in this window. “Save plot…”
    // writes the whole plot to a file."
    Plot->SetMessage(
        tr("%1 組の比較は\nこの窓では読める大きさに描けません。\n\n「%2」で図全体を\nファイルに書き出せます。")
            .arg(QLocale().toString(static_cast<qulonglong>(r.pairs.size())), SavePlotButton->text()));
  } else {
    Plot->SetMessage(tr("%1 組の比較は\nこの窓では読める大きさに描けません。\n\n「%2」で、差が臨界差に比べて大きい\n%3 "
                        "組の図をファイルに書き出せます。")
                         .arg(QLocale().toString(static_cast<qulonglong>(r.pairs.size())), SavePlotButton->text(),
                              QLocale().toString(static_cast<qulonglong>(Plot::kMostPairs))));
  }
}

void ResultsWindow::Run(const std::function<void()>& work, Runtime::During during) {
  // "Results of the analysis": the error box's title.
  Runtime::RunHandler(modal_, tr("分析結果"), work, during);
}

void ResultsWindow::Save(const QString& title, const QString& filter,
                         const std::function<void(const std::string&)>& write, Runtime::During during) {
  if (!shown_ || !shown_->results) return;
  Run(
      [&] {
        const std::optional<QString> path =
            modal_.RunFileDialog(Runtime::Modal::FileDialog::Save, title, filter, saveName_);
        if (!path) return;
        saveName_ = *path;
        write(QFile::encodeName(*path).toStdString());
      },
      during);
}

void ResultsWindow::CopySelection(QTableView* table) {
  if (!shown_ || !shown_->results) return;
  // Rows are selected whole: each range of the selection is a run of rows.
  std::vector<int> shownRows;
  for (const QItemSelectionRange& range : table->selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) shownRows.push_back(row);
  }
  std::sort(shownRows.begin(), shownRows.end());
  shownRows.erase(std::unique(shownRows.begin(), shownRows.end()), shownRows.end());
  if (shownRows.empty()) return;
  const auto& model = static_cast<const SortedTableModel&>(*table->model());
  std::vector<std::size_t> rows;
  rows.reserve(shownRows.size());
  for (int row : shownRows) rows.push_back(model.DataRow(row));
  const Statistics::Analysis& results = *shown_->results;
  const bool pairs = table == Pairs;
  // A spreadsheet takes the tab-separated numbers; a word processor or a
  // mail takes the same cells as a table.
  auto* data = new QMimeData;
  data->setText(Utf8(pairs ? Formats::ComparisonsCsv(results, '\t', &rows) : Formats::GroupsCsv(results, '\t', &rows)));
  if (rows.size() <= kMostRowsAsHtml) {
    const Formats::Cells cells =
        Formats::FileCells(results, pairs ? Formats::Table::Pairs : Formats::Table::Groups, &rows);
    data->setHtml(Utf8(Formats::HtmlDocument(Formats::HtmlTable(cells))));
  }
  QGuiApplication::clipboard()->setMimeData(data);
}

void ResultsWindow::CopyApaTable() {
  if (!shown_ || !shown_->results) return;
  auto* data = new QMimeData;
  data->setText(Utf8(Formats::ApaText(*shown_->results)));
  data->setHtml(Utf8(Formats::ApaHtml(*shown_->results)));
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace UPairlo

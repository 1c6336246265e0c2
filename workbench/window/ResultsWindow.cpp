#include "ResultsWindow.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QSplitter>
#include <QStandardItemModel>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrent>
#include <algorithm>
#include <cmath>

#include "Application.h"
#include "Errors.h"
#include "Formats.h"
#include "IntervalPlot.h"
#include "Text.h"
#include "Translation.h"

namespace UPairlo {
namespace {

// The pause after the last change of the data before the analysis starts.
constexpr int kPauseMs = 400;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Numbers on screen in the user's locale, with six significant digits as
// the report's table shows them; p-values with four.
QString OnScreen(double value, int digits = 6) {
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
  return QLocale().toString(value, 'g', digits);
}
QString OnScreen(const std::optional<double>& value, int digits = 6) {
  return value ? OnScreen(*value, digits) : QStringLiteral("—");
}

QStandardItem* Cell(const QString& text, bool number = true) {
  auto* item = new QStandardItem(text);
  item->setEditable(false);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

QTableView* MakeTable(QWidget* parent) {
  auto* table = new QTableView(parent);
  table->setModel(new QStandardItemModel(table));
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

QStandardItemModel& ModelOf(QTableView* table) { return *static_cast<QStandardItemModel*>(table->model()); }

void Fill(QTableView* table, const QStringList& headers, const std::vector<QList<QStandardItem*>>& rows) {
  QStandardItemModel& model = ModelOf(table);
  model.clear();
  model.setHorizontalHeaderLabels(headers);
  for (const QList<QStandardItem*>& row : rows) model.appendRow(row);
  table->resizeColumnsToContents();
}

// Why a test or value is absent, for the window.
QString MissingText(Statistics::Missing missing) {
  switch (missing) {
    case Statistics::Missing::NeedsObservations: return ResultsWindow::tr("観測値が必要です（要約データ）");
    case Statistics::Missing::TooFewObservations: return ResultsWindow::tr("各群に 2 個以上の観測値が必要です");
    case Statistics::Missing::NoSpreadWithin: return ResultsWindow::tr("群内にばらつきがないため計算できません");
    default: return {};
  }
}

QString TestLine(const QString& name, const Statistics::Maybe<Statistics::FTest>& test) {
  if (!test.value) return name + QStringLiteral(": ") + MissingText(test.missing);
  const Statistics::FTest& f = *test.value;
  return name + ResultsWindow::tr(": F = %1 (自由度 %2, %3), p = %4")
                    .arg(OnScreen(f.f, 5), OnScreen(f.df1, 5), OnScreen(f.df2, 5), OnScreen(f.p, 4));
}

}  // namespace

PlotView::PlotView(QWidget* parent) : QWidget(parent), renderer_(std::make_unique<QSvgRenderer>()) {
  renderer_->setAspectRatioMode(Qt::KeepAspectRatio);
  setMinimumSize(320, 160);
}

PlotView::~PlotView() = default;

void PlotView::SetSvg(const std::string& svg) {
  renderer_->load(QByteArray::fromStdString(svg));
  update();
}

bool PlotView::Empty() const { return !renderer_->isValid(); }

void PlotView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!renderer_->isValid()) return;
  // The whole picture at the largest size that keeps its proportions.
  const QSizeF picture = renderer_->viewBoxF().size();
  const double scale = std::min(width() / picture.width(), height() / picture.height());
  const QSizeF size = picture * scale;
  renderer_->render(&painter, QRectF(QPointF((width() - size.width()) / 2, 0), size));
}

ResultsWindow::ResultsWindow(const QString& tabName, Snapshot snapshot, Runtime::Modal& modal, QWidget* parent)
    : QWidget(parent, Qt::Window), snapshot_(std::move(snapshot)), modal_(modal) {
  // "Results of the analysis"
  setWindowTitle(tr("分析結果 — ") + tabName);
  resize(1180, 760);

  Method = new QComboBox(this);
  Method->addItems({QStringLiteral("Tukey–Kramer"), QStringLiteral("Games–Howell"), QStringLiteral("Dunnett")});
  Control = new QComboBox(this);
  Alternative = new QComboBox(this);
  // two-sided, greater than the control, less than the control
  Alternative->addItems({tr("両側"), tr("対照より大きい"), tr("対照より小さい")});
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
  options->addWidget(Level);
  options->addSpacing(16);
  options->addWidget(Status, 1);

  Groups = MakeTable(this);
  Anova = new QTableWidget(3, 5, this);
  Anova->setHorizontalHeaderLabels(
      {tr("自由度"), tr("平方和"), tr("平均平方"), tr("F 値"),
       tr("p 値")});
  Anova->setVerticalHeaderLabels({tr("群間"), tr("群内"), tr("全体")});
  Anova->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tests = new QLabel(this);
  Tests->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Pairs = MakeTable(this);
  Plot = new PlotView(this);

  auto* left = new QSplitter(Qt::Vertical, this);
  auto* anova = new QWidget(left);
  auto* anovaLayout = new QVBoxLayout(anova);
  anovaLayout->setContentsMargins(0, 0, 0, 0);
  anovaLayout->addWidget(Anova);
  anovaLayout->addWidget(Tests);
  left->addWidget(Groups);
  left->addWidget(anova);
  left->addWidget(Pairs);
  left->setStretchFactor(2, 1);
  auto* sides = new QSplitter(Qt::Horizontal, this);
  sides->addWidget(left);
  sides->addWidget(Plot);
  sides->setStretchFactor(0, 3);
  sides->setStretchFactor(1, 2);
  // The tables get what their columns need; the plot keeps its proportions
  // in what is left.
  sides->setSizes({760, 420});
  SaveCsvButton = new QPushButton(tr("CSV で保存…"), this);
  SaveJsonButton = new QPushButton(tr("JSON で保存…"), this);
  SavePlotButton = new QPushButton(tr("図を保存…"), this);
  SaveReportButton = new QPushButton(tr("報告書を保存…"), this);
  auto* saves = new QHBoxLayout;
  saves->addStretch(1);
  for (QPushButton* button : {SaveCsvButton, SaveJsonButton, SavePlotButton, SaveReportButton}) {
    saves->addWidget(button);
    button->setEnabled(false);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(options);
  layout->addWidget(sides, 1);
  layout->addLayout(saves);

  // "Save the comparisons as CSV / JSON", "Save the plot", "Save the report"
  connect(SaveCsvButton, &QPushButton::clicked, this, [this] {
    Save(tr("比較を CSV で保存"), QStringLiteral("CSV files (*.csv)|*.CSV"), [this](const std::string& path) {
      Runtime::TextWriter file(path);
      file.Write(Tukey::ComparisonsCsv(shown_->results->comparisons, shown_->labels));
      file.Commit();
    });
  });
  connect(SaveJsonButton, &QPushButton::clicked, this, [this] {
    Save(tr("比較を JSON で保存"), QStringLiteral("JSON files (*.json)|*.JSON"),
         [this](const std::string& path) {
           const Results& results = *shown_->results;
           Runtime::TextWriter file(path);
           file.Write(Tukey::ComparisonsJson(results.comparisons, shown_->labels, results.letters, results.oneWay));
           file.Commit();
         });
  });
  connect(SavePlotButton, &QPushButton::clicked, this, [this] {
    Save(tr("図を保存"), QStringLiteral("SVG files (*.svg)|*.SVG|PNG files (*.png)|*.PNG"),
         [this](const std::string& path) { Plot::WriteIntervalPlot(path, shown_->results->comparisons, shown_->labels); });
  });
  connect(SaveReportButton, &QPushButton::clicked, this, [this] {
    Save(tr("報告書を保存"), {}, [this](const std::string& path) {
      Runtime::TextWriter file(path);
      shown_->analysis.report(file);
    });
  });

  for (QTableView* table : {Groups, Pairs}) {
    auto* copy = new QAction(table);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this, table] { CopySelection(table); });
    table->addAction(copy);
  }
  const auto changed = [this] {
    const bool dunnett = Method->currentIndex() == 2;
    Control->setEnabled(dunnett);
    Alternative->setEnabled(dunnett);
    Recompute();
  };
  connect(Method, qOverload<int>(&QComboBox::activated), this, changed);
  connect(Control, qOverload<int>(&QComboBox::activated), this, changed);
  connect(Alternative, qOverload<int>(&QComboBox::activated), this, changed);
  Control->setEnabled(false);
  Alternative->setEnabled(false);
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, &ResultsWindow::Recompute);
  connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, [this] {
    const Outcome outcome = watcher_.result();
    if (again_) {
      again_ = false;
      Start();
      return;
    }
    Show(outcome);
  });
  Pairs->setFocus();
  Recompute();
}

ResultsWindow::~ResultsWindow() { watcher_.waitForFinished(); }

ResultsChoice ResultsWindow::Choice() const {
  ResultsChoice choice;
  choice.method = Method->currentIndex() == 1   ? Statistics::Method::GamesHowell
                  : Method->currentIndex() == 2 ? Statistics::Method::Dunnett
                                                : Statistics::Method::TukeyKramer;
  choice.control = std::max(0, Control->currentIndex()) + 1;
  choice.alternative = Alternative->currentIndex() == 1   ? Statistics::Alternative::Greater
                       : Alternative->currentIndex() == 2 ? Statistics::Alternative::Less
                                                          : Statistics::Alternative::TwoSided;
  return choice;
}

bool ResultsWindow::Busy() const { return watcher_.isRunning() || pause_.isActive(); }

void ResultsWindow::DataChanged() {
  // "The data have changed: recomputing…"
  Status->setText(tr("データが変わりました。再計算します…"));
  pause_.start();
}

void ResultsWindow::Recompute() {
  pause_.stop();
  // What is shown stays until the new result replaces it, marked as outdated.
  Status->setText(tr("計算中…（表示は前の結果です）"));
  if (watcher_.isRunning()) {
    again_ = true;
    return;
  }
  Start();
}

void ResultsWindow::Start() {
  Status->setText(shown_ && shown_->results ? tr("計算中…（表示は前の結果です）")
                                            : tr("計算中…"));
  const TabAnalysis analysis = snapshot_();
  const ResultsChoice choice = Choice();
  watcher_.setFuture(QtConcurrent::run([analysis, choice] {
    Outcome outcome;
    outcome.analysis = analysis;
    try {
      outcome.results = analysis.results(choice);
      outcome.labels = Tukey::Utf8Labels(outcome.results->comparisons.groups);
    } catch (const Runtime::Error& e) {
      outcome.results.reset();
      outcome.message = e.what();
    } catch (const Runtime::SilentAbort&) {
      outcome.results.reset();
      // "The analysis was stopped."
      outcome.message = tr("分析を中止しました").toStdString();
    }
    return outcome;
  }));
}

void ResultsWindow::Clear() {
  ModelOf(Groups).clear();
  ModelOf(Pairs).clear();
  Anova->clearContents();
  Tests->clear();
  Plot->SetSvg({});
  Level->clear();
}

void ResultsWindow::Show(const Outcome& outcome) {
  shown_ = outcome;
  for (QPushButton* button : {SaveCsvButton, SaveJsonButton, SavePlotButton, SaveReportButton}) {
    button->setEnabled(outcome.results.has_value());
  }
  if (!outcome.results) {
    Clear();
    Status->setText(Runtime::TranslatedMessage(outcome.message));
  } else {
    Status->clear();
    ShowResults(*outcome.results, outcome.labels);
  }
  emit Shown();
}

void ResultsWindow::ShowResults(const Results& results, const std::vector<std::string>& labels) {
  const Statistics::AnalysisResult& r = results.comparisons;
  const Statistics::OneWayAnalysis& oneWay = results.oneWay;
  // "Level 5 %"
  Level->setText(tr("有意水準 %1 %").arg(OnScreen(100 * static_cast<double>(r.alpha))));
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

  const bool letters = !r.control;
  QStringList groupHeaders = {tr("群"), QStringLiteral("n"), tr("平均"),
                              tr("標準偏差"), tr("標準誤差"),
                              tr("平均の%1 % 区間 下限").arg(OnScreen(100 * (1 - static_cast<double>(r.alpha)))),
                              tr("上限")};
  if (letters) groupHeaders << tr("文字");
  std::vector<QList<QStandardItem*>> rows;
  for (std::int32_t g = 1; g <= r.groups.Count(); ++g) {
    const Statistics::Descriptive& d = oneWay.groups[g - 1];
    QList<QStandardItem*> row = {Cell(Utf8(labels[g - 1]), false), Cell(QLocale().toString(d.n)),
                                 Cell(OnScreen(d.mean)),  Cell(OnScreen(d.sd)),
                                 Cell(OnScreen(d.se)),    Cell(OnScreen(d.ciLower)),
                                 Cell(OnScreen(d.ciUpper))};
    if (letters) row << Cell(Utf8(results.letters[g - 1]), false);
    rows.push_back(row);
  }
  Fill(Groups, groupHeaders, rows);

  const Statistics::AnovaTable& t = oneWay.anova;
  const auto set = [&](int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Anova->setItem(row, column, item);
  };
  Anova->clearContents();
  set(0, 0, QLocale().toString(t.dfBetween));
  set(0, 1, OnScreen(t.ssBetween));
  set(0, 2, OnScreen(t.msBetween));
  set(0, 3, t.f.value ? OnScreen(t.f.value->f, 5) : QStringLiteral("—"));
  set(0, 4, t.f.value ? OnScreen(t.f.value->p, 4) : QStringLiteral("—"));
  set(1, 0, QLocale().toString(t.dfWithin));
  set(1, 1, OnScreen(t.ssWithin));
  set(1, 2, OnScreen(t.msWithin));
  set(2, 0, QLocale().toString(t.dfTotal));
  set(2, 1, OnScreen(t.ssTotal));
  Anova->resizeColumnsToContents();
  Anova->resizeRowsToContents();
  Anova->setFixedHeight(Anova->horizontalHeader()->height() + Anova->verticalHeader()->length() +
                        2 * Anova->frameWidth());
  QStringList lines;
  lines << QStringLiteral("η² = %1   ω² = %2").arg(OnScreen(t.etaSquared, 4), OnScreen(t.omegaSquared, 4));
  if (!t.f.value) lines << QStringLiteral("F: ") + MissingText(t.f.missing);
  lines << TestLine(tr("Welch の検定"), oneWay.welch)
        << TestLine(tr("Levene の検定（平均）"), oneWay.levene)
        << TestLine(tr("Brown–Forsythe の検定（中央値）"), oneWay.brownForsythe);
  Tests->setText(lines.join(QLatin1Char('\n')));

  const bool ownDf = !r.pooled;
  QStringList pairHeaders = {tr("比較"), tr("差"), tr("下限"),
                             tr("上限"), tr("統計量")};
  if (ownDf) pairHeaders << tr("自由度");
  pairHeaders << tr("調整済み p 値") << tr("判定");
  rows.clear();
  for (const Statistics::PairComparison& p : r.pairs) {
    QList<QStandardItem*> row = {Cell(Utf8(labels[p.i - 1] + " − " + labels[p.j - 1]), false),
                                 Cell(OnScreen(static_cast<double>(p.difference))),
                                 Cell(OnScreen(static_cast<double>(p.lower))),
                                 Cell(OnScreen(static_cast<double>(p.upper))), Cell(OnScreen(p.statistic))};
    if (ownDf) row << Cell(OnScreen(p.df, 4));
    // "significant", "not significant"
    row << Cell(OnScreen(p.adjustedP, 4)) << Cell(p.significant ? tr("有意") : tr("有意でない"), false);
    rows.push_back(row);
  }
  Fill(Pairs, pairHeaders, rows);
  Plot->SetSvg(Plot::IntervalPlotSvg(r, labels));
}

void ResultsWindow::Save(const QString& title, const QString& filter,
                         const std::function<void(const std::string&)>& write) {
  if (!shown_ || !shown_->results) return;
  // "Results of the analysis": the error box's title.
  Runtime::RunHandler(modal_, tr("分析結果"), [&] {
    const std::optional<QString> path = modal_.RunFileDialog(Runtime::Modal::FileDialog::Save, title, filter, saveName_);
    if (!path) return;
    saveName_ = *path;
    write(QFile::encodeName(*path).toStdString());
  });
}

void ResultsWindow::CopySelection(QTableView* table) {
  if (!shown_ || !shown_->results) return;
  std::vector<std::size_t> rows;
  for (const QModelIndex& index : table->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  if (rows.empty()) return;
  const Results& results = *shown_->results;
  const std::string text =
      table == Pairs ? Tukey::ComparisonsCsv(results.comparisons, shown_->labels, '\t', &rows)
                     : Tukey::GroupsCsv(results.comparisons, shown_->labels, results.letters, results.oneWay, '\t', &rows);
  QGuiApplication::clipboard()->setText(Utf8(text));
}

}  // namespace UPairlo

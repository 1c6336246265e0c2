/*
 * Shows either the pairs or the groups of an analysis as a sortable table, as chosen at
 * construction. SetResults rebuilds the labels, the columns and the row count together; data then
 * finds the result row behind a shown row with DataRow and has Text format it. SortKeys supplies
 * the numbers for sorting. columns_ is filled only when results_ is set, so a column in range
 * means that results_ may be dereferenced.
 */
#include "ColumnsModel.h"

#include <QCoreApplication>
#include <QLocale>

#include "OnScreen.h"

namespace UPairlo {
namespace {

// These kinds keep the view's default alignment; data aligns the others to the right.
bool Textual(Schema::Kind kind) {
  return kind == Schema::Kind::Text || kind == Schema::Kind::Pair || kind == Schema::Kind::Decision ||
         kind == Schema::Kind::Letters || kind == Schema::Kind::Reason;
}

// A number the data do not give is left blank; one the method leaves
// undefined is a dash.
QString Number(const Schema::Value& value, int digits) {
  return value.number ? OnScreen(*value.number, digits) : QString();
}

}  // namespace

ColumnsModel::ColumnsModel(Formats::Table table, QObject* parent) : SortedTableModel(parent), table_(table) {}

void ColumnsModel::SetResults(std::shared_ptr<const Statistics::Analysis> results) {
  beginResetModel();
  results_ = std::move(results);
  labels_.clear();
  columns_.clear();
  std::size_t rows = 0;
  if (results_) {
    for (const std::string& label : results_->labels) labels_.push_back(QString::fromStdString(label));
    const Schema::Output window = Schema::Output::Window;
    const std::vector<const Schema::Column*> columns = table_ == Formats::Table::Pairs
                                                           ? Schema::PairColumnsOf(*results_, window)
                                                           : Schema::GroupColumns(*results_, window);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const bool bracketed = columns[c]->bracketedIn & Schema::In(window);
      // A bracketed column takes the next one as its upper end, and ++c keeps that one from
      // getting a column of its own: low, high, p become {low, high} and {p, none}. The braces
      // guarantee that columns[c] is read before c moves. A bracketed column therefore needs a
      // successor.
      columns_.push_back({columns[c], bracketed ? columns[++c] : nullptr});
    }
    rows = table_ == Formats::Table::Pairs ? Schema::PairRows(*results_) : Schema::GroupRows(*results_);
  }
  // Runs for null results too, with 0 rows, and inside the reset, so that views never see new
  // columns with old rows.
  ResetRows(rows);
  endResetModel();
}

int ColumnsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QString ColumnsModel::Text(const Shown& shown, std::size_t row) const {
  const Schema::Column& column = *shown.column;
  const Schema::Value value = column.value(*results_, row);
  if (shown.upper) {
    // The lower end decides whether there is an interval at all; both ends are shown with the
    // lower column's digits.
    if (!value.number) return {};
    return QStringLiteral("[%1, %2]")
        .arg(OnScreen(*value.number, column.screenDigits),
             Number(shown.upper->value(*results_, row), column.screenDigits));
  }
  switch (column.kind) {
    case Schema::Kind::Text:
    case Schema::Kind::Letters: return QString::fromStdString(value.text);
    // The window says why a test is absent in its own words, beside its tables.
    case Schema::Kind::Reason: return {};
    case Schema::Kind::Pair:
      return QString::fromStdString(value.text) + QStringLiteral(" − ") + QString::fromStdString(value.second);
    // "significant", "not significant"
    case Schema::Kind::Decision: return value.flag ? tr("有意") : tr("有意でない");
    case Schema::Kind::Count: return QLocale().toString(static_cast<qlonglong>(*value.number));
    case Schema::Kind::Number:
    case Schema::Kind::PValue:
    case Schema::Kind::IntervalEnd: return Number(value, column.screenDigits);
  }
  return {};
}

QVariant ColumnsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const Shown& shown = columns_[static_cast<std::size_t>(index.column())];
  // An interval in brackets is text, though its column is of a numeric kind, and stays unaligned.
  if (role == Qt::TextAlignmentRole && !shown.upper && !Textual(shown.column->kind)) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  return Text(shown, DataRow(index.row()));
}

QVariant ColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(columns_.size())) {
    return SortedTableModel::headerData(section, orientation, role);
  }
  const Schema::Column& column = *columns_[static_cast<std::size_t>(section)].column;
  const bool ranks = results_->method->columns.effect == Statistics::Effects::RankBiserial;
  // The effect column may carry a second title for rank-based methods; columns without one keep
  // their usual title.
  const char* title = ranks && column.rankTitle ? column.rankTitle : column.title;
  QString text = QCoreApplication::translate(Schema::kColumnContext, title);
  if (text.contains(QStringLiteral("%1"))) {
    // The confidence level in percent: an alpha of 0.05 gives 95.
    text = text.arg(OnScreen(100 * (1 - static_cast<double>(results_->comparisons.alpha))));
  }
  return text;
}

// One key for each row in the order of the results, not in the order shown, since the rows go to
// value without DataRow. An interval sorts by its lower end, the only column looked at here.
std::vector<double> ColumnsModel::SortKeys(int column) const {
  const Schema::Column& sorted = *columns_[static_cast<std::size_t>(column)].column;
  const std::size_t rows = static_cast<std::size_t>(rowCount());
  if (sorted.kind == Schema::Kind::Text) return CollatedRanks(labels_);
  std::vector<double> ranks;
  if (sorted.kind == Schema::Kind::Pair) ranks = CollatedRanks(labels_);
  std::vector<QString> texts;
  std::vector<double> keys;
  keys.reserve(rows);
  for (std::size_t row = 0; row < rows; ++row) {
    const Schema::Value value = sorted.value(*results_, row);
    if (sorted.kind == Schema::Kind::Letters) {
      texts.push_back(QString::fromStdString(value.text));
    } else if (sorted.kind == Schema::Kind::Pair) {
      const Statistics::PairComparison& pair = results_->comparisons.pairs[row];
      // Orders by the first label, then the second; i and j count from 1. With 4 labels, ranks 2
      // and 1 give 2 × 4 + 1 = 9, which comes after ranks 1 and 3 with 7.
      keys.push_back(ranks[pair.i - 1] * static_cast<double>(labels_.size()) + ranks[pair.j - 1]);
    } else if (sorted.kind == Schema::Kind::Decision) {
      keys.push_back(value.flag ? 1 : 0);
    } else {
      keys.push_back(KeyOf(value.number));
    }
  }
  // Letters can be ranked only against each other, so their texts are gathered first and keys
  // stays empty.
  return sorted.kind == Schema::Kind::Letters ? CollatedRanks(texts) : keys;
}

}  // namespace UPairlo

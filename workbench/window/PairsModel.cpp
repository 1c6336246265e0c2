/*
 * Serves the pairwise comparisons of a shared analysis to a table view, making the text of a cell
 * only on request. SetResults lists in columns_ what the method can give, and the other methods
 * look up a column's meaning there, so a column number means nothing beyond the current results.
 * Sorting works on one number per pair from SortKeys, and data finds the pair of a shown row
 * through DataRow.
 */
#include "PairsModel.h"

#include "OnScreen.h"

namespace UPairlo {

void PairsModel::SetResults(std::shared_ptr<const Statistics::Analysis> results,
                            const std::vector<std::string>& labels) {
  // Columns, labels and row count change together inside the reset; a view must not ask for cells
  // while only some of them are new.
  beginResetModel();
  results_ = std::move(results);
  labels_.clear();
  for (const std::string& label : labels) labels_.push_back(QString::fromStdString(label));
  columns_.clear();
  if (results_) {
    // The order of these insertions is the order on screen. A method without intervals, degrees of
    // freedom or p-values leaves those columns out, so the later ones move left: with none of the
    // three, Statistic is column 2 and Decision column 3.
    columns_ = {Column::Comparison, Column::Difference};
    if (results_->method->columns.intervals) columns_.insert(columns_.end(), {Column::Lower, Column::Upper});
    columns_.push_back(Column::Statistic);
    if (results_->method->columns.df) columns_.push_back(Column::Df);
    if (results_->method->columns.pValues) columns_.push_back(Column::P);
    columns_.push_back(Column::Decision);
    columns_.insert(columns_.end(), {Column::Effect, Column::EffectInterval});
  }
  ResetRows(results_ ? results_->comparisons.pairs.size() : 0);
  endResetModel();
}

int PairsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant PairsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const Column column = columns_[static_cast<std::size_t>(index.column())];
  // An effect's interval is a text of two numbers in brackets, so it keeps the default alignment,
  // as the names and the decision do.
  const bool number = column != Column::Comparison && column != Column::Decision && column != Column::EffectInterval;
  if (role == Qt::TextAlignmentRole && number) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const Statistics::PairComparison& p = results_->comparisons.pairs[DataRow(index.row())];
  switch (column) {
    // The groups of a pair are numbered from 1 and the labels from 0: i = 1 and j = 3 take
    // labels_[0] and labels_[2].
    case Column::Comparison: return labels_[p.i - 1] + QStringLiteral(" − ") + labels_[p.j - 1];
    case Column::Difference: return OnScreen(static_cast<double>(p.difference));
    case Column::Lower: return OnScreen(static_cast<double>(p.lower));
    case Column::Upper: return OnScreen(static_cast<double>(p.upper));
    case Column::Statistic: return OnScreen(p.statistic);
    case Column::Df: return OnScreen(p.df, 4);
    case Column::P: return OnScreen(p.adjustedP, 4);
    // "significant", "not significant"
    case Column::Decision: return p.significant ? tr("有意") : tr("有意でない");
    // A pair without an effect leaves both effect cells blank, whereas a missing number inside an
    // effect would show as a dash.
    case Column::Effect: return p.effect ? OnScreen(p.effect->value, 4) : QString();
    case Column::EffectInterval:
      return p.effect ? QStringLiteral("[%1, %2]").arg(OnScreen(p.effect->lower, 4), OnScreen(p.effect->upper, 4))
                      : QString();
  }
  return {};
}

QVariant PairsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(columns_.size())) {
    return SortedTableModel::headerData(section, orientation, role);
  }
  switch (columns_[static_cast<std::size_t>(section)]) {
    case Column::Comparison: return tr("比較");
    case Column::Difference: return tr("差");
    case Column::Lower: return tr("下限");
    case Column::Upper: return tr("上限");
    case Column::Statistic: return tr("統計量");
    case Column::Df: return tr("自由度");
    case Column::P: return tr("調整済み p 値");
    case Column::Decision: return tr("判定");
    // "Hedges' g", "rank-biserial r", and the effect's 95 % interval, the
    // pair's own, not adjusted for the number of pairs as the decision is
    case Column::Effect:
      // The effect is a property of the method, not of a pair, so one header holds for the whole
      // column.
      return results_->method->columns.effect == Statistics::Effects::RankBiserial ? tr("順位双列相関 r")
                                                                                   : tr("Hedges の g");
    case Column::EffectInterval: return tr("95 % 区間（組ごと）");
  }
  return {};
}

std::vector<double> PairsModel::SortKeys(int column) const {
  const std::vector<Statistics::PairComparison>& pairs = results_->comparisons.pairs;
  const Column sorted = columns_[static_cast<std::size_t>(column)];
  // Collating the labels is needed for the comparison column alone; the other columns leave ranks
  // empty and never read it.
  const std::vector<double> ranks = sorted == Column::Comparison ? CollatedRanks(labels_) : std::vector<double>();
  const double groups = static_cast<double>(labels_.size());
  std::vector<double> keys;
  keys.reserve(pairs.size());
  for (const Statistics::PairComparison& p : pairs) {
    switch (sorted) {
      // Packs two ranks into one number, the first group's counting most. With 4 groups, ranks 2
      // and 3 give 2 * 4 + 3 = 11, and ranks 3 and 0 give 12, so the second rank decides only
      // between pairs with the same first group. This holds as long as the ranks of n groups lie
      // less than n apart.
      case Column::Comparison: keys.push_back(ranks[p.i - 1] * groups + ranks[p.j - 1]); break;
      case Column::Difference: keys.push_back(static_cast<double>(p.difference)); break;
      case Column::Lower: keys.push_back(static_cast<double>(p.lower)); break;
      case Column::Upper: keys.push_back(static_cast<double>(p.upper)); break;
      case Column::Statistic: keys.push_back(KeyOf(p.statistic)); break;
      case Column::Df: keys.push_back(KeyOf(p.df)); break;
      case Column::P: keys.push_back(KeyOf(p.adjustedP)); break;
      case Column::Decision: keys.push_back(p.significant ? 1 : 0); break;
      // An absent effect goes to KeyOf as an empty optional, so that the pair still gets a key:
      // the keys are matched to the pairs by position, and a skipped one would shift all that
      // follow.
      case Column::Effect: keys.push_back(KeyOf(p.effect ? std::optional(p.effect->value) : std::nullopt)); break;
      case Column::EffectInterval:
        keys.push_back(KeyOf(p.effect ? std::optional(p.effect->lower) : std::nullopt));
        break;
    }
  }
  return keys;
}

}  // namespace UPairlo

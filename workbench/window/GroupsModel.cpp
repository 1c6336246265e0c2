/*
 * Serves each group's statistics to a table view out of a shared analysis, formatting the numbers
 * only when they are asked for. SetResults chooses the columns that suit the method, and columns_
 * then decides what data, headerData and SortKeys make of a column number. Rows reach their group
 * through DataRow, so the order of the results themselves never changes.
 */
#include "GroupsModel.h"

#include <QLocale>

#include "OnScreen.h"

namespace UPairlo {

void GroupsModel::SetResults(std::shared_ptr<const Statistics::Analysis> results,
                             const std::vector<std::string>& labels) {
  // Everything up to endResetModel counts as one change. A view that asked in between could meet
  // new columns over old rows, so ResetRows has to come before the end too.
  beginResetModel();
  results_ = std::move(results);
  labels_.clear();
  letters_.clear();
  for (const std::string& label : labels) labels_.push_back(QString::fromStdString(label));
  // Without results the columns stay empty. The readers below touch results_ only for a column
  // that exists, which is why they have no null check of their own.
  columns_.clear();
  if (results_) {
    for (const std::string& letters : results_->letters) letters_.push_back(QString::fromStdString(letters));
    columns_ = {Column::Label, Column::Size, Column::Mean, Column::Sd, Column::Se, Column::CiLower, Column::CiUpper};
    if (results_->method->letters) columns_.push_back(Column::Letters);
  }
  ResetRows(labels_.size());
  endResetModel();
}

int GroupsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GroupsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const Column column = columns_[static_cast<std::size_t>(index.column())];
  const bool number = column != Column::Label && column != Column::Letters;
  if (role == Qt::TextAlignmentRole && number) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  // The view's row is a place in the sorted order; the group's index found here serves the
  // statistics, the labels and the letters alike.
  const std::size_t g = DataRow(index.row());
  const Statistics::Descriptive& d = results_->oneWay.groups[g];
  switch (column) {
    case Column::Label: return labels_[g];
    case Column::Size: return QLocale().toString(d.n);
    case Column::Mean: return OnScreen(d.mean);
    case Column::Sd: return OnScreen(d.sd);
    case Column::Se: return OnScreen(d.se);
    case Column::CiLower: return OnScreen(d.ciLower);
    case Column::CiUpper: return OnScreen(d.ciUpper);
    case Column::Letters: return letters_[g];
  }
  return {};
}

QVariant GroupsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(columns_.size())) {
    return SortedTableModel::headerData(section, orientation, role);
  }
  switch (columns_[static_cast<std::size_t>(section)]) {
    case Column::Label: return tr("群");
    case Column::Size: return QStringLiteral("n");
    case Column::Mean: return tr("平均");
    case Column::Sd: return tr("標準偏差");
    case Column::Se: return tr("標準誤差");
    case Column::CiLower:
      // An alpha of 0.05 gives 100 * (1 - 0.05), shown as 95: the six digits round away any binary
      // remainder.
      return tr("平均の%1 % 区間 下限").arg(OnScreen(100 * (1 - static_cast<double>(results_->comparisons.alpha))));
    case Column::CiUpper: return tr("上限");
    case Column::Letters: return tr("文字");
  }
  return {};
}

// One key per group, in the data's order and not the shown one. Text columns use ranks, since a
// key has to be a number.
std::vector<double> GroupsModel::SortKeys(int column) const {
  const Column sorted = columns_[static_cast<std::size_t>(column)];
  if (sorted == Column::Label) return CollatedRanks(labels_);
  if (sorted == Column::Letters) return CollatedRanks(letters_);
  std::vector<double> keys;
  for (const Statistics::Descriptive& d : results_->oneWay.groups) {
    switch (sorted) {
      case Column::Size: keys.push_back(d.n); break;
      case Column::Mean: keys.push_back(d.mean); break;
      case Column::Sd: keys.push_back(KeyOf(d.sd)); break;
      case Column::Se: keys.push_back(KeyOf(d.se)); break;
      case Column::CiLower: keys.push_back(KeyOf(d.ciLower)); break;
      case Column::CiUpper: keys.push_back(KeyOf(d.ciUpper)); break;
      // Sorted by their collated ranks above.
      case Column::Label:
      case Column::Letters: break;
    }
  }
  return keys;
}

}  // namespace UPairlo

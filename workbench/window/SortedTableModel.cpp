/*
 * Keeps a permutation from shown rows to data rows, so sorting rearranges indices and leaves the
 * data in place. ResetRows sets it to data order, sort replaces it, and DataRow reads it. Sort
 * keys are doubles indexed by data row; CollatedRanks and KeyOf turn texts and optional values
 * into such keys.
 */
#include "SortedTableModel.h"

#include <QCollator>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace UPairlo {
namespace {

// NaN comes before every number and ties with NaN; a plain < would break the ordering
// std::stable_sort requires.
bool Before(double a, double b) { return std::isnan(a) ? !std::isnan(b) : a < b; }

}  // namespace

int SortedTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

std::size_t SortedTableModel::DataRow(int row) const { return order_[static_cast<std::size_t>(row)]; }

// Drops any earlier sort and emits no model signal itself.
void SortedTableModel::ResetRows(std::size_t count) {
  order_.resize(count);
  std::iota(order_.begin(), order_.end(), std::size_t{0});
}

void SortedTableModel::sort(int column, Qt::SortOrder order) {
  std::vector<std::size_t> sorted(order_.size());
  // Starting from data order makes ties independent of the previous sort; an out-of-range column
  // restores data order.
  std::iota(sorted.begin(), sorted.end(), std::size_t{0});
  if (column >= 0 && column < columnCount()) {
    const std::vector<double> keys = SortKeys(column);
    if (order == Qt::AscendingOrder) {
      std::stable_sort(sorted.begin(), sorted.end(),
                       [&](std::size_t a, std::size_t b) { return Before(keys[a], keys[b]); });
    } else {
      // Swapped arguments, not a reversed result, keep ties in data order; NaN goes last.
      std::stable_sort(sorted.begin(), sorted.end(),
                       [&](std::size_t a, std::size_t b) { return Before(keys[b], keys[a]); });
    }
  }
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // The selection and the current cell stay on their data rows.
  std::vector<int> rowOf(sorted.size());
  // Inverts the permutation: sorted {2, 0, 1} gives rowOf {1, 2, 0}.
  for (std::size_t row = 0; row < sorted.size(); ++row) rowOf[sorted[row]] = static_cast<int>(row);
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  // DataRow must still read the old order here, so order_ is replaced only afterwards.
  for (const QModelIndex& kept : from) to << index(rowOf[DataRow(kept.row())], kept.column());
  changePersistentIndexList(from, to);
  order_ = std::move(sorted);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

double SortedTableModel::KeyOf(const std::optional<double>& value) {
  return value.value_or(std::numeric_limits<double>::quiet_NaN());
}

std::vector<double> SortedTableModel::CollatedRanks(const std::vector<QString>& texts) {
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const QCollator collator;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return collator.compare(texts[a], texts[b]) < 0; });
  std::vector<double> ranks(texts.size());
  double rank = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    // Equal texts share a rank: "b", "a", "b" gives 1, 0, 1.
    if (k > 0 && collator.compare(texts[order[k - 1]], texts[order[k]]) != 0) ++rank;
    ranks[order[k]] = rank;
  }
  return ranks;
}

}  // namespace UPairlo

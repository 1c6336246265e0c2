#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

// A table of the results window whose rows the reader orders by clicking a
// column's header. The order lives here, as a permutation of the data's
// rows sorted by each row's value in that column, rather than in a proxy
// that would compare formatted texts, or ask for a value at each of the
// ten million comparisons that half a million pairs take.
namespace UPairlo {

class SortedTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  // Orders the rows by their values in `column`. Rows of equal value keep
  // the data's order in either direction, so that a second click reverses
  // only what differs; column -1 brings back the data's order. A row that
  // lacks the value comes first in ascending order.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
  // The row of the data shown at `row` of the table.
  std::size_t DataRow(int row) const;

 protected:
  // Each data row's value in `column`, by which the rows sort; NaN where a
  // row lacks it.
  virtual std::vector<double> SortKeys(int column) const = 0;
  // Between beginResetModel and endResetModel: `count` rows, in the data's
  // order.
  void ResetRows(std::size_t count);
  // An optional value's key: NaN where the method gives none.
  static double KeyOf(const std::optional<double>& value);
  // Each text's place among `texts` as the user's language sorts them, for
  // sorting by labels and letters.
  static std::vector<double> CollatedRanks(const std::vector<QString>& texts);

 private:
  std::vector<std::size_t> order_;  // the data row shown at each row
};

}  // namespace UPairlo

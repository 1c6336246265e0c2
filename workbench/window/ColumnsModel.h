#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "Analysis.h"
#include "Formats.h"
#include "Schema.h"
#include "SortedTableModel.h"

// The groups' or the pairs' table of the results window over the analysis
// as computed, in the columns that the schema declares for the window: each
// cell is formatted when the view draws it, so that half a million pairs
// cost the result they already are and no text beside it.
namespace UPairlo {

class ColumnsModel : public SortedTableModel {
  Q_OBJECT

 public:
  ColumnsModel(Formats::Table table, QObject* parent);

  // The table of `results`, in the data's order; nothing for no results.
  void SetResults(std::shared_ptr<const Statistics::Analysis> results);

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 protected:
  // A label sorts by its collated place, a pair by its first group's label,
  // then its second's; an interval by its lower end.
  std::vector<double> SortKeys(int column) const override;

 private:
  // A column as the window shows it: one of the schema's, with the upper
  // end of its interval where the two make one cell.
  struct Shown {
    const Schema::Column* column;
    const Schema::Column* upper;
  };
  QString Text(const Shown& shown, std::size_t row) const;

  Formats::Table table_;
  std::shared_ptr<const Statistics::Analysis> results_;
  std::vector<QString> labels_;
  std::vector<Shown> columns_;
};

}  // namespace UPairlo

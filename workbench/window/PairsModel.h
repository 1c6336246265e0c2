#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "Analysis.h"
#include "SortedTableModel.h"

// The pairs table of the results window over the comparisons as computed:
// each cell is formatted when the view draws it, so that half a million
// pairs cost the result they already are and no text beside it.
namespace UPairlo {

class PairsModel : public SortedTableModel {
  Q_OBJECT

 public:
  using SortedTableModel::SortedTableModel;

  // The comparisons of `results`, with the groups' labels (UTF-8) in group
  // order, in the data's order; nothing for no results.
  void SetResults(std::shared_ptr<const Statistics::Analysis> results, const std::vector<std::string>& labels);

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 protected:
  // The comparison sorts by its first group's label, then its second's.
  std::vector<double> SortKeys(int column) const override;

 private:
  // A method with each pair's own degrees of freedom shows them before the
  // p-value.
  enum class Column { Comparison, Difference, Lower, Upper, Statistic, Df, P, Decision, Effect, EffectInterval };

  std::shared_ptr<const Statistics::Analysis> results_;
  std::vector<QString> labels_;
  std::vector<Column> columns_;
};

}  // namespace UPairlo

#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "Analysis.h"
#include "SortedTableModel.h"

// The groups table of the results window: each group's descriptive
// statistics and, for comparisons of all pairs, its letters, over the
// results as computed.
namespace UPairlo {

class GroupsModel : public SortedTableModel {
  Q_OBJECT

 public:
  using SortedTableModel::SortedTableModel;

  // The groups of `results`, with their labels (UTF-8), in group order;
  // nothing for no results.
  void SetResults(std::shared_ptr<const Statistics::Analysis> results, const std::vector<std::string>& labels);

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 protected:
  std::vector<double> SortKeys(int column) const override;

 private:
  enum class Column { Label, Size, Mean, Sd, Se, CiLower, CiUpper, Letters };

  std::shared_ptr<const Statistics::Analysis> results_;
  std::vector<QString> labels_, letters_;
  std::vector<Column> columns_;
};

}  // namespace UPairlo

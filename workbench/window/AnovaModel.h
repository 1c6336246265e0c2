#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "Analysis.h"
#include "Schema.h"

// The analysis of variance in the results window: a row for each source of
// variation (between and within the groups, and the total), in the columns
// that the schema declares for the window.
namespace UPairlo {

class AnovaModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The analysis of variance of `results`; nothing for no results.
  void SetResults(std::shared_ptr<const Statistics::Analysis> results);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::shared_ptr<const Statistics::Analysis> results_;
  std::vector<const Schema::Column*> columns_;
  std::vector<std::size_t> terms_;  // the sources' places among the one-way lines
};

}  // namespace UPairlo

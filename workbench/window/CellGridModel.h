#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include "CellGrid.h"

class QTableView;

// A CellGrid as a Qt table. Texts cross over between code page 932 in the
// grid and Unicode on screen. The fixed title row and column are shown as
// headings: they cannot be edited and never hold the current cell. They are
// also the model's header data, so that a view can show them in its own
// headers, which stay in place while the cells scroll.
namespace UPairlo {

class CellGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  CellGridModel(CellGrid& grid, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // A title that the window wrote into a grid, in the window's language: the
  // cell keeps the Japanese title, which the data files carry.
  static QString ShownTitle(const QString& title);

  bool IsFixed(int row, int col) const;
  CellGrid& Grid() { return grid_; }

  // Starts and ends a change that the core makes to the grid behind the
  // model's back (a grid operation or a file reader).
  void BeginChange() { beginResetModel(); }
  void EndChange() { endResetModel(); }

 private:
  CellGrid& grid_;
};

// Sets up a table view on a CellGridModel: the grid's look (24 pixels a row,
// columns 64 wide or as wide as their titles and labels, up to 200), the
// title row and column in the view's headers, where they stay while the
// cells scroll; typing starts editing the current cell, every typed
// character reaches the grid at once, the Tab key leaves the grid, and the
// current cell of the view and of the grid stay the same.
void ShowGrid(QTableView& view, CellGridModel& model);

// Puts the view's current cell where the grid's is (after a core change).
void ShowCurrentCell(QTableView& view, CellGridModel& model);

}  // namespace UPairlo

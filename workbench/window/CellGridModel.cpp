#include "CellGridModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QTableView>
#include <algorithm>

#include "Text.h"

namespace UPairlo {

namespace {

constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
// A column grows to fit its title and label up to this width; a longer
// label is elided.
constexpr int kMostColWidth = 200;
constexpr int kCellPadding = 12;

// The fixed rows and columns go to the view's headers; the rest keep the
// grid's order and indices.
void HideFixed(QTableView& view, const CellGridModel& model) {
  for (int row = 0; row < model.rowCount(); ++row) view.setRowHidden(row, model.IsFixed(row, model.columnCount()));
  for (int col = 0; col < model.columnCount(); ++col) view.setColumnHidden(col, model.IsFixed(model.rowCount(), col));
}

// Each column as wide as its title and the texts of the fixed rows and the
// first row below them (the labels), within limits.
void FitColumns(QTableView& view, CellGridModel& model) {
  const QFontMetrics metrics(view.font());
  const int labelRow = model.Grid().FixedRows();
  for (int col = model.Grid().FixedCols(); col < model.columnCount(); ++col) {
    int width = metrics.horizontalAdvance(model.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
    if (labelRow < model.rowCount()) {
      width = std::max(width, metrics.horizontalAdvance(model.index(labelRow, col).data().toString()));
    }
    view.setColumnWidth(col, std::clamp(width + kCellPadding, kDefaultColWidth, kMostColWidth));
  }
}

// Commits every keystroke of the in-place editor, so that a button pressed
// during an edit sees the text as typed.
class ImmediateDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      auto* self = const_cast<ImmediateDelegate*>(this);
      connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
    }
    return editor;
  }
};

}  // namespace

CellGridModel::CellGridModel(CellGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

int CellGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.RowCount(); }

int CellGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.ColCount(); }

bool CellGridModel::IsFixed(int row, int col) const { return row < grid_.FixedRows() || col < grid_.FixedCols(); }

QVariant CellGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    return Runtime::FromCp932(grid_.Cell(index.column(), index.row()));
  }
  if (role == Qt::BackgroundRole && IsFixed(index.row(), index.column())) {
    return QApplication::palette().button();
  }
  return {};
}

bool CellGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || IsFixed(index.row(), index.column())) {
    return false;
  }
  grid_.SetCell(index.column(), index.row(), Runtime::ToCp932(value.toString()));
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

QVariant CellGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  // The title row heads the columns, the title column the rows.
  if (orientation == Qt::Horizontal) return ShownTitle(Runtime::FromCp932(grid_.Cell(section, 0)));
  return ShownTitle(Runtime::FromCp932(grid_.Cell(0, section)));
}

QString CellGridModel::ShownTitle(const QString& title) {
  // The titles that the window writes into the grids; any other text in a
  // title cell came from elsewhere and is shown as it stands.
  static const QRegularExpression group(QStringLiteral("^条件 (\\d+)$"));
  static const QRegularExpression observation(QStringLiteral("^ (\\d+)番目$"));
  if (const QRegularExpressionMatch match = group.match(title); match.hasMatch()) {
    return tr("条件 %1").arg(match.captured(1));
  }
  if (const QRegularExpressionMatch match = observation.match(title); match.hasMatch()) {
    return tr(" %1番目").arg(match.captured(1));
  }
  if (title == QStringLiteral("ラベル")) return tr("ラベル");
  if (title == QStringLiteral("平均値")) return tr("平均値");
  if (title == QStringLiteral("データ数")) return tr("データ数");
  // "standard deviation"
  if (title == QStringLiteral("標準偏差")) return tr("標準偏差");
  return title;
}

Qt::ItemFlags CellGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (IsFixed(index.row(), index.column())) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void ShowCurrentCell(QTableView& view, CellGridModel& model) {
  const CellGrid& grid = model.Grid();
  view.setCurrentIndex(model.index(grid.Row(), grid.Col()));
}

void ShowGrid(QTableView& view, CellGridModel& model) {
  view.setModel(&model);
  view.setItemDelegate(new ImmediateDelegate(&view));
  view.horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
  view.horizontalHeader()->setSectionsClickable(false);
  view.verticalHeader()->setSectionsClickable(false);
  view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view.horizontalHeader()->setMinimumSectionSize(kDefaultColWidth);
  view.verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
  view.verticalHeader()->setMinimumSectionSize(kDefaultRowHeight);
  view.setSelectionMode(QAbstractItemView::SingleSelection);
  view.setSelectionBehavior(QAbstractItemView::SelectItems);
  view.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                       QAbstractItemView::EditKeyPressed);
  view.setTabKeyNavigation(false);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  // The grid's current cell follows the view's; a fixed cell sends the view
  // back to where it was.
  QObject::connect(view.selectionModel(), &QItemSelectionModel::currentChanged, &view,
                   [&view, &model](const QModelIndex& current, const QModelIndex&) {
                     if (!current.isValid()) return;
                     if (model.IsFixed(current.row(), current.column())) {
                       ShowCurrentCell(view, model);
                       return;
                     }
                     model.Grid().SetCurrent(current.column(), current.row());
                   });
  QObject::connect(&model, &QAbstractItemModel::modelReset, &view, [&view, &model] {
    HideFixed(view, model);
    FitColumns(view, model);
    ShowCurrentCell(view, model);
  });
  QObject::connect(&model, &QAbstractItemModel::dataChanged, &view,
                   [&view, &model](const QModelIndex& from, const QModelIndex& to) {
                     if (from.row() <= model.Grid().FixedRows() && to.row() >= model.Grid().FixedRows()) {
                       FitColumns(view, model);
                     }
                   });
  HideFixed(view, model);
  FitColumns(view, model);
  ShowCurrentCell(view, model);
}

}  // namespace UPairlo

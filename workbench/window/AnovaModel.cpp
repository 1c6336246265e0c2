/*
 * Fills a table by looking up schema columns and terms instead of storing cell texts. SetResults
 * chooses the columns and the terms to show, and the other methods turn a view's row and column
 * into places in those two lists. With no results both lists are empty, so no valid index exists
 * and data never reaches the null pointer.
 */
#include "AnovaModel.h"

#include <QCoreApplication>
#include <QLocale>

#include "OnScreen.h"

namespace UPairlo {

void AnovaModel::SetResults(std::shared_ptr<const Statistics::Analysis> results) {
  beginResetModel();
  results_ = std::move(results);
  columns_.clear();
  terms_.clear();
  if (results_) {
    columns_ = Schema::OneWayColumns(*results_, Schema::Output::Window);
    const std::vector<Schema::Term>& terms = Schema::OneWayTerms();
    for (std::size_t term = 0; term < terms.size(); ++term) {
      // Keeps the place among the schema's terms, not the row number: column.value and the row
      // titles need it, and terms of other kinds are left out in between.
      if (terms[term].kind == Schema::TermKind::Source) terms_.push_back(term);
    }
  }
  endResetModel();
}

int AnovaModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(terms_.size());
}

int AnovaModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant AnovaModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const Schema::Column& column = *columns_[static_cast<std::size_t>(index.column())];
  const Schema::Value value = column.value(*results_, terms_[static_cast<std::size_t>(index.row())]);
  // A value that does not apply to the source is left blank.
  if (!value.number) return QString();
  // Counts are shown as whole numbers in the locale's format, without the column's digits.
  if (column.kind == Schema::Kind::Count) return QLocale().toString(static_cast<qlonglong>(*value.number));
  return OnScreen(*value.number, column.screenDigits);
}

QVariant AnovaModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || section < 0) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal && section < columnCount()) {
    // Translated at each request, so a new translator takes effect once the view asks again.
    return QCoreApplication::translate(Schema::kColumnContext, columns_[static_cast<std::size_t>(section)]->title);
  }
  if (orientation == Qt::Vertical && section < rowCount()) {
    const Schema::Term& term = Schema::OneWayTerms()[terms_[static_cast<std::size_t>(section)]];
    return QCoreApplication::translate(Schema::kColumnContext, term.title);
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace UPairlo

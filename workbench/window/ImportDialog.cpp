/*
 * Lets the user settle how a sheet is to be read, and tries each choice on the sheet before it can
 * be accepted. proposal_ is the dialog's own copy and holds the sheet now chosen; picking another
 * sheet rereads it and runs ShowSheet, which refills the preview and the column boxes. Every
 * change of layout or column ends in UpdateStatus, which arranges the data as Choice describes and
 * enables the OK button only if that succeeds. RunImportDialog returns the same Choice once the
 * dialog is accepted.
 */
#include "ImportDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "Errors.h"
#include "Translation.h"

namespace UPairlo {
namespace {

// Rows enough to see what the columns hold.
constexpr int kPreviewRows = 12;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

QString CellText(const Tables::Cell& cell) {
  // A number without text of its own is written as the shortest digits that read back as the same
  // value, so 0.1 stays 0.1 in any locale. to_chars adds no terminating zero, hence the length
  // taken from its end pointer.
  if (cell.kind == Tables::CellKind::Number && cell.text.empty()) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, cell.number).ptr;
    return QString::fromLatin1(buffer, static_cast<int>(end - buffer));
  }
  return Utf8(cell.text).trimmed();
}

// Stored as the data of the LayoutBox items and read back from there, so the code does not depend
// on the items' order except where ShowSheet selects by index.
enum LayoutItem { LongItem, WideItem, SummaryItem };

}  // namespace

ImportDialog::ImportDialog(const ImportProposal& proposal, QWidget* parent) : QDialog(parent), proposal_(proposal) {
  setWindowTitle(tr("データの読み込み: %1").arg(proposal.fileName));
  SheetBox = new QComboBox(this);
  for (const std::string& name : proposal.file.sheetNames) {
    SheetBox->addItem(name.empty() ? QString::fromLatin1(Tables::FileKindName(proposal.file.kind)) : Utf8(name));
  }
  SheetBox->setEnabled(proposal.file.sheetNames.size() > 1);
  // Selected before the signal is connected below, so that opening the dialog does not read the
  // file again.
  SheetBox->setCurrentText(Utf8(proposal.file.sheet.name));
  LayoutBox = new QComboBox(this);
  LayoutBox->addItem(tr("縦長 (群の列と値の列)"), LongItem);
  LayoutBox->addItem(tr("横長 (群ごとに 1 列)"), WideItem);
  LayoutBox->addItem(tr("要約 (群、データ数、平均、標準偏差)"), SummaryItem);
  GroupBox = new QComboBox(this);
  ValueBox = new QComboBox(this);
  Preview = new QTableWidget(this);
  Preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Preview->setMinimumSize(560, 260);
  Status = new QLabel(this);
  Status->setWordWrap(true);

  auto* form = new QFormLayout;
  form->addRow(tr("シート"), SheetBox);
  form->addRow(tr("形式"), LayoutBox);
  form->addRow(tr("群の列"), GroupBox);
  form->addRow(tr("値の列"), ValueBox);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(tr("読み込む"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(Preview);
  layout->addWidget(Status);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(SheetBox, &QComboBox::currentTextChanged, this, [this] {
    try {
      // The assignment happens only after the reread has returned: if it throws, the sheet read
      // before stays in proposal_ and in the preview, and the status line tells the reason.
      proposal_.file = proposal_.reread(SheetBox->currentText().toStdString());
      try {
        proposal_.detected = Tables::DetectLayout(proposal_.file.sheet);
      } catch (const Tables::Error&) {
        // A sheet whose layout cannot be detected is no failure. The old sheet's suggestion must
        // go, though, or ShowSheet would apply its column numbers to the new one.
        proposal_.detected.reset();
      }
    } catch (const Runtime::Error& e) {
      Status->setText(Runtime::TranslatedMessage(e.Told()));
      return;
    } catch (const std::exception& e) {
      Status->setText(Utf8(e.what()));
      return;
    }
    ShowSheet();
  });
  connect(LayoutBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { LayoutChanged(); });
  connect(GroupBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { UpdateStatus(); });
  connect(ValueBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { UpdateStatus(); });
  ShowSheet();
}

void ImportDialog::ShowSheet() {
  const Tables::Sheet& sheet = proposal_.file.sheet;
  const int columns = static_cast<int>(sheet.columns.size());
  const int rows = std::min<int>(kPreviewRows, static_cast<int>(sheet.rowNumbers.size()));
  Preview->clear();
  Preview->setColumnCount(columns);
  Preview->setRowCount(rows);
  QStringList headers;
  QStringList rowNumbers;
  for (const Tables::Column& column : sheet.columns) headers << Utf8(column.name);
  for (int r = 0; r < rows; ++r) rowNumbers << QString::number(sheet.rowNumbers[static_cast<std::size_t>(r)]);
  Preview->setHorizontalHeaderLabels(headers);
  Preview->setVerticalHeaderLabels(rowNumbers);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      const Tables::Cell& cell = sheet.columns[static_cast<std::size_t>(c)].cells[static_cast<std::size_t>(r)];
      Preview->setItem(r, c, new QTableWidgetItem(CellText(cell)));
    }
  }
  // Clearing and filling the boxes changes their current index, and each change would run
  // UpdateStatus on half-filled boxes. The blocks last until the function returns, so the
  // selections further down are silent too.
  const QSignalBlocker blockGroups(GroupBox);
  const QSignalBlocker blockValues(ValueBox);
  GroupBox->clear();
  ValueBox->clear();
  for (int c = 0; c < columns; ++c) {
    GroupBox->addItem(QStringLiteral("%1: %2").arg(c + 1).arg(headers[c]), c);
    ValueBox->addItem(QStringLiteral("%1: %2").arg(c + 1).arg(headers[c]), c);
  }
  // The cells' own suggestion, else the first column that could hold the
  // groups and the first other one that could hold the values.
  const Tables::ColumnCandidates candidates = Tables::CandidateColumns(sheet);
  int group = candidates.groups.empty() ? 0 : candidates.groups.front();
  int value = 0;
  // The first value candidate that is not the group column wins: with groups {0} and values {0,
  // 2}, the group is 0 and the value 2. With no such candidate the value stays at column 0.
  for (const int c : candidates.values) {
    if (c != group) {
      value = c;
      break;
    }
  }
  int item = LongItem;
  if (proposal_.detected) {
    item = proposal_.detected->kind == Tables::LayoutKind::Wide      ? WideItem
           : proposal_.detected->kind == Tables::LayoutKind::Summary ? SummaryItem
                                                                     : LongItem;
    // Only a long layout names these two columns. For the others the candidates stay selected,
    // ready if the user switches to long.
    if (proposal_.detected->kind == Tables::LayoutKind::Long) {
      group = proposal_.detected->group;
      value = proposal_.detected->value;
    }
  }
  // The items were added in column order, so a column's number is also its index in the box.
  GroupBox->setCurrentIndex(group);
  ValueBox->setCurrentIndex(value);
  LayoutBox->setCurrentIndex(item);
  // Called directly because setCurrentIndex sends no signal when the index stays the same, as when
  // two sheets in a row are long.
  LayoutChanged();
}

void ImportDialog::LayoutChanged() {
  const bool long_ = LayoutBox->currentData().toInt() == LongItem;
  GroupBox->setEnabled(long_);
  ValueBox->setEnabled(long_);
  UpdateStatus();
}

// What the choice will read, or why it reads nothing.
void ImportDialog::UpdateStatus() {
  // A trial of the import: the whole sheet is arranged, not just the previewed rows, and the
  // result is used for its counts alone. Any exception means that the choice cannot be read.
  const ImportChoice choice = Choice();
  QPushButton* ok = findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  try {
    if (choice.layout.kind == Tables::LayoutKind::Summary) {
      const std::size_t groups = Tables::ArrangeSummaries(proposal_.file.sheet, choice.layout).size();
      Status->setText(tr("%1 群の要約").arg(groups));
    } else {
      const Tables::GroupedData data = Tables::ArrangeGroups(proposal_.file.sheet, choice.layout);
      std::int64_t values = 0, missing = 0;
      for (const Tables::Group& group : data.groups) {
        values += static_cast<std::int64_t>(group.values.size());
        missing += group.missing;
      }
      Status->setText(tr("%1 群、観測値 %2、欠測値 %3").arg(data.groups.size()).arg(values).arg(missing));
    }
    ok->setEnabled(true);
  } catch (const std::exception&) {
    Status->setText(tr("この選び方では読み込めません: 群の列と値の列を選び直してください"));
    ok->setEnabled(false);
  }
}

ImportChoice ImportDialog::Choice() const {
  ImportChoice choice;
  choice.sheet = proposal_.file.sheet.name;
  switch (LayoutBox->currentData().toInt()) {
    case WideItem: choice.layout = Tables::WideLayout(proposal_.file.sheet); break;
    case SummaryItem:
      if (std::optional<Tables::Layout> summary = Tables::SummaryLayout(proposal_.file.sheet)) {
        choice.layout = *summary;
      } else {
        // Without a summary layout the kind is still set, so that UpdateStatus tries the sheet as
        // a summary and not as groups of values.
        choice.layout.kind = Tables::LayoutKind::Summary;
      }
      break;
    // An empty box has no current data, which toInt turns into 0; a sheet without columns
    // therefore asks for column 0.
    default:
      choice.layout.kind = Tables::LayoutKind::Long;
      choice.layout.group = GroupBox->currentData().toInt();
      choice.layout.value = ValueBox->currentData().toInt();
  }
  return choice;
}

std::optional<ImportChoice> RunImportDialog(const ImportProposal& proposal, QWidget* parent) {
  ImportDialog dialog(proposal, parent);
  // exec returns with the dialog hidden but not destroyed, so its boxes can still be read
  // afterwards.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

}  // namespace UPairlo

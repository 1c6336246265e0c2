#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <string>

#include "Layout.h"
#include "TableFile.h"

// The import of a data file whose layout the cells leave open: the first
// rows of the sheet, the sheets of a workbook, the layout (long, wide,
// summary) and, for a long sheet, its column of groups and its column of
// values, with what the cells suggest preselected.
namespace UPairlo {

struct ImportChoice {
  std::string sheet;
  Tables::Layout layout;
};

// What the dialog starts from: the file, the sheet read, and the layout
// the cells gave, if any. `reread` reads another sheet of the file.
struct ImportProposal {
  QString fileName;
  Tables::TableFile file;
  std::optional<Tables::Layout> detected;
  std::function<Tables::TableFile(const std::string& sheet)> reread;
};

// The user's choice, or nothing when the import is cancelled. The window
// runs it through this, so that tests can answer in its place.
using ImportChooser = std::function<std::optional<ImportChoice>(const ImportProposal&)>;

class ImportDialog : public QDialog {
  Q_OBJECT

 public:
  ImportDialog(const ImportProposal& proposal, QWidget* parent);
  ImportChoice Choice() const;

  QComboBox* SheetBox;
  QComboBox* LayoutBox;
  QComboBox* GroupBox;
  QComboBox* ValueBox;
  QTableWidget* Preview;
  QLabel* Status;

 private:
  void ShowSheet();
  void LayoutChanged();
  void UpdateStatus();

  ImportProposal proposal_;
};

// The real dialog, modal on top of `parent`.
std::optional<ImportChoice> RunImportDialog(const ImportProposal& proposal, QWidget* parent);

}  // namespace UPairlo

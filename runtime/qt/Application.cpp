#include "Application.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "Errors.h"
#include "NumberFormat.h"
#include "Text.h"
#include "Translation.h"

namespace Runtime {

void QtModal::ShowErrorBox(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent_);
  box.exec();
}

void QtModal::ShowMessageBox(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent_);
  box.exec();
}

// A filter written as "description|pattern", or as several such pairs, one
// after the other ("CSV files (*.csv)|*.CSV|Data files|*.csv;*.xlsx"),
// becomes Qt's "description (pattern)" for each, the first chosen.
std::optional<QString> QtModal::RunFileDialog(FileDialog kind, const QString& title, const QString& filter,
                                              const QString& name) {
  QFileDialog dialog(parent_, title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(kind == FileDialog::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!filter.isEmpty()) {
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (int k = 0; k + 1 < parts.size(); k += 2) {
      filters << parts[k] + " (" + QString(parts[k + 1]).replace(';', ' ') + ")";
    }
    if (filters.isEmpty()) filters << filter;
    dialog.setNameFilters(filters);
  }
  if (!name.isEmpty()) dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
  return message;
}

void RunHandler(Modal& modal, const QString& programName, const std::function<void()>& handler, During during) {
  try {
    handler();
  } catch (const SilentAbort&) {
    // Whatever had to be said has been shown already.
  } catch (...) {
    modal.ShowErrorBox(programName, ErrorBoxText(TranslatedMessage(FailureMessage(std::current_exception(), during))));
  }
}

QFont JapaneseGothic(int pixelHeight) {
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(pixelHeight);
  return font;
}

void InitializeApplication() {
  ProgramNumberFormat().decimalSeparator = LocaleDecimalSeparator();
  // The desktop finds a window's entry in its menu, and so its icon, by this
  // name; the installed entries are named after the programs.
  QGuiApplication::setDesktopFileName(QStringLiteral(PT_DESKTOP_ID_PREFIX ".") + QCoreApplication::applicationName());
  QApplication::setFont(JapaneseGothic(16));
}

}  // namespace Runtime

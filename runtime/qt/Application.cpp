#include "Application.h"

#include <QApplication>
#include <QMessageBox>

#include "Errors.h"
#include "NumberFormat.h"
#include "Text.h"

namespace Runtime {

void QtModal::ShowErrorBox(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent_);
  box.exec();
}

void QtModal::ShowMessageBox(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent_);
  box.exec();
}

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
  return message;
}

void RunHandler(Modal& modal, const QString& programName, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const SilentAbort&) {
    // Whatever had to be said has been shown already.
  } catch (const std::exception& e) {
    modal.ShowErrorBox(programName, ErrorBoxText(QString::fromUtf8(e.what())));
  }
}

QFont JapaneseGothic(int pixelHeight) {
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(pixelHeight);
  return font;
}

void InitializeApplication() {
  ProgramNumberFormat().decimalSeparator = LocaleDecimalSeparator();
  QApplication::setFont(JapaneseGothic(16));
}

}  // namespace Runtime

#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTranslator>

#include "Translation.h"

// The English translation of the build tree, installed for as long as the
// object lives, as a user whose locale names another language sees the
// windows.
class EnglishTranslation {
 public:
  EnglishTranslation() {
    loaded = Runtime::LoadEnglishTranslation(translator_, QStringLiteral(PT_TEST_TRANSLATIONS));
    if (loaded) QCoreApplication::installTranslator(&translator_);
  }
  ~EnglishTranslation() { QCoreApplication::removeTranslator(&translator_); }
  EnglishTranslation(const EnglishTranslation&) = delete;
  EnglishTranslation& operator=(const EnglishTranslation&) = delete;

  bool loaded = false;

 private:
  QTranslator translator_;
};

// Whether a text holds Japanese: kana, CJK ideographs, full-width forms.
inline bool HoldsJapanese(const QString& text) {
  static const QRegularExpression japanese(
      QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
  return text.contains(japanese);
}

// The texts a window shows that are still Japanese: titles, buttons, labels,
// tabs, choices and the headers of its tables. The cells hold data and are
// not looked at; the language menu names Japanese in its own words.
inline QStringList JapaneseTextsIn(QWidget* window) {
  QStringList texts = {window->windowTitle()};
  for (auto* button : window->findChildren<QAbstractButton*>()) texts << button->text();
  for (auto* label : window->findChildren<QLabel*>()) texts << label->text();
  for (auto* tabs : window->findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
  }
  for (auto* box : window->findChildren<QComboBox*>()) {
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  }
  for (auto* table : window->findChildren<QTableView*>()) {
    QAbstractItemModel* model = table->model();
    if (model == nullptr) continue;
    for (int col = 0; col < model->columnCount(); ++col) {
      if (!table->isColumnHidden(col)) texts << model->headerData(col, Qt::Horizontal).toString();
    }
    for (int row = 0; row < model->rowCount(); ++row) {
      if (!table->isRowHidden(row)) texts << model->headerData(row, Qt::Vertical).toString();
    }
  }
  QStringList japanese;
  for (const QString& text : texts) {
    if (HoldsJapanese(text)) japanese << text;
  }
  return japanese;
}

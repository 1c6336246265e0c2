#pragma once

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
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
  static const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
  return text.contains(japanese);
}

#pragma once

#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "Cp932.h"

// Conversions at the window boundary: the core holds texts as code page 932
// bytes, Qt as Unicode.
namespace Runtime {

inline QString FromCp932(std::string_view cp932) { return QString::fromStdString(Cp932ToUtf8(cp932)); }

inline std::string ToCp932(const QString& text) { return Utf8ToCp932(text.toStdString()); }

// The Japanese proportional Gothic face closest to "ＭＳ Ｐゴシック": IPA P Gothic,
// at a height in pixels.
QFont JapaneseGothic(int pixelHeight);

}  // namespace Runtime

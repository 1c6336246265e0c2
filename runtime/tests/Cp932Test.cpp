#include "Cp932.h"

#include <gtest/gtest.h>

#include "Errors.h"

namespace {

using namespace Runtime;

TEST(Cp932, JapaneseRoundTripsByteForByte) {
  const std::string utf8 = "条件 1 平均値とデータ数 ＭＳ Ｐゴシック";
  const std::string cp932 = Utf8ToCp932(utf8);
  EXPECT_EQ(cp932.substr(0, 5), "\x8f\xf0\x8c\x8f ");  // "条件 " is five bytes
  EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
}

TEST(Cp932, AsciiIsUnchanged) {
  EXPECT_EQ(Utf8ToCp932("Alpha = 5%\r\n"), "Alpha = 5%\r\n");
  EXPECT_EQ(Cp932ToUtf8("x = 2.5"), "x = 2.5");
}

TEST(Cp932, BytesThatDoNotConvertBecomeQuestionMarks) {
  EXPECT_EQ(Cp932ToUtf8("a\x81 b"), "a? b");  // a lead byte without a valid trail byte
  EXPECT_EQ(Cp932ToUtf8("x\x81"), "x?");       // a lead byte cut off at the end
  EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b");         // no place in code page 932
}

// A file saved as "CSV UTF-8" starts with the byte-order mark: its text is
// converted, and what code page 932 cannot hold is named with its line.
TEST(FileText, UnmarkedBytesStayAndMarkedUtf8IsConverted) {
  const std::string sjis = "\x83\x89\x83\x78\x83\x8b,\xef\xbb\xbf\r\n";  // "ラベル," and stray bytes
  EXPECT_EQ(FileTextAsCp932(sjis), sjis);
  EXPECT_EQ(FileTextAsCp932(""), "");
  EXPECT_EQ(FileTextAsCp932("\xEF\xBB\xBF"), "");
  EXPECT_EQ(FileTextAsCp932("\xEF\xBB\xBF" "ラベル,対照群\r\n1,2.5\r\n"),
            Utf8ToCp932("ラベル,対照群\r\n1,2.5\r\n"));
  EXPECT_EQ(FileTextAsCp932("\xEF\xBB\xBF" "①～"), "\x87\x40\x81\x60");  // NEC and the fullwidth tilde
}

TEST(FileText, WhatCodePage932CannotHoldIsNamedWithItsLine) {
  const auto message = [](const std::string& bytes) {
    try {
      FileTextAsCp932(bytes);
    } catch (const ConversionError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message("\xEF\xBB\xBF" "L,A\r\n1,한\r\n"), "2 行目の文字「한」は Shift-JIS (コードページ 932) で表せません");
  EXPECT_EQ(message("\xEF\xBB\xBF" "😀"), "1 行目の文字「😀」は Shift-JIS (コードページ 932) で表せません");
  EXPECT_EQ(message("\xEF\xBB\xBF" "a\nb\nc\xC3("), "3 行目は UTF-8 として正しくありません");
  EXPECT_EQ(message("\xEF\xBB\xBF" "ab\xE3\x81"), "1 行目は UTF-8 として正しくありません");  // cut off
}

}  // namespace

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
  EXPECT_EQ(Cp932ToUtf8("x\x81"), "x?");      // a lead byte cut off at the end
  EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b");       // no place in code page 932
}

// How a data file's bytes are taken: UTF-8 (with or without the mark) when
// they are well-formed UTF-8 with a multi-byte character, else Shift-JIS.
struct FileTextCase {
  const char* name;
  std::string bytes;
  std::string text;  // in code page 932
};

const FileTextCase kFileTexts[] = {
    {"Empty", "", ""},
    {"Ascii", "L,A\r\n1,2\r\n", "L,A\r\n1,2\r\n"},
    {"ShiftJis", "\x83\x89\x83\x78\x83\x8b,\xef\xbb\xbf\r\n", "\x83\x89\x83\x78\x83\x8b,\xef\xbb\xbf\r\n"},
    {"MarkAlone", "\xEF\xBB\xBF", ""},
    {"MarkedUtf8",
     "\xEF\xBB\xBF"
     "ラベル,対照群\r\n1,2.5\r\n",
     Utf8ToCp932("ラベル,対照群\r\n1,2.5\r\n")},
    {"MarkedNecAndTilde",
     "\xEF\xBB\xBF"
     "①～",
     "\x87\x40\x81\x60"},
    {"UnmarkedUtf8", "ラベル,対照群\r\n 1番目,2.5\r\n", Utf8ToCp932("ラベル,対照群\r\n 1番目,2.5\r\n")},
    // After the mark the bytes are no UTF-8: they are Shift-JIS, mark and all.
    {"MarkThenShiftJis",
     "\xEF\xBB\xBF"
     "a\nc\xC3(",
     "\xEF\xBB\xBF"
     "a\nc\xC3("},
    {"MarkThenCutOff",
     "\xEF\xBB\xBF"
     "ab\xE3\x81",
     "\xEF\xBB\xBF"
     "ab\xE3\x81"},
    // Well-formed UTF-8 up to a byte that no UTF-8 holds: the writer's ending.
    {"UnmarkedUtf8EndedForShiftJis", "\xC2\xA7\r\n\x1A\xFF", "\xC2\xA7\r\n\x1A\xFF"},
    {"Overlong", "\xC0\xAF\xE3\x81\x82", "\xC0\xAF\xE3\x81\x82"},
    {"Surrogate", "\xED\xA0\x80\xE3\x81\x82", "\xED\xA0\x80\xE3\x81\x82"},
    {"BeyondUnicode", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
};

class FileText : public ::testing::TestWithParam<FileTextCase> {};

TEST_P(FileText, IsTakenForUtf8OnlyWhenWellFormedWithAMultiByteCharacter) {
  EXPECT_EQ(FileTextAsCp932(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileText, ::testing::ValuesIn(kFileTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// The scan gives the same answer however the bytes are cut into pieces, as a
// writer hands them over.
TEST(Utf8Scan, PiecesAnswerAsTheWhole) {
  for (const FileTextCase& c : kFileTexts) {
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      Utf8Scan scan;
      scan.Add(std::string_view(c.bytes).substr(0, cut));
      scan.Add(std::string_view(c.bytes).substr(cut));
      EXPECT_EQ(scan.ReadsAsUtf8(), ReadsAsUtf8(c.bytes)) << c.name << " cut at " << cut;
    }
  }
  EXPECT_TRUE(ReadsAsUtf8("\xF0\x90\x80\x80"));
  EXPECT_FALSE(ReadsAsUtf8("plain ASCII"));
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
  EXPECT_EQ(message("\xEF\xBB\xBF"
                    "L,A\r\n1,한\r\n"),
            "2 行目の文字「한」は Shift-JIS (コードページ 932) で表せません");
  EXPECT_EQ(message("\xEF\xBB\xBF"
                    "😀"),
            "1 行目の文字「😀」は Shift-JIS (コードページ 932) で表せません");
  EXPECT_EQ(message("L,A\r\n1,2\r\n2,é\r\n"), "3 行目の文字「é」は Shift-JIS (コードページ 932) で表せません");
}

}  // namespace

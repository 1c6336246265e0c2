#include "Cp932.h"

#include <gtest/gtest.h>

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

}  // namespace

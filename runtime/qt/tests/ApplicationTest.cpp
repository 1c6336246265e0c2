/*
 * Passes throwing handlers through RunHandler and looks at the boxes a FakeModal recorded. Each
 * row of the table runs twice, once with the source's Japanese texts and once with the English
 * translation installed, and the box's text is compared whole.
 */
#include "Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "EnglishTranslation.h"
#include "Errors.h"
#include "FakeModal.h"

// The application's default error handling: whatever a handler throws ends
// the handler, never the program, and is told in the error box.
namespace {

using Runtime::During;

struct HandlerCase {
  const char* name;
  std::function<void()> handler;
  During during;
  const char* japanese;  // the error box's text; none for a silent end
  const char* english;
};

// The expected texts include the full stop that ErrorBoxText adds: "pdf: x is nan" ends in a
// letter, which sorts after ".", and so gains one. The `during` of a row shows in the words put
// before a library's error.
const HandlerCase kHandlers[] = {
    {"SystemError", [] { throw Runtime::DivisionByZero(); }, During::Analysis, "0 による浮動小数点数除算.",
     "Floating point division by zero."},
    {"LibrarysErrorInAnAnalysis", [] { throw std::domain_error("pdf: x is nan"); }, During::Analysis,
     "分析中にエラーが発生しました: pdf: x is nan.", "An error occurred during the analysis: pdf: x is nan."},
    {"MemoryInAnOperation", [] { throw std::bad_alloc(); }, During::Operation, "エラーが発生しました: std::bad_alloc.",
     "An error occurred: std::bad_alloc."},
    {"NoStdException", [] { throw 7; }, During::Operation, "原因不明のエラーが発生しました.",
     "An unknown error occurred."},
    {"SilentAbort", [] { throw Runtime::SilentAbort(); }, During::Analysis, nullptr, nullptr},
};

class Handler : public ::testing::TestWithParam<HandlerCase> {
 protected:
  // The boxes the handler leaves: RunHandler returns whatever it throws.
  std::vector<FakeModal::Box> Run() {
    FakeModal modal;
    Runtime::RunHandler(modal, QStringLiteral("PPairlo"), GetParam().handler, GetParam().during);
    return modal.boxes;
  }
};

TEST_P(Handler, EndsInTheErrorBox) {
  const std::vector<FakeModal::Box> boxes = Run();
  if (GetParam().japanese == nullptr) {
    EXPECT_TRUE(boxes.empty());
    return;
  }
  // Ends the test here on a wrong count, since the lines below index the first box.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, 'E');
  EXPECT_EQ(boxes[0].title, "PPairlo");
  EXPECT_EQ(boxes[0].text, QString::fromUtf8(GetParam().japanese));
}

TEST_P(Handler, InEnglishToo) {
  // Has to outlive Run(), because RunHandler translates the message while it handles the
  // exception.
  EnglishTranslation english;
  ASSERT_TRUE(english.loaded);
  const std::vector<FakeModal::Box> boxes = Run();
  ASSERT_EQ(boxes.size(), GetParam().english == nullptr ? 0u : 1u);
  if (!boxes.empty()) {
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(GetParam().english));
  }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, Handler, ::testing::ValuesIn(kHandlers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

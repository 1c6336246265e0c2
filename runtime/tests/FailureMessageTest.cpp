/*
 * Checks the sentence made from a caught exception and from what was under way when it was thrown.
 * Each case holds an exception_ptr, which FailureMessage turns into a single Message; the Japanese
 * and English texts are then both read from that Message. The cases cover the runtime's own
 * errors, standard and library exceptions, and thrown values that are no exception class at all.
 */
#include <gtest/gtest.h>

#include <boost/math/policies/error_handling.hpp>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "Errors.h"
#include "Messages.h"

// What the user is told of a failure: the system's errors in their own
// words, any other exception in a sentence that says what was under way, in
// Japanese and, through the catalogue, in English.
namespace {

using Runtime::During;

struct FailureCase {
  const char* name;
  // An exception_ptr can hold a thrown value of any type, which lets the table include an int and
  // a string.
  std::exception_ptr failure;
  // Selects the sentence for a foreign exception; the runtime's own errors are expected without
  // any such lead-in.
  During during;
  const char* japanese;
  const char* english;
};

// Must come back word for word after the lead-in, in both languages, since a library's text has no
// translation.
const char kRounding[] =
    "Error in function boost::math::lround<long double>(long double): Value nan can not be represented in the target "
    "integer type.";

// Overflow is thrown during an analysis and still reads only as its own message, whereas bad_alloc
// gets the analysis sentence followed by its what() text. The values 42 and "thrown" offer no
// what(), so their sentences say only that the error is unknown.
const FailureCase kFailures[] = {
    {"SystemErrorAsItIs", std::make_exception_ptr(Runtime::Overflow()), During::Analysis,
     "浮動小数点数のオーバーフロー", "Floating point overflow"},
    {"RefusalAsItIs",
     std::make_exception_ptr(Runtime::OutOfDoubleRange(Runtime::MessageCode::MswgOutOfRange, {"1e400"})),
     During::Operation, "MSWG '1e400' は ±1.797E308 以内の有限の数ではありません",
     "MSWG '1e400' is not a finite number within ±1.797E308"},
    {"LibrarysErrorInAnAnalysis", std::make_exception_ptr(boost::math::rounding_error(kRounding)), During::Analysis,
     "分析中にエラーが発生しました: Error in function boost::math::lround<long double>(long double): Value nan can "
     "not be represented in the target integer type.",
     "An error occurred during the analysis: Error in function boost::math::lround<long double>(long double): Value "
     "nan can not be represented in the target integer type."},
    {"MemoryInAnAnalysis", std::make_exception_ptr(std::bad_alloc()), During::Analysis,
     "分析中にエラーが発生しました: std::bad_alloc", "An error occurred during the analysis: std::bad_alloc"},
    {"LogicErrorInAnOperation", std::make_exception_ptr(std::logic_error("vector::_M_range_check")), During::Operation,
     "エラーが発生しました: vector::_M_range_check", "An error occurred: vector::_M_range_check"},
    {"NoStdExceptionInAnAnalysis", std::make_exception_ptr(42), During::Analysis,
     "分析中に原因不明のエラーが発生しました", "An unknown error occurred during the analysis"},
    {"NoStdExceptionInAnOperation", std::make_exception_ptr(std::string("thrown")), During::Operation,
     "原因不明のエラーが発生しました", "An unknown error occurred"},
};

class Failure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failure, ToldInItsOwnWordsOrInASentence) {
  const FailureCase& c = GetParam();
  // One message serves both checks, so the language is chosen when the text is read and not when
  // the failure is caught.
  const Runtime::Message message = Runtime::FailureMessage(c.failure, c.during);
  EXPECT_EQ(message.Japanese(), c.japanese);
  EXPECT_EQ(Runtime::MessageIn(Runtime::Language::English, message), c.english);
}

INSTANTIATE_TEST_SUITE_P(Cases, Failure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

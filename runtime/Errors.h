#pragma once

#include <exception>
#include <stdexcept>
#include <string>

// The errors that reach the user. Each carries the message that the user sees,
// in UTF-8; the window layer and the command-line program show it as it is.
namespace Runtime {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The three floating-point errors. A computation stops at the operation that
// fails; no NaN or infinity ever flows on.
class FloatError : public Error {
 public:
  using Error::Error;
};

class InvalidOperation : public FloatError {
 public:
  // "invalid floating-point operation"
  InvalidOperation() : FloatError("不正な浮動小数点数演算命令") {}
};

class DivisionByZero : public FloatError {
 public:
  // "floating-point division by zero"
  DivisionByZero() : FloatError("0 による浮動小数点数除算") {}
};

class Overflow : public FloatError {
 public:
  // "floating-point overflow"
  Overflow() : FloatError("浮動小数点数のオーバーフロー") {}
};

class IntegerOverflow : public Error {
 public:
  // "integer overflow"
  IntegerOverflow() : Error("整数のオーバーフロー") {}
};

// A typed text that is not a number of the kind asked for.
class ConversionError : public Error {
 public:
  using Error::Error;
};

// A typed number that no double carries: beyond ±1.797E308 once rounded to a
// double (1e400, which the extended conversion takes), or a word of infinity
// or NaN where an observation is read. The results of an analysis are
// doubles, in every format and in the window, so such a value is refused
// before the analysis starts, with the words that say where it stands (a
// cell of the grid, a line of a file) and the text as typed, both UTF-8:
// "<place> '<text>' は ±1.797E308 以内の有限の数ではありません".
class OutOfDoubleRange : public Error {
 public:
  OutOfDoubleRange(const std::string& place, const std::string& text);
};

// A failed file operation, with the code that tells what failed. The codes
// and their messages:
//   2   file not found                 "ファイルが見つかりません"
//   3   path not found, bad file name  "ファイル名の指定が間違っています"
//   4   too many open files            "オープンしたファイルが多すぎます"
//   5   access denied                  "ファイルへのアクセスが拒否されました"
//   100 read past the end of a file    "ファイルの末尾以降を読み込みました"
//   101 disk write error               "ディスクがいっぱいです"
//   106 invalid number in a text file  "入力値が数値ではありません"
//   any other                          "I/O エラー (code)"
class IoError : public Error {
 public:
  explicit IoError(int code) : Error(MessageFor(code)), code_(code) {}
  int Code() const { return code_; }
  static std::string MessageFor(int code);

 private:
  int code_;
};

// Arguments that a computation refuses before it starts, with its own message.
class ArgumentError : public Error {
 public:
  using Error::Error;
};

// Ends a handler without a message of its own: whatever had to be said has been
// shown already. Front ends end the action quietly.
class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "operation aborted"; }
};

// What was under way when an exception arrived, for the sentence that tells
// the user of one that is none of the system's errors.
enum class During { Operation, Analysis };

// The message for the user of `failure`: a Runtime::Error's own message; any
// other exception (a library's, such as Boost.Math's rounding_error, or the
// allocator's std::bad_alloc) in a sentence that says what was under way,
// with its what() where it is a std::exception. The window programs show it
// rather than let the exception end the program with the user's data.
std::string FailureMessage(const std::exception_ptr& failure, During during);

}  // namespace Runtime

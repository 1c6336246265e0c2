#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Messages.h"

// The errors that reach the user. Each carries the message that the user
// sees: a code of the catalogue with its values, which the front ends put in
// the user's language, or a plain text. what() is the Japanese message, in
// UTF-8.
namespace Runtime {

class Error : public std::runtime_error {
 public:
  explicit Error(const Message& message) : std::runtime_error(message.Japanese()), message_(message) {}
  explicit Error(MessageCode code, std::vector<std::string> values = {}) : Error(Message(code, std::move(values))) {}
  explicit Error(const std::string& text) : Error(Message::Plain(text)) {}
  const Message& Told() const { return message_; }

 private:
  Message message_;
};

// The three floating-point errors. A computation stops at the operation that
// fails; no NaN or infinity ever flows on.
class FloatError : public Error {
 public:
  using Error::Error;
};

class InvalidOperation : public FloatError {
 public:
  InvalidOperation() : FloatError(MessageCode::InvalidOperation) {}
};

class DivisionByZero : public FloatError {
 public:
  DivisionByZero() : FloatError(MessageCode::DivisionByZero) {}
};

class Overflow : public FloatError {
 public:
  Overflow() : FloatError(MessageCode::FloatOverflow) {}
};

class IntegerOverflow : public Error {
 public:
  IntegerOverflow() : Error(MessageCode::IntegerOverflow) {}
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
// before the analysis starts, with a message that says where it stands (a
// cell of the grid, a line of a file) and gives the text as typed.
class OutOfDoubleRange : public Error {
 public:
  using Error::Error;
};

// A failed file operation, with the code that tells what failed: 2 file not
// found, 3 path not found or bad file name, 4 too many open files, 5 access
// denied, 100 read past the end of a file, 101 disk write error, 106 invalid
// number in a text file; any other is told by its number.
class IoError : public Error {
 public:
  explicit IoError(int code) : Error(MessageFor(code)), code_(code) {}
  int Code() const { return code_; }
  static Message MessageFor(int code);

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
Message FailureMessage(const std::exception_ptr& failure, During during);

}  // namespace Runtime

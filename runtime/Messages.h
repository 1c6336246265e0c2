#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Language.h"

// The messages that the core composes (errors, the report's file dialog, the
// search's own notice) are codes with their values. The catalogue holds each
// code's Japanese form and its English form; a front end fills the form of
// the user's language with the values.
namespace Runtime {

// One code for each form of the catalogue, in the catalogue's order.
enum class MessageCode : std::size_t {
  InvalidOperation,
  DivisionByZero,
  FloatOverflow,
  IntegerOverflow,
  NotAFloat,
  NotAnInteger,
  CharacterNotInCp932,
  FileNotFound,
  InvalidFileName,
  TooManyOpenFiles,
  FileAccessDenied,
  ReadBeyondEndOfFile,
  DiskFull,
  InvalidNumericInput,
  IoError,
  XlsxNotWritten,
  SearchGroupsOutOfRange,
  SearchLevelOutOfRange,
  UnsuitableBracket,
  GroupsOutOfRange,
  DegreesOfFreedomTooFew,
  QNotANumber,
  LevelOutOfRange,
  ComparisonsOutOfRange,
  LambdaOutOfRange,
  CNotANumber,
  OneSidedLevelTooHigh,
  TotalSumOfSquaresOutOfRange,
  PastedRowsDoNotFit,
  PastedColumnsTooMany,
  TableGroupsTooManyToSave,
  FileGroupsTooMany,
  FileUnreadable,
  NoSuchSheet,
  NoData,
  ChooseLayoutColumns,
  NoSuchColumn,
  NoLayout,
  CellNotANumber,
  SheetCellNotANumber,
  LabelNotInCp932,
  SummaryTableGiven,
  NotASummaryTable,
  MissingValuesSkipped,
  SummaryHeaderMissing,
  SummaryFieldCount,
  SummaryQuoteNotClosed,
  SummaryNNotWhole,
  SummaryNBelowOne,
  SummaryValueNotANumber,
  SummarySdInvalid,
  SdMissing,
  SdNegative,
  MswgNotANumber,
  MswgNotKept,
  ChooseControl,
  ComparisonsBelowOne,
  TNotANumber,
  NeedsDegreesOfFreedomWithin,
  NeedsObservations,
  NeedsSds,
  GroupTooSmall,
  GroupWithoutVariance,
  LabelNotValidCp932,
  ObservationOutOfRange,
  GridObservationOutOfRange,
  GridMeanOutOfRange,
  GridSdOutOfRange,
  MswgOutOfRange,
  LineObservationOutOfRange,
  LineValueOutOfRange,
  LineMswgOutOfRange,
  AnalysisFailed,
  AnalysisFailedUnknown,
  OperationFailed,
  OperationFailedUnknown,
  ReportFileTitle,
};

// One form: the Japanese text with "%1", "%2" where the values go, and its
// English text with the same markers.
struct MessageForm {
  MessageCode code;
  const char* japanese;
  const char* english;
};

// Every form the core composes, in the order of their codes. The window
// programs translate the Japanese forms with Qt's translator under the
// context kMessageContext; the English column is what the command line
// prints and must equal the translation.
const std::vector<MessageForm>& MessageForms();
const MessageForm& FormOf(MessageCode code);
inline constexpr const char* kMessageContext = "Runtime::Messages";

// A message for the user: a code of the catalogue with its values in marker
// order, or a plain text that no form makes (a library's own words, or a
// text already in the user's language).
class Message {
 public:
  Message(MessageCode code, std::vector<std::string> values = {});
  static Message Plain(std::string text);

  // The code, or nothing for a plain text.
  std::optional<MessageCode> Code() const { return code_; }
  const std::vector<std::string>& Values() const { return values_; }
  // The Japanese form filled with the values, or the plain text.
  std::string Japanese() const;

 private:
  Message() = default;
  std::optional<MessageCode> code_;
  std::vector<std::string> values_;
};

// The message in `language`: its form in that language filled with the
// values; a plain text as it is.
std::string MessageIn(Language language, const Message& message);

// A form with its markers replaced by the values: "%1" by values[0], ...
std::string FillForm(const std::string& form, const std::vector<std::string>& values);

}  // namespace Runtime

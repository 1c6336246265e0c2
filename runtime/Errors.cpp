/*
 * Turns failures into messages for the user: a file operation's code is looked up in the
 * catalogue, and a caught exception gives the message it carries or a sentence built round its
 * text.
 */
#include "Errors.h"

namespace Runtime {

Message IoError::MessageFor(int code) {
  switch (code) {
    case 2: return MessageCode::FileNotFound;
    case 3: return MessageCode::InvalidFileName;
    case 4: return MessageCode::TooManyOpenFiles;
    case 5: return MessageCode::FileAccessDenied;
    case 100: return MessageCode::ReadBeyondEndOfFile;
    case 101: return MessageCode::DiskFull;
    case 106: return MessageCode::InvalidNumericInput;
    default: return Message(MessageCode::IoError, {std::to_string(code)});
  }
}

Message FailureMessage(const std::exception_ptr& failure, During during) {
  const bool analysis = during == During::Analysis;
  try {
    // Rethrowing lets the handlers sort `failure`, which must not be null, by type. Error comes
    // first because it is itself a std::exception.
    std::rethrow_exception(failure);
  } catch (const Error& e) {
    return e.Told();
  } catch (const std::exception& e) {
    return Message(analysis ? MessageCode::AnalysisFailed : MessageCode::OperationFailed, {e.what()});
  } catch (...) {
    return analysis ? MessageCode::AnalysisFailedUnknown : MessageCode::OperationFailedUnknown;
  }
}

}  // namespace Runtime

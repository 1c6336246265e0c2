#pragma once

#include <QString>
#include <functional>
#include <string>

#include "Errors.h"
#include "Modal.h"

// The window programs' start and their default error handling.
namespace Runtime {

// The text of the application's error box: the message, with a full stop
// added when its last character sorts after ".".
QString ErrorBoxText(const QString& message);

// Runs one event handler to its end. An error that the handler does not catch
// ends it at the failing step and is shown in the error box titled with the
// program's name; the program goes on. Any exception at all is shown so
// (FailureMessage, told as happening `during` the handler's work), and none
// leaves this function, so none unwinds through Qt.
void RunHandler(Modal& modal, const QString& programName, const std::function<void()>& handler,
                During during = During::Operation);

// Prepares the application object: the Japanese Gothic face as the default
// font and the number format of the user's locale.
void InitializeApplication();

}  // namespace Runtime

#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>

#include "Modal.h"

// The window programs' start and their default error handling.
namespace Runtime {

// The text of the application's error box: the message, with a full stop
// added when its last character sorts after ".".
QString ErrorBoxText(const QString& message);

// Runs one event handler to its end. An error that the handler does not catch
// ends it at the failing step and is shown in the error box titled with the
// program's name; the program goes on. No exception leaves this function, so
// none unwinds through Qt.
void RunHandler(Modal& modal, const QString& programName, const std::function<void()>& handler);

// Prepares the application object: the Japanese Gothic face as the default
// font and the number format of the user's locale.
void InitializeApplication();

}  // namespace Runtime

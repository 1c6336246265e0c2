#pragma once

#include <QSettings>

// What the window programs keep between runs, in one store for both: the
// language chosen, the results window's size and the places of its
// splitters.
namespace Runtime {

QSettings StoredSettings();

}  // namespace Runtime

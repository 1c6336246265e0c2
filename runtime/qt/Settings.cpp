/*
 * Opens the per-user store in the platform's native settings format.
 */
#include "Settings.h"

namespace Runtime {

QSettings StoredSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("pairwisetukey"),
                   QStringLiteral("PairwiseTukey"));
}

}  // namespace Runtime

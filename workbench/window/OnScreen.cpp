/*
 * Turns a number into text in the user's locale, after NaN and the infinities have been given
 * signs of their own; an empty optional shows the same dash as NaN.
 */
#include "OnScreen.h"

#include <QLocale>
#include <cmath>

namespace UPairlo {

QString OnScreen(double value, int digits) {
  if (std::isnan(value)) return QStringLiteral("—");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
  return QLocale().toString(value, 'g', digits);
}

QString OnScreen(const std::optional<double>& value, int digits) {
  return value ? OnScreen(*value, digits) : QStringLiteral("—");
}

}  // namespace UPairlo

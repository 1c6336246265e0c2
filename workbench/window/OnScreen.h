#pragma once

#include <QString>
#include <optional>

// Numbers as the results window shows them: in the user's locale, with six
// significant digits as the report's table shows them (p-values with four),
// the open end of a one-sided interval as ∞, and a value the method does not
// give as a dash.
namespace UPairlo {

QString OnScreen(double value, int digits = 6);
QString OnScreen(const std::optional<double>& value, int digits = 6);

}  // namespace UPairlo

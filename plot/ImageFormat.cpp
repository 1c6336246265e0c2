/*
 * Matches only a path's last four characters, lowercased, without opening the file.
 */
#include "ImageFormat.h"

#include <cctype>

namespace Plot {

std::optional<ImageFormat> ImageFormatOf(const std::string& path) {
  // Keeps size() - 4 from wrapping below zero; a bare ".svg" yields nullopt too.
  if (path.size() <= 4) return std::nullopt;
  std::string ending = path.substr(path.size() - 4);
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ending == ".svg") return ImageFormat::Svg;
  if (ending == ".png") return ImageFormat::Png;
  return std::nullopt;
}

}  // namespace Plot

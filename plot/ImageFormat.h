#pragma once

#include <optional>
#include <string>

// The image formats the plot writes, told by a file name, without Qt: a
// program asks this before it loads the plot's module.
namespace Plot {

enum class ImageFormat { Svg, Png };

// The image a file name asks for by its ending: .svg or .png, in any case.
std::optional<ImageFormat> ImageFormatOf(const std::string& path);

}  // namespace Plot

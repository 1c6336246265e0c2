/*
 * Holds the runtime's reading of a data file's bytes against iconv's and answers the first
 * disagreement as text. CheckUtf8Text lets iconv settle whether the bytes count as UTF-8, then
 * puts the same question to the runtime, for the whole and for two pieces. Bytes taken for UTF-8
 * go on to ConversionDifference, which compares the converted text or the error; other bytes must
 * come back unchanged. Last, the bytes are read once more as the writer would end them.
 */
#include "Utf8TextCheck.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string_view>

#include "Cp932.h"
#include "Errors.h"
#include "FuzzCheck.h"

namespace Fuzzing {
namespace {

// iconv's conversion of the whole input in one call: the text, and where it
// stopped when it met a sequence it could not take.
struct Converted {
  std::string text;
  // Byte offset in the input; empty when iconv took everything.
  std::optional<std::size_t> stop;
};

Converted Iconv(const char* to, const char* from, std::string_view in) {
  const iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  // Four bytes for each input byte is the most these conversions give: an ASCII byte becomes one
  // four-byte UTF-32 unit. The output therefore never runs full, and a failure below speaks of the
  // input alone.
  std::string out(in.size() * 4 + 16, '\0');
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  Converted converted{out.substr(0, out.size() - outLeft), std::nullopt};
  // iconv leaves inPtr at the start of the sequence it refused, also when the input ends in the
  // middle of one.
  if (rc == static_cast<std::size_t>(-1)) converted.stop = static_cast<std::size_t>(inPtr - in.data());
  return converted;
}

std::optional<std::string> ConversionDifference(const std::string& bytes) {
  std::string_view body(bytes);
  // iconv gets the text without the byte order mark, so the offsets and line numbers below count
  // from after it.
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  const Converted reference = Iconv("CP932", "UTF-8", body);
  std::string text;
  try {
    text = Runtime::FileTextAsCp932(bytes);
  } catch (const Runtime::ConversionError& e) {
    if (!reference.stop) return "refused: " + std::string(e.what());
    const std::size_t at = *reference.stop;
    // Lines count from 1: in "a\nb" followed by an emoji, the stop is at 3, one newline lies
    // before it, and the line is 2.
    const std::string line = std::to_string(1 + std::count(body.begin(), body.begin() + at, '\n'));
    // Holds just the first byte of the refused character, which is enough for comparing the
    // beginning of the message.
    const std::string named = line + " 行目の文字「" + std::string(body.substr(at, 1));
    if (std::string(e.what()).compare(0, named.size(), named) != 0) return "message " + Shown(e.what());
    return std::nullopt;
  }
  if (reference.stop) return "converted what iconv refuses at " + std::to_string(*reference.stop);
  if (text != reference.text) return "text " + Shown(text) + " instead of " + Shown(reference.text);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckUtf8Text(const std::string& bytes) {
  // UTF-32 can hold every Unicode character, so a stop here means ill-formed bytes, not a
  // character the target lacks.
  const bool wellFormed = !Iconv("UTF-32LE", "UTF-8", bytes).stop;
  const bool multiByte = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  const bool utf8 = Runtime::ReadsAsUtf8(bytes);
  if (utf8 != (wellFormed && multiByte)) return std::string("taken for UTF-8: ") + (utf8 ? "yes" : "no");

  // However the bytes come in pieces, the scan answers the same.
  const std::size_t cut = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % (bytes.size() + 1);
  // The first byte places the cut, from 0 to the full size, so a piece may be empty or a character
  // split: "aあ" has 4 bytes, 97 % 5 is 2, and the cut falls inside "あ".
  Runtime::Utf8Scan scan;
  scan.Add(std::string_view(bytes).substr(0, cut));
  scan.Add(std::string_view(bytes).substr(cut));
  if (scan.ReadsAsUtf8() != utf8) return "scan in pieces cut at " + std::to_string(cut);

  if (utf8) {
    if (auto difference = ConversionDifference(bytes)) return difference;
  } else if (Runtime::FileTextAsCp932(bytes) != bytes) {
    return std::string("Shift-JIS bytes changed");
  }

  // A data file of these bytes, as the writer ends it, reads as written.
  if (bytes.find('\x1A') == std::string::npos) {
    // Bytes not taken for UTF-8 get no ending. For the others the ending has to change the answer,
    // or the text would be converted.
    const std::string written = bytes + std::string(utf8 ? Runtime::ShiftJisEnding : "");
    if (Runtime::FileTextAsCp932(written) != written) return std::string("the writer's ending is taken for UTF-8");
  }
  return std::nullopt;
}

}  // namespace Fuzzing

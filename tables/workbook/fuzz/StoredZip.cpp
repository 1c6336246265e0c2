// Writes the zip format's local headers, stored data and central directory
// by hand: no compression, no zip64, entries below 4 GiB.
#include "StoredZip.h"

#include <zlib.h>

#include <cstdint>

namespace Fuzzing {
namespace {

void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kVersion = 20;

// The fields that a local header and a central directory entry share, from
// the version needed to the extra field's length.
void PutCommon(std::string& out, const std::string& name, std::uint32_t crc, std::uint32_t size) {
  Put16(out, kVersion);
  Put16(out, 0);     // flags
  Put16(out, 0);     // stored
  Put16(out, 0);     // time
  Put16(out, 0x21);  // date: 1980-01-01
  Put32(out, crc);
  Put32(out, size);
  Put32(out, size);
  Put16(out, static_cast<std::uint32_t>(name.size()));
  Put16(out, 0);  // extra field
}

}  // namespace

std::string StoredZip(const ZipEntries& entries) {
  std::string zip;
  std::string directory;
  for (const auto& [name, data] : entries) {
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    const auto size = static_cast<std::uint32_t>(data.size());
    const auto offset = static_cast<std::uint32_t>(zip.size());
    Put32(zip, kLocalSignature);
    PutCommon(zip, name, crc, size);
    zip += name;
    zip += data;

    Put32(directory, kCentralSignature);
    Put16(directory, kVersion);
    PutCommon(directory, name, crc, size);
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += name;
  }
  const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
  zip += directory;
  Put32(zip, kEndSignature);
  Put16(zip, 0);  // this disk
  Put16(zip, 0);  // the directory's disk
  Put16(zip, static_cast<std::uint32_t>(entries.size()));
  Put16(zip, static_cast<std::uint32_t>(entries.size()));
  Put32(zip, static_cast<std::uint32_t>(directory.size()));
  Put32(zip, directoryOffset);
  Put16(zip, 0);  // comment
  return zip;
}

}  // namespace Fuzzing

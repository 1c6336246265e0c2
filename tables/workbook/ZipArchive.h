#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A zip archive held in memory, read with minizip: the workbooks of Excel and
// LibreOffice are zips of XML parts. An entry is handed out in chunks as it
// is inflated, so that a part of a gigabyte never sits in memory whole.
namespace Tables {

struct MemoryStream;

class ZipArchive {
 public:
  // Problem::Unreadable, in the words of `kind` ("xlsx", "ods"), when the
  // bytes are no zip archive. The bytes must outlive the archive.
  ZipArchive(std::string_view bytes, const char* kind);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  using Consumer = std::function<void(const char* data, std::size_t size)>;

  // Hands the entry `name` (matched without regard to case, as the
  // packages' part names are) to `consume` chunk by chunk; false when there
  // is no such entry. Problem::Unreadable when the entry is damaged or
  // inflates beyond the limit below.
  bool Read(const std::string& name, const Consumer& consume);

  // The most bytes an entry may inflate to: a sheet of Excel's million rows
  // fits many times over, a zip bomb does not.
  static constexpr unsigned long long kMaxEntryBytes = 1ULL << 30;

 private:
  [[noreturn]] void Fail(const std::string& reason) const;

  std::unique_ptr<MemoryStream> source_;
  const char* kind_;
  void* file_ = nullptr;
};

}  // namespace Tables

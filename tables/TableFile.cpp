/*
 * Reads the whole file into memory, tells its kind from the leading bytes and passes it to the
 * reader for that kind. The name's extension helps where the bytes alone do not settle the matter.
 * The readers get the bytes already in memory, except ReadXls, which takes the path. A file that
 * cannot be opened or read throws Runtime::IoError before a kind is decided, and delimited text
 * that yields no columns throws Tables::Error.
 */
#include "TableFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "Delimited.h"
#include "Errors.h"
#include "StatFiles.h"
#include "TextFile.h"
#include "Workbooks.h"

namespace Tables {
namespace {

std::string Extension(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of("/\\");
  // A dot before the last slash belongs to a directory, so "data.v2/table" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// An OpenDocument zip names its type in its first entry, "mimetype",
// stored uncompressed.
bool IsOpenDocument(std::string_view head) {
  return head.substr(0, 100).find("application/vnd.oasis.opendocument") != std::string_view::npos;
}

// Stata's files before version 117 begin with their format (102 to 115)
// and their byte order (1 or 2).
bool IsOldStata(std::string_view head) {
  if (head.size() < 4) return false;
  const auto format = static_cast<unsigned char>(head[0]);
  const auto order = static_cast<unsigned char>(head[1]);
  return format >= 102 && format <= 115 && (order == 1 || order == 2);
}

std::string FileBytes(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) throw Runtime::IoError(Runtime::IoCodeForErrno(errno, Runtime::FileAccess::Read));
  std::string bytes;
  char buffer[1 << 16];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, read);
  // fread returns 0 at the end and on an error alike; without this test a failed read would pass
  // for a shorter file.
  if (std::ferror(file.get())) throw Runtime::IoError(Runtime::IoCodeForErrno(errno, Runtime::FileAccess::Read));
  return bytes;
}

}  // namespace

FileKind KindOf(std::string_view head, const std::string& path) {
  const std::string extension = Extension(path);
  // Both workbook kinds are zips with this signature, so a zip with neither the OpenDocument type
  // nor an .ods name counts as Xlsx.
  if (StartsWith(head, "PK\x03\x04"))
    return IsOpenDocument(head) || extension == "ods" ? FileKind::Ods : FileKind::Xlsx;
  if (StartsWith(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return FileKind::Xls;
  if (StartsWith(head, "$FL2")) return FileKind::Sav;
  if (StartsWith(head, "$FL3")) return FileKind::Zsav;
  if (StartsWith(head, "HEADER RECORD*******LIBRARY HEADER RECORD!!!!!!!") ||
      StartsWith(head, "HEADER RECORD*******LIBV8   HEADER RECORD!!!!!!!")) {
    return FileKind::Xpt;
  }
  // The size is tested first because substr throws when its start lies past the end of a short
  // head.
  if (head.size() >= 16 && head.substr(12, 4) == "\xC2\xEA\x81\x60") return FileKind::Sas7bdat;
  // An old Stata header is just two small numbers, which other data could begin with too, so it
  // counts only with a .dta name.
  if (StartsWith(head, "<stata_dta>") || (extension == "dta" && IsOldStata(head))) return FileKind::Dta;
  if (extension == "por" || head.substr(0, 600).find("SPSS PORT FILE") != std::string_view::npos) return FileKind::Por;
  return FileKind::Delimited;
}

TableFile ReadTableFile(const std::string& path, const std::string& sheet) {
  const std::string bytes = FileBytes(path);
  const FileKind kind = KindOf(bytes, path);
  switch (kind) {
    case FileKind::Delimited: {
      TableFile file;
      file.sheet = ReadDelimited(bytes);
      if (file.sheet.columns.empty()) throw Error(Problem::Empty, {});
      file.sheetNames = {file.sheet.name};
      return file;
    }
    case FileKind::Xlsx: return ReadXlsx(bytes, sheet);
    case FileKind::Ods: return ReadOds(bytes, sheet);
    case FileKind::Xls: return ReadXls(path, sheet);
    case FileKind::Sav:
    case FileKind::Zsav:
    case FileKind::Por:
    case FileKind::Dta:
    case FileKind::Sas7bdat:
    case FileKind::Xpt: return ReadStatFile(bytes, kind);
  }
  // Each enumerator returns above, so only a value outside the enum gets here.
  return {};
}

}  // namespace Tables

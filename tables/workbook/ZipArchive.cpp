// Reads the zip of a workbook from memory: minizip's file functions pointed
// at the bytes, so that neither a temporary file nor a second copy is made.
#include "ZipArchive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Table.h"

namespace Tables {

// The one state the callbacks below share: a view of bytes it does not own, and a read position.
// ReadMemory and SeekMemory both keep position at or below bytes.size().
struct MemoryStream {
  std::string_view bytes;
  unsigned long long position = 0;
};

namespace {

// Gives back the MemoryStream set as opaque, so the file name passed to unzOpen2_64 plays no part.
voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  auto& memory = *static_cast<MemoryStream*>(stream);
  // At the end of the bytes this reports nothing read; it also keeps the subtraction below from
  // wrapping.
  if (memory.position >= memory.bytes.size()) return 0;
  const auto count = static_cast<uLong>(std::min<unsigned long long>(size, memory.bytes.size() - memory.position));
  std::memcpy(buffer, memory.bytes.data() + memory.position, count);
  memory.position += count;
  return count;
}

uLong ZCALLBACK WriteNothing(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream) { return static_cast<MemoryStream*>(stream)->position; }

long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto& memory = *static_cast<MemoryStream*>(stream);
  unsigned long long base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = memory.position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = memory.bytes.size(); break;
    default: return -1;
  }
  // minizip seeks back from the end by adding the offset's two's complement.
  const unsigned long long target = base + offset;
  // In 100 bytes, origin END with offset 2^64 - 22 wraps to 78 and passes; a step to before the
  // start wraps to a huge number and fails here. A target equal to the size is allowed, and the
  // next read gives 0.
  if (target > memory.bytes.size()) return -1;
  memory.position = target;
  return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) { return 0; }

int ZCALLBACK NoError(voidpf, voidpf) { return 0; }

zlib_filefunc64_def MemoryFunctions(MemoryStream& stream) {
  zlib_filefunc64_def functions{};
  functions.zopen64_file = OpenMemory;
  functions.zread_file = ReadMemory;
  functions.zwrite_file = WriteNothing;
  functions.ztell64_file = TellMemory;
  functions.zseek64_file = SeekMemory;
  functions.zclose_file = CloseMemory;
  functions.zerror_file = NoError;
  functions.opaque = &stream;
  return functions;
}

constexpr int kCaseInsensitive = 2;
constexpr int kEncryptedFlag = 1;
constexpr unsigned kChunkBytes = 1U << 16;

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes, const char* kind)
    : source_(std::make_unique<MemoryStream>(MemoryStream{bytes, 0})), kind_(kind) {
  zlib_filefunc64_def functions = MemoryFunctions(*source_);
  file_ = unzOpen2_64("workbook", &functions);
  if (file_ == nullptr) Fail("not a zip archive");
}

ZipArchive::~ZipArchive() {
  // The destructor's body runs before source_ is destroyed, so the stream still exists when
  // minizip closes it.
  if (file_ != nullptr) unzClose(file_);
}

void ZipArchive::Fail(const std::string& reason) const { throw Error(Problem::Unreadable, {kind_, reason}); }

// The current entry is state of file_, so a consumer must not call Read on the same archive.
bool ZipArchive::Read(const std::string& name, const Consumer& consume) {
  if (unzLocateFile(file_, name.c_str(), kCaseInsensitive) != UNZ_OK) return false;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(file_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    Fail("damaged zip entry " + name);
  }
  if ((info.flag & kEncryptedFlag) != 0) Fail("encrypted zip entry " + name);
  if (unzOpenCurrentFile(file_) != UNZ_OK) Fail("damaged zip entry " + name);
  std::vector<char> buffer(kChunkBytes);
  unsigned long long total = 0;
  for (;;) {
    const int count = unzReadCurrentFile(file_, buffer.data(), kChunkBytes);
    if (count < 0) {
      unzCloseCurrentFile(file_);
      Fail("damaged zip entry " + name);
    }
    if (count == 0) break;
    total += static_cast<unsigned>(count);
    // Counts the bytes inflated, not the size the header states, and does so before consume, so
    // the chunk that crosses the limit is never handed on.
    if (total > kMaxEntryBytes) {
      unzCloseCurrentFile(file_);
      Fail("zip entry " + name + " inflates beyond 1 GiB");
    }
    // Closes the entry, then lets the consumer's own exception through unchanged.
    try {
      consume(buffer.data(), static_cast<std::size_t>(count));
    } catch (...) {
      unzCloseCurrentFile(file_);
      throw;
    }
  }
  // minizip compares the CRC at closing, once the entry is read to its end: by then consume has
  // had every chunk, so its results count only if Read returns.
  if (unzCloseCurrentFile(file_) != UNZ_OK) Fail("zip entry " + name + " fails its checksum");
  return true;
}

}  // namespace Tables

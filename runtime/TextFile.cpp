/*
 * Reads text files whole into memory and writes them through a temporary file that takes the
 * target's name at the end. TextReader loads and converts the text in its constructor, and its
 * reading methods then move one shared position through it. TextWriter gathers bytes in a buffer,
 * flushes them in large pieces and needs a final Commit; otherwise its destructor throws the work
 * away. Failed system calls end in an IoError whose code comes from IoCodeForErrno.
 */
#include "TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "Cp932.h"
#include "Errors.h"

namespace Runtime {

namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kWriteChunk = 64 * 1024;

[[noreturn]] void ThrowErrno(int error, FileAccess access) { throw IoError(IoCodeForErrno(error, access)); }

std::string ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, FileAccess::Read);
  std::string text;
  // Room for the whole file at once, rather than doubling as it comes in.
  struct stat info;
  // The size is just a hint: reading goes on until read returns 0, so pipes and files that change
  // size are still read to their end.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) text.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first because close may overwrite errno.
      const int error = errno;
      ::close(fd);
      ThrowErrno(error, FileAccess::Read);
    }
    if (n == 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

// The file that a save replaces: the target of a symbolic link rather than
// the link, so that a linked data file is updated where it lives.
std::string ResolvedTarget(const std::string& path) {
  // Renaming onto a link would replace the link itself. If realpath can't resolve it, the path is
  // used as given.
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string resolved(real);
      std::free(real);
      return resolved;
    }
  }
  return path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

mode_t NewFileMode() {
  // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives mode
  // 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

int IoCodeForErrno(int error, FileAccess access) {
  switch (error) {
    case ENOENT: return access == FileAccess::Read ? 2 : 3;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 101;
    default: return 1000 + error;
  }
}

TextReader::TextReader(const std::string& path) : text_(FileTextAsCp932(ReadWholeFile(path))) {
  // The search runs on the converted text, and cutting it here lets every later method treat the
  // end of the string as the end of the file.
  const std::size_t end = text_.find(kCtrlZ);
  if (end != std::string::npos) text_.resize(end);
}

// Without a further LF the line runs to the end of the text. The position never passes the size,
// so substr can't throw and a read at the end gives an empty string.
std::string TextReader::ReadLine() {
  const std::string_view rest = std::string_view(text_).substr(pos_);
  const std::size_t lf = rest.find('\n');
  const std::string_view raw = rest.substr(0, lf);
  pos_ = lf == std::string_view::npos ? text_.size() : pos_ + lf + 1;
  // Every CR goes: the one before the LF and any other.
  std::string line;
  line.reserve(raw.size());
  for (std::size_t from = 0; from < raw.size();) {
    // Copies the stretches between CRs, so "a\rb\r" becomes "ab".
    const std::size_t cr = std::min(raw.find('\r', from), raw.size());
    line.append(raw, from, cr - from);
    from = cr + 1;
  }
  return line;
}

void TextReader::SkipBlanks() {
  while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= 32) ++pos_;
}

std::string TextReader::ReadToken(std::size_t maxBytes) {
  const std::size_t start = pos_;
  // The cast keeps bytes of 128 and above, as in Japanese text, from counting as negative and
  // ending the token. The byte that stops the token stays unread, so a caller uses SkipBlanks
  // before the next one.
  while (pos_ < text_.size() && pos_ - start<maxBytes&& static_cast<unsigned char>(text_[pos_])> 32) {
    ++pos_;
  }
  return text_.substr(start, pos_ - start);
}

void TextReader::SkipLine() {
  while (pos_ < text_.size() && text_[pos_++] != '\n') {
  }
}

// Counts the LFs before the position from the start of the text, so the cost grows with the
// distance read.
std::size_t TextReader::Line() const {
  return static_cast<std::size_t>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(pos_), '\n')) +
         1;
}

TextWriter::TextWriter(const std::string& path, WrittenText text) : text_(text), target_(ResolvedTarget(path)) {
  if (target_.empty()) throw IoError(3);
  struct stat info;
  const bool exists = ::stat(target_.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) throw IoError(5);
  // Rename needs write permission on the folder, not on the file, so without this test a read-only
  // file would be replaced.
  if (exists && ::access(target_.c_str(), W_OK) != 0) ThrowErrno(errno, FileAccess::Write);

  std::string name = target_.substr(target_.rfind('/') + 1);
  temporary_ = FolderOf(target_) + "/." + name + ".XXXXXX";
  // mkostemp fills in the X's in place, so temporary_ then holds the real name. Being in the
  // target's folder keeps the later rename within one file system.
  fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    temporary_.clear();
    ThrowErrno(error, FileAccess::Write);
  }
  // The new file gets the old one's permissions, or the usual ones.
  if (::fchmod(fd_, exists ? (info.st_mode & 07777) : NewFileMode()) != 0) Fail(errno);
}

TextWriter::~TextWriter() { Discard(); }

void TextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextWriter::Write(std::string_view bytes) {
  // The scan sees each piece in the order written, line ends included, so that Commit can judge
  // the file as a whole.
  if (text_ == WrittenText::ShiftJisData) scan_.Add(bytes);
  buffer_.append(bytes);
  if (buffer_.size() >= kWriteChunk) Flush();
}

void TextWriter::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    // write may take fewer bytes than asked; the loop carries on from where it stopped.
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

void TextWriter::Commit() {
  if (text_ == WrittenText::ShiftJisData && scan_.ReadsAsUtf8()) buffer_.append(ShiftJisEnding);
  Flush();
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (::fsync(fd_) != 0) Fail(errno);
  const int fd = fd_;
  // Cleared before close so that Discard, run by Fail, doesn't close the same descriptor twice.
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
  // The temporary name is gone after the rename; clearing it leaves the destructor nothing to
  // remove.
  temporary_.clear();
}

// Never returns. The error comes in as a value because the cleanup may change errno.
void TextWriter::Fail(int error) {
  Discard();
  ThrowErrno(error, FileAccess::Write);
}

// Can run repeatedly, since each step resets its own state: after a failure the destructor finds
// nothing left to do.
void TextWriter::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

}  // namespace Runtime

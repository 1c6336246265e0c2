#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Cp932.h"

// Text files as the data files and the report use them: bytes as they stand,
// lines ended by CR LF when written and by LF or CR LF when read.
//
// Operating-system errors become I/O error codes:
//   ENOENT on opening for reading                  -> 2 file not found
//   ENOENT on writing (the folder is missing),
//   ENOTDIR, ENAMETOOLONG, ELOOP, EINVAL           -> 3 bad path or file name
//   EMFILE, ENFILE                                 -> 4 too many open files
//   EACCES, EPERM, EROFS, EISDIR, ETXTBSY, EBUSY   -> 5 access denied
//   ENOSPC, EDQUOT, EFBIG                          -> 101 disk full
//   anything else                                  -> 1000 + errno
namespace Runtime {

enum class FileAccess { Read, Write };
int IoCodeForErrno(int error, FileAccess access);

// Reads a whole text file, converted from UTF-8 when its bytes are UTF-8
// (FileTextAsCp932). A byte 26 (Ctrl-Z) ends the file; a line ends at
// LF or CR LF and a CR not followed by LF is dropped; a line asked for after
// the end reads as empty. The file is closed once it has been read.
class TextReader {
 public:
  explicit TextReader(const std::string& path);

  // True when no byte follows what has been read.
  bool AtEnd() const { return pos_ >= text_.size(); }

  std::string ReadLine();

  // Skips bytes of codes 0 to 32, line ends included.
  void SkipBlanks();
  // The following run of bytes above 32, at most maxBytes of them.
  std::string ReadToken(std::size_t maxBytes);
  // Skips to the start of the next line.
  void SkipLine();
  // The number of the line the next read begins in, from 1, for messages
  // that name where in the file a text stands.
  std::size_t Line() const;

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

// Where lines of text go: a file, or a stream for the command-line program.
// Nothing is final before Commit.
class LineWriter {
 public:
  virtual ~LineWriter() = default;
  // Writes the bytes and CR LF.
  virtual void WriteLine(std::string_view text) = 0;
  virtual void Commit() = 0;
};

// Writes a text file so that an existing file of that name is replaced only
// by a complete new one: lines go to a temporary file in the same folder,
// which Commit renames over the target. Without a Commit, or on any failure,
// the temporary file is removed and the old file stays as it was.
//
// A data file is Shift-JIS and must read back as such: when its bytes would
// be taken for UTF-8 (ReadsAsUtf8), Commit ends it with ShiftJisEnding.
enum class WrittenText { Bytes, ShiftJisData };

class TextWriter : public LineWriter {
 public:
  explicit TextWriter(const std::string& path, WrittenText text = WrittenText::Bytes);
  ~TextWriter() override;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void WriteLine(std::string_view text) override;
  // Writes the bytes as they are, line ends included.
  void Write(std::string_view bytes);
  void Commit() override;

 private:
  void Flush();
  void Fail(int error);
  void Discard();

  WrittenText text_;
  Utf8Scan scan_;
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace Runtime

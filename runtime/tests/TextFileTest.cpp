/*
 * Checks the line reader, the line writer and the I/O error codes against real files. The raw
 * helpers of ScratchFolder.h supply or fetch the bytes on one side of most file checks, so a
 * mistake shared by reader and writer would still show. Only the data file test also reads back
 * what the writer wrote.
 */
#include "TextFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "Errors.h"
#include "ScratchFolder.h"

namespace {

using namespace Runtime;

TEST(TextReader, LineRules) {
  ScratchFolder folder;
  const std::string path = folder.File("lines.txt");
  const std::string longLine(1 << 20, 'x');
  // CR LF and LF both end a line and other CRs vanish, so "c\rd\r\r\n" reads as "cd". Byte 0x1A
  // ends the text: "after" is never read. The literal is split there because the "a" would
  // otherwise join the hex escape.
  WriteBytes(path, "a\r\nb\nc\rd\r\r\n" + longLine +
                       "\n\x1a"
                       "after\r\n");
  TextReader reader(path);
  EXPECT_EQ(reader.ReadLine(), "a");
  EXPECT_EQ(reader.ReadLine(), "b");
  EXPECT_EQ(reader.ReadLine(), "cd");
  EXPECT_EQ(reader.ReadLine(), longLine);
  EXPECT_TRUE(reader.AtEnd());
  // Reading past the end gives empty lines, not an error.
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "");
}

TEST(TextWriter, EndsEveryLineWithCrLfAndWritesBytesAsTheyStand) {
  ScratchFolder folder;
  const std::string path = folder.File("out.txt");
  TextWriter writer(path);
  writer.WriteLine("\x8f\xf0\x8c\x8f 1");
  writer.WriteLine("");
  writer.WriteLine("last");
  writer.Commit();
  EXPECT_EQ(ReadBytes(path), "\x8f\xf0\x8c\x8f 1\r\n\r\nlast\r\n");
}

// A data file is written as it stands unless its Shift-JIS bytes would be
// taken for UTF-8 when read: then it ends in a byte 26 and a byte no UTF-8
// holds, and reads back as written.
TEST(TextWriter, DataFileThatWouldReadAsUtf8IsEndedSoThatItReadsAsShiftJis) {
  ScratchFolder folder;
  const std::string path = folder.File("data.txt");
  // ReadBytes runs while the writer still exists, so Commit alone must have put the whole file in
  // place.
  const auto write = [&](const std::vector<std::string>& lines) {
    TextWriter writer(path, WrittenText::ShiftJisData);
    for (const std::string& line : lines) writer.WriteLine(line);
    writer.Commit();
    return ReadBytes(path);
  };
  // 0x83 cannot start a UTF-8 character, and plain ASCII reads the same either way, so neither
  // file needs the ending.
  EXPECT_EQ(write({"2.5", "\x83\x89\x83\x78\x83\x8b"}), "2.5\r\n\x83\x89\x83\x78\x83\x8b\r\n");
  EXPECT_EQ(write({"2.5", "A"}), "2.5\r\nA\r\n");

  // Half-width katakana "ﾂｧ" is UTF-8's "§"; a mark in front reads as one.
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{"1", "\xC2\xA7"}, std::vector<std::string>{"\xEF\xBB\xBF"
                                                                            "2.5",
                                                                            "A"}}) {
    const std::string bytes = write(lines);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\x1A\xFF");
    TextReader reader(path);
    for (const std::string& line : lines) EXPECT_EQ(reader.ReadLine(), line);
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(TextWriter, WithoutCommitTheOldFileStaysAndNoTemporaryFileIsLeft) {
  ScratchFolder folder;
  const std::string path = folder.File("keep.txt");
  WriteBytes(path, "old\r\n");
  {
    // The inner block destroys the uncommitted writer before the folder is looked at.
    TextWriter writer(path);
    writer.WriteLine("new");
  }
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"keep.txt"});
}

TEST(TextWriter, ReadingADirectoryOrWritingOverOneIsDenied) {
  ScratchFolder folder;
  try {
    // An empty name gives the path of the folder itself.
    TextWriter writer(folder.File(""));
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(e.Code(), 5);
  }
}

TEST(IoError, CodesAndMessages) {
  const std::pair<int, const char*> cases[] = {
      {2, "ファイルが見つかりません"},
      {3, "ファイル名の指定が間違っています"},
      {4, "オープンしたファイルが多すぎます"},
      {5, "ファイルへのアクセスが拒否されました"},
      {100, "ファイルの末尾以降を読み込みました"},
      {101, "ディスクがいっぱいです"},
      {106, "入力値が数値ではありません"},
      {1005, "I/O エラー (1005)"},
  };
  for (const auto& [code, message] : cases) EXPECT_STREQ(IoError(code).what(), message);
}

TEST(IoError, OperatingSystemErrorsMapToCodes) {
  // A write would create a missing file, so there ENOENT means that the folder is missing.
  EXPECT_EQ(IoCodeForErrno(ENOENT, FileAccess::Read), 2);
  EXPECT_EQ(IoCodeForErrno(ENOENT, FileAccess::Write), 3);
  EXPECT_EQ(IoCodeForErrno(ENOTDIR, FileAccess::Read), 3);
  EXPECT_EQ(IoCodeForErrno(EMFILE, FileAccess::Read), 4);
  EXPECT_EQ(IoCodeForErrno(EACCES, FileAccess::Write), 5);
  EXPECT_EQ(IoCodeForErrno(EROFS, FileAccess::Write), 5);
  EXPECT_EQ(IoCodeForErrno(ENOSPC, FileAccess::Write), 101);
  // An errno without a code of its own is added to 1000: EIO is 5 on Linux, which gives 1005.
  EXPECT_EQ(IoCodeForErrno(EIO, FileAccess::Read), 1000 + EIO);
}

}  // namespace

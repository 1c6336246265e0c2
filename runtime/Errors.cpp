#include "Errors.h"

namespace Runtime {

std::string IoError::MessageFor(int code) {
  switch (code) {
    case 2: return "ファイルが見つかりません";                    // file not found
    case 3: return "ファイル名の指定が間違っています";            // the file name is wrong
    case 4: return "オープンしたファイルが多すぎます";            // too many open files
    case 5: return "ファイルへのアクセスが拒否されました";        // access denied
    case 100: return "ファイルの末尾以降を読み込みました";        // read beyond the end
    case 101: return "ディスクがいっぱいです";                    // the disk is full
    case 106: return "入力値が数値ではありません";                // the input is not a number
    default: return "I/O エラー (" + std::to_string(code) + ")";  // I/O error
  }
}

OutOfDoubleRange::OutOfDoubleRange(const std::string& place, const std::string& text)
    // "<place> '<text>' is not a finite number within ±1.797E308"
    : Error(place + " '" + text + "' は ±1.797E308 以内の有限の数ではありません") {}

std::string FailureMessage(const std::exception_ptr& failure, During during) {
  const bool analysis = during == During::Analysis;
  try {
    std::rethrow_exception(failure);
  } catch (const Error& e) {
    return e.what();
  } catch (const std::exception& e) {
    // "An error occurred during the analysis: ...", "An error occurred: ..."
    return (analysis ? "分析中にエラーが発生しました: " : "エラーが発生しました: ") + std::string(e.what());
  } catch (...) {
    // "An unknown error occurred (during the analysis)"
    return analysis ? "分析中に原因不明のエラーが発生しました" : "原因不明のエラーが発生しました";
  }
}

}  // namespace Runtime

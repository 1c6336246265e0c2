/*
 * Holds the Japanese and English wording of the messages and turns a Message into the text that is
 * shown. A Message carries either a code with its values or a finished plain text, and no wording
 * is chosen when it is made. MessageIn makes the choice: it hands a plain text back as it is, or
 * finds the code's entry through FormOf, picks the form for the language and lets FillForm put the
 * values in the places of %1 to %9. The table is the one piece of shared state; it is built at the
 * first lookup and stays constant from then on.
 */
#include "Messages.h"

#include <utility>

// The forms are marked for Qt's translation tools, which read them from this
// file; the core itself links no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace Runtime {

// The table sits inside the function so that it is built at the first call, once, even when
// several threads arrive together. An Error asks for its Japanese text while it is being
// constructed, so a lookup can come from any place that throws, including the initialisation of
// another file's globals, and must not depend on the order in which globals are set up.
const std::vector<MessageForm>& MessageForms() {
  // The order of the entries matters: FormOf takes the code's numeric value as the position and
  // does not compare the code written in the entry. Counted from 0, FileNotFound stands at 7, so
  // its enumerator must have the value 7. A new message needs its enumerator and its entry at the
  // same place in both lists; an entry put in or left out on one side alone shifts the texts of
  // all the codes after it. Both forms of an entry must number their values alike, since one list
  // of values fills either.
  static const std::vector<MessageForm> forms = {
      // The floating-point and integer errors.
      {MessageCode::InvalidOperation, QT_TRANSLATE_NOOP("Runtime::Messages", "不正な浮動小数点数演算命令"),
       "Invalid floating point operation"},
      {MessageCode::DivisionByZero, QT_TRANSLATE_NOOP("Runtime::Messages", "0 による浮動小数点数除算"),
       "Floating point division by zero"},
      {MessageCode::FloatOverflow, QT_TRANSLATE_NOOP("Runtime::Messages", "浮動小数点数のオーバーフロー"),
       "Floating point overflow"},
      {MessageCode::IntegerOverflow, QT_TRANSLATE_NOOP("Runtime::Messages", "整数のオーバーフロー"),
       "Integer overflow"},
      // The conversions of typed texts.
      {MessageCode::NotAFloat, QT_TRANSLATE_NOOP("Runtime::Messages", "'%1' は浮動小数点数ではありません"),
       "'%1' is not a valid floating point value"},
      {MessageCode::NotAnInteger, QT_TRANSLATE_NOOP("Runtime::Messages", "'%1' は整数ではありません"),
       "'%1' is not a valid integer value"},
      {MessageCode::CharacterNotInCp932,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 行目の文字「%2」は Shift-JIS (コードページ 932) で表せません"),
       "The character \"%2\" on line %1 cannot be written in Shift-JIS (code page 932)"},
      // The file errors.
      {MessageCode::FileNotFound, QT_TRANSLATE_NOOP("Runtime::Messages", "ファイルが見つかりません"), "File not found"},
      {MessageCode::InvalidFileName, QT_TRANSLATE_NOOP("Runtime::Messages", "ファイル名の指定が間違っています"),
       "Invalid file name"},
      {MessageCode::TooManyOpenFiles, QT_TRANSLATE_NOOP("Runtime::Messages", "オープンしたファイルが多すぎます"),
       "Too many open files"},
      {MessageCode::FileAccessDenied, QT_TRANSLATE_NOOP("Runtime::Messages", "ファイルへのアクセスが拒否されました"),
       "File access denied"},
      {MessageCode::ReadBeyondEndOfFile, QT_TRANSLATE_NOOP("Runtime::Messages", "ファイルの末尾以降を読み込みました"),
       "Read beyond end of file"},
      {MessageCode::DiskFull, QT_TRANSLATE_NOOP("Runtime::Messages", "ディスクがいっぱいです"), "Disk full"},
      {MessageCode::InvalidNumericInput, QT_TRANSLATE_NOOP("Runtime::Messages", "入力値が数値ではありません"),
       "Invalid numeric input"},
      {MessageCode::IoError, QT_TRANSLATE_NOOP("Runtime::Messages", "I/O エラー (%1)"), "I/O error %1"},
      {MessageCode::XlsxNotWritten, QT_TRANSLATE_NOOP("Runtime::Messages", "XLSX ブックを書き出せません: %1"),
       "The XLSX workbook cannot be written: %1"},
      // The search's arguments and its bracket.
      {MessageCode::SearchGroupsOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages", "群の数は 2 以上 %1 以下で指定してください"),
       "The number of groups must be from 2 to %1"},
      {MessageCode::SearchLevelOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages", "有意水準は 0.001 (0.1%) 以上 1 (100%) 未満で指定してください"),
       "The significance level must be at least 0.001 (0.1%) and below 1 (100%)"},
      {MessageCode::UnsuitableBracket, QT_TRANSLATE_NOOP("Runtime::Messages", "上限と下限の組み合わせが不適切です。"),
       "The upper and lower limits do not bracket the critical value."},
      // The distributions computed directly.
      {MessageCode::GroupsOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages", "群の数は 2 以上 1000 以下で指定してください"),
       "The number of groups must be from 2 to 1000"},
      {MessageCode::DegreesOfFreedomTooFew,
       QT_TRANSLATE_NOOP("Runtime::Messages", "自由度は 0.01 以上で指定してください"),
       "The degrees of freedom must be at least 0.01"},
      {MessageCode::QNotANumber, QT_TRANSLATE_NOOP("Runtime::Messages", "q は数値で指定してください"),
       "q must be a number"},
      {MessageCode::LevelOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages", "有意水準は 0 より大きく 1 未満で指定してください"),
       "The significance level must be above 0 and below 1"},
      {MessageCode::ComparisonsOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages", "比較の数は 1 以上 999 以下で指定してください"),
       "The number of comparisons must be from 1 to 999"},
      {MessageCode::LambdaOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages", "λ は 0 より大きく 1 未満で指定してください"),
       "λ must be above 0 and below 1"},
      {MessageCode::CNotANumber, QT_TRANSLATE_NOOP("Runtime::Messages", "c は数値で指定してください"),
       "c must be a number"},
      {MessageCode::OneSidedLevelTooHigh,
       QT_TRANSLATE_NOOP("Runtime::Messages", "片側の有意水準は 0.5 未満で指定してください"),
       "A one-sided significance level must be below 0.5"},
      // The data an analysis cannot write.
      {MessageCode::TotalSumOfSquaresOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages",
                         "全平方和 %1 は書き出せる数の範囲 (1E-308 から 1E308) を超えています: 単位を変えて (10 "
                         "の累乗を掛けて) 分析してください"),
       "The total sum of squares, %1, is beyond the range of numbers that can be written (1E-308 to 1E308): analyse "
       "the data in other units (times a power of 10)"},
      // The workbench's grids, files and analyses.
      {MessageCode::PastedRowsDoNotFit,
       QT_TRANSLATE_NOOP("Runtime::Messages", "貼り付けるデータの行が表に収まりません (表の行は %1 行です)"),
       "The pasted rows do not fit into the table (it has %1 rows)"},
      {MessageCode::PastedColumnsTooMany,
       QT_TRANSLATE_NOOP("Runtime::Messages", "貼り付けるデータの列が多すぎます (群は最大 %1 です)"),
       "The pasted data has too many columns (at most %1 groups)"},
      {MessageCode::TableGroupsTooManyToSave,
       QT_TRANSLATE_NOOP("Runtime::Messages", "表の群の数 %1 が多すぎて保存できません (最大 %2)"),
       "The table's %1 groups are too many to save (at most %2)"},
      {MessageCode::FileGroupsTooMany,
       QT_TRANSLATE_NOOP("Runtime::Messages", "ファイルの群の数 %1 が多すぎます (最大 %2)"),
       "The file's %1 groups are too many (at most %2)"},
      // Data files as researchers have them: their kinds, sheets, layouts and cells.
      {MessageCode::FileUnreadable, QT_TRANSLATE_NOOP("Runtime::Messages", "%1 は %2 ファイルとして読めません: %3"),
       "%1 cannot be read as a %2 file: %3"},
      {MessageCode::NoSuchSheet, QT_TRANSLATE_NOOP("Runtime::Messages", "%1 にシート '%2' はありません (シート: %3)"),
       "%1 has no sheet '%2' (sheets: %3)"},
      {MessageCode::NoData, QT_TRANSLATE_NOOP("Runtime::Messages", "%1 にデータがありません"), "%1 holds no data"},
      {MessageCode::ChooseLayoutColumns,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 の群の列と値の列を選んでください (群の候補: %2; 値の候補: %3)"),
       "Choose the column of the groups and the column of the values of %1 (groups could be: %2; values could be: "
       "%3)"},
      {MessageCode::NoSuchColumn, QT_TRANSLATE_NOOP("Runtime::Messages", "%1 に列 '%2' はありません (列: %3)"),
       "%1 has no column '%2' (columns: %3)"},
      {MessageCode::NoLayout, QT_TRANSLATE_NOOP("Runtime::Messages", "%1 に群の列と値の列が見つかりません (列: %2)"),
       "%1 has no column of groups and column of values (columns: %2)"},
      {MessageCode::CellNotANumber,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 の %2 行目、列 '%3' の '%4' は数ではありません"),
       "%1, row %2, column '%3': '%4' is not a number"},
      {MessageCode::SheetCellNotANumber,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 のシート %2、%3 行目、列 '%4' の '%5' は数ではありません"),
       "%1, sheet %2, row %3, column '%4': '%5' is not a number"},
      {MessageCode::LabelNotInCp932,
       QT_TRANSLATE_NOOP("Runtime::Messages", "群 '%1' のラベルは Shift-JIS (コードページ 932) で表せません"),
       "The label of group '%1' cannot be written in Shift-JIS (code page 932)"},
      {MessageCode::SummaryTableGiven,
       QT_TRANSLATE_NOOP("Runtime::Messages",
                         "%1 は要約 (群、データ数、平均、標準偏差) の表です: 要約データとして読み込んでください"),
       "%1 is a summary table (group, n, mean, SD): load it as summary data"},
      {MessageCode::NotASummaryTable,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 は要約 (群、データ数、平均、標準偏差) の表ではありません"),
       "%1 is no summary table (group, n, mean, SD)"},
      {MessageCode::MissingValuesSkipped, QT_TRANSLATE_NOOP("Runtime::Messages", "欠測値を除きました: %1"),
       "Missing values skipped: %1"},
      // The summary CSV and the summary grid's row of standard deviations.
      {MessageCode::SummaryHeaderMissing,
       QT_TRANSLATE_NOOP("Runtime::Messages", "1 行目が見出し label,n,mean,sd ではありません"),
       "Line 1 is not the header label,n,mean,sd"},
      {MessageCode::SummaryFieldCount,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 行目の列の数が %2 です: label,n,mean,sd の 4 列が必要です"),
       "Line %1 has %2 fields: label,n,mean,sd needs 4"},
      {MessageCode::SummaryQuoteNotClosed,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 行目の引用符が閉じていないか、閉じた引用符の後に文字があります"),
       "Line %1: a quoted field is not closed, or text follows its closing quote"},
      {MessageCode::SummaryNNotWhole,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 行目 (群 %2) の n '%3' は整数ではありません"),
       "Line %1 (group %2): n '%3' is not a whole number"},
      {MessageCode::SummaryNBelowOne,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 行目 (群 %2) の n は 1 以上で指定してください (%3)"),
       "Line %1 (group %2): n must be at least 1, not %3"},
      {MessageCode::SummaryValueNotANumber,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 行目 (群 %2) の %3 '%4' は数値ではありません"),
       "Line %1 (group %2): %3 '%4' is not a number"},
      {MessageCode::SummarySdInvalid,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 行目 (群 %2) の sd は 0 以上の有限の数で指定してください (%3)"),
       "Line %1 (group %2): sd must be a finite number of 0 or more, not %3"},
      {MessageCode::SdMissing,
       QT_TRANSLATE_NOOP("Runtime::Messages",
                         "群 %1 (%2) の標準偏差が空です: 標準偏差はすべての群に入れるか、すべて空にしてください"),
       "Group %1 (%2) has no SD: give the SD of every group, or of none"},
      {MessageCode::SdNegative,
       QT_TRANSLATE_NOOP("Runtime::Messages", "群 %1 (%2) の標準偏差 '%3' は 0 以上の数ではありません"),
       "The SD of group %1 (%2), '%3', is not a number of 0 or more"},
      {MessageCode::MswgNotANumber,
       QT_TRANSLATE_NOOP("Runtime::Messages", "MSWG '%1' は数値ではありません: 標準偏差から求めるには空にしてください"),
       "MSWG '%1' is not a number: leave it empty to derive it from the SDs"},
      {MessageCode::MswgNotKept,
       QT_TRANSLATE_NOOP("Runtime::Messages",
                         "MSWG %1 はファイルに保存されません: 読み込むと MSWG は標準偏差から求めた %2 になります"),
       "MSWG %1 is not kept in the file: loaded again, MSWG is %2, derived from the SDs"},
      {MessageCode::ChooseControl, QT_TRANSLATE_NOOP("Runtime::Messages", "対照群を選んでください"),
       "Choose the control group"},
      {MessageCode::ComparisonsBelowOne, QT_TRANSLATE_NOOP("Runtime::Messages", "比較の数は 1 以上で指定してください"),
       "The number of comparisons must be 1 or more"},
      {MessageCode::TNotANumber, QT_TRANSLATE_NOOP("Runtime::Messages", "t は数値で指定してください"),
       "t must be a number"},
      {MessageCode::NeedsDegreesOfFreedomWithin,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 法には群内の自由度が必要です: 観測値が 2 個以上の群を含めてください"),
       "%1 needs degrees of freedom within the groups: include a group of two or more observations"},
      {MessageCode::NeedsObservations,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 法には各群の観測値が必要です: Raw Data のタブで分析してください"),
       "%1 needs each group's observations: analyse the tab Raw Data"},
      {MessageCode::NeedsSds,
       QT_TRANSLATE_NOOP("Runtime::Messages",
                         "%1 法には各群の標準偏差が必要です: 標準偏差の行を埋めるか Raw Data のタブで分析してください"),
       "%1 needs each group's standard deviation: fill in the row SD, or analyse the tab Raw Data"},
      {MessageCode::GroupTooSmall,
       QT_TRANSLATE_NOOP("Runtime::Messages",
                         "群 %1 (%2) の観測値が 2 個未満です: %3 法には各群 2 個以上の観測値が必要です"),
       "Group %1 (%2) has fewer than 2 observations: %3 needs at least 2 in each group"},
      {MessageCode::GroupWithoutVariance,
       QT_TRANSLATE_NOOP("Runtime::Messages", "群 %1 (%2) の分散が 0 です: %3 法では分散のない群を比較できません"),
       "Group %1 (%2) has no variance: %3 cannot compare groups without variance"},
      {MessageCode::LabelNotValidCp932,
       QT_TRANSLATE_NOOP("Runtime::Messages", "群 %1 のラベルは Shift-JIS (コードページ 932) として正しくありません"),
       "The label of group %1 is not valid Shift-JIS (code page 932)"},
      // Values that no double carries, refused where they stand: a cell of the
      // grid or the MSWG field in the window, a line of the file for tukey.
      {MessageCode::ObservationOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages", "観測値 '%1' は ±1.797E308 以内の有限の数ではありません"),
       "The observation '%1' is not a finite number within ±1.797E308"},
      {MessageCode::GridObservationOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages",
                         "群 %1 (%2) の %3 番目の観測値 '%4' は ±1.797E308 以内の有限の数ではありません"),
       "Observation %3 of group %1 (%2), '%4', is not a finite number within ±1.797E308"},
      {MessageCode::GridMeanOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages", "群 %1 (%2) の平均値 '%3' は ±1.797E308 以内の有限の数ではありません"),
       "The mean of group %1 (%2), '%3', is not a finite number within ±1.797E308"},
      {MessageCode::GridSdOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages", "群 %1 (%2) の標準偏差 '%3' は ±1.797E308 以内の有限の数ではありません"),
       "The SD of group %1 (%2), '%3', is not a finite number within ±1.797E308"},
      {MessageCode::MswgOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages", "MSWG '%1' は ±1.797E308 以内の有限の数ではありません"),
       "MSWG '%1' is not a finite number within ±1.797E308"},
      {MessageCode::LineObservationOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages",
                         "%1 行目 %2 列目の観測値 '%3' は ±1.797E308 以内の有限の数ではありません"),
       "Line %1, field %2: the observation '%3' is not a finite number within ±1.797E308"},
      {MessageCode::LineValueOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 行目 (群 %2) の %3 '%4' は ±1.797E308 以内の有限の数ではありません"),
       "Line %1 (group %2): %3 '%4' is not a finite number within ±1.797E308"},
      {MessageCode::LineMswgOutOfRange,
       QT_TRANSLATE_NOOP("Runtime::Messages", "%1 行目の MSWG '%2' は ±1.797E308 以内の有限の数ではありません"),
       "Line %1: MSWG '%2' is not a finite number within ±1.797E308"},
      // Exceptions that are none of the system's errors, caught by the windows.
      {MessageCode::AnalysisFailed, QT_TRANSLATE_NOOP("Runtime::Messages", "分析中にエラーが発生しました: %1"),
       "An error occurred during the analysis: %1"},
      {MessageCode::AnalysisFailedUnknown,
       QT_TRANSLATE_NOOP("Runtime::Messages", "分析中に原因不明のエラーが発生しました"),
       "An unknown error occurred during the analysis"},
      {MessageCode::OperationFailed, QT_TRANSLATE_NOOP("Runtime::Messages", "エラーが発生しました: %1"),
       "An error occurred: %1"},
      {MessageCode::OperationFailedUnknown, QT_TRANSLATE_NOOP("Runtime::Messages", "原因不明のエラーが発生しました"),
       "An unknown error occurred"},
      // "file for the output of the calculation results": the report's dialog.
      {MessageCode::ReportFileTitle, QT_TRANSLATE_NOOP("Runtime::Messages", "計算結果の出力用ファイル"),
       "File for the calculation results"},
  };
  // The reference stays valid until the program's statics are destroyed, which lets FormOf return
  // a reference to an entry and MessageIn use it without a copy.
  return forms;
}

namespace {

// Whether a value's place, "%" and a digit from 1 to 9, starts at `at`, which must lie within the
// form. A "%" before anything else is ordinary text, so the "(0.1%)" and "(100%)" of the
// significance level messages need no escape. Only one digit counts: "%12" is the place of value 1
// followed by a "2", and "%0" is no place at all. The length is tested before the next byte is
// read, for a form that ends in "%".
bool IsMarker(const std::string& form, std::size_t at) {
  return form[at] == '%' && at + 1 < form.size() && form[at + 1] >= '1' && form[at + 1] <= '9';
}

}  // namespace

// A direct index without a search or a range check: the code must be one that has an entry, and
// the table must keep the order of the enumerators. IntegerOverflow, for example, is the fourth
// entry and is found at position 3.
const MessageForm& FormOf(MessageCode code) { return MessageForms()[static_cast<std::size_t>(code)]; }

// The values are kept in the order given: the first fills %1, the second %2. Their number is not
// compared with the form here; FillForm copes with too few or too many. They are inserted byte for
// byte, so a label or a file name has to be UTF-8 already, like the forms, and not code page 932.
Message::Message(MessageCode code, std::vector<std::string> values) : code_(code), values_(std::move(values)) {}

// A message outside the catalogue, whose text is the same in both languages. It sets no code,
// which is how MessageIn recognises it, and stores the text as the first value, where MessageIn
// looks for it. The text is not taken for a form, so a "%1" in it is shown as typed.
Message Message::Plain(std::string text) {
  Message message;
  message.values_.push_back(std::move(text));
  return message;
}

// Error's constructor calls this to fill what(), so what() is Japanese whatever the user's
// language. A front end that wants the other language passes the Message from Told() to MessageIn
// instead.
std::string Message::Japanese() const { return MessageIn(Language::Japanese, *this); }

std::string FillForm(const std::string& form, const std::vector<std::string>& values) {
  std::string text;
  for (std::size_t i = 0; i < form.size(); ++i) {
    // The position of the value that the next byte would name: "1" gives 0, "9" gives 8. At the
    // last byte there is no next one, and values.size() makes the test below fail. The number
    // means something only if IsMarker agrees: a byte below "1" gives a negative difference that
    // becomes a huge size_t, and a letter gives a position that stands for nothing.
    const std::size_t n = i + 1 < form.size() ? static_cast<std::size_t>(form[i + 1] - '1') : values.size();
    // A place without a value stays visible: for "%3" with two values n is 2, the test fails, and
    // the "%" and then the "3" are copied as text. A value that no place names is left out.
    if (IsMarker(form, i) && n < values.size()) {
      // The value goes straight to the output and is not scanned again, so a label or file name
      // that contains "%2" comes out unchanged and does not draw in another value.
      text += values[n];
      // Steps over the digit; the loop's own increment has passed only the "%".
      ++i;
    } else {
      text += form[i];
    }
  }
  return text;
}

// The text of a message in the given language; any language other than Japanese gets the English
// form. The same Message can be asked for in both, since nothing in it is changed.
std::string MessageIn(Language language, const Message& message) {
  // Without a code there is no form to look up, and this test must come before the code is
  // dereferenced below. front() needs at least one value, which Plain provides.
  if (!message.Code()) return message.Values().front();
  const MessageForm& form = FormOf(*message.Code());
  return FillForm(language == Language::Japanese ? form.japanese : form.english, message.Values());
}

}  // namespace Runtime

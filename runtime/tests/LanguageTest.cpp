/*
 * Checks how the language is found from the locale and how the core's errors are told in Japanese
 * and English. The locale tests go from a plain name to the environment variables, which a fixture
 * clears and restores. The message tests throw or build errors, then read what() for the Japanese
 * text and pass Told() to MessageIn for the English one. Texts without a known form must come
 * through unchanged in both languages.
 */
#include "Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Cp932.h"
#include "Errors.h"
#include "Messages.h"
#include "NumberFormat.h"

namespace {

using Runtime::Language;

struct LocaleCase {
  const char* name;
  Language language;
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, JapaneseAndNoLanguageKeepJapanese) {
  EXPECT_EQ(Runtime::LanguageOfLocale(GetParam().name), GetParam().language) << "locale '" << GetParam().name << "'";
}

// Japanese is kept for names that state no language: C, POSIX and the empty name. Any other
// language gets English. The language part must match as a whole, so "jam" is not taken for "ja".
const LocaleCase kLocales[] = {
    {"ja_JP.UTF-8", Language::Japanese},
    {"ja_JP.eucJP", Language::Japanese},
    {"ja", Language::Japanese},
    {"C", Language::Japanese},
    {"C.UTF-8", Language::Japanese},
    {"POSIX", Language::Japanese},
    {"", Language::Japanese},
    {"en_US.UTF-8", Language::English},
    {"en", Language::English},
    {"de_DE", Language::English},
    {"fr_FR.UTF-8@euro", Language::English},
    // Javanese and Jamaican-style names start like Japanese but are not it.
    {"jv_ID", Language::English},
    {"jam", Language::English},
};
// No name generator is given, because locale names hold dots and hyphens that test names may not;
// the cases are numbered instead.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleLanguage, ::testing::ValuesIn(kLocales));

// Sets the locale variables for one test and puts them back afterwards.
class LocaleVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // The value is copied before the variable is removed, since getenv's pointer may not stay
      // valid afterwards. An unset variable is kept as nullopt, apart from one that is set but
      // empty.
      saved_.push_back(value == nullptr ? std::nullopt : std::optional<std::string>(value));
      ::unsetenv(name);
    }
  }
  // GoogleTest calls this even after a failed assertion, so the variables are restored in that
  // case too.
  void TearDown() override {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kNames[i]);
      }
    }
  }
  // saved_ is filled in this order, and TearDown pairs names and values by index.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

// Each step adds to the variables set before it, so the order matters: LANG gives English,
// LC_MESSAGES then overrides it with Japanese, an empty LC_ALL changes nothing, and a German
// LC_ALL finally gives English.
TEST_F(LocaleVariables, AllBeforeMessagesBeforeLangAndEmptyOnesSkipped) {
  EXPECT_EQ(Runtime::SystemLanguage(), Language::Japanese);  // none set: the C locale
  ::setenv("LANG", "en_US.UTF-8", 1);
  EXPECT_EQ(Runtime::SystemLanguage(), Language::English);
  ::setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
  EXPECT_EQ(Runtime::MessagesLocaleName(), "ja_JP.UTF-8");
  EXPECT_EQ(Runtime::SystemLanguage(), Language::Japanese);
  ::setenv("LC_ALL", "", 1);
  EXPECT_EQ(Runtime::MessagesLocaleName(), "ja_JP.UTF-8");
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(Runtime::SystemLanguage(), Language::English);
}

// The core's errors as its operations throw them, and their English forms.
struct MessageCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything. The error is
  // made when the test runs, not when the table is built.
  Runtime::Error (*make)();
  const char* english;
};

// Runs the operation and returns the error it throws as a plain Error. The copy drops the derived
// type but keeps the text and the message that the tests read.
template <typename Operation>
Runtime::Error MessageOf(Operation operation) {
  try {
    operation();
  } catch (const Runtime::Error& e) {
    return e;
  }
  // Reached when nothing was thrown; this text matches no expected message, so the case fails.
  return Runtime::Error("no error");
}

// The lambdas that return IoError or an overflow error name Error as their return type, because a
// function pointer returning a derived class would not convert to the type of make. Code 2 has a
// sentence of its own, while 77 shows the general form with the number.
const MessageCase kMessages[] = {
    {"not_a_float", [] { return MessageOf([] { Runtime::StrToFloat("1,5x"); }); },
     "'1,5x' is not a valid floating point value"},
    {"not_an_integer", [] { return MessageOf([] { Runtime::StrToInt("3 "); }); }, "'3 ' is not a valid integer value"},
    {"file_not_found", []() -> Runtime::Error { return Runtime::IoError(2); }, "File not found"},
    {"other_io_code", []() -> Runtime::Error { return Runtime::IoError(77); }, "I/O error 77"},
    {"overflow", []() -> Runtime::Error { return Runtime::Overflow(); }, "Floating point overflow"},
    {"integer_overflow", []() -> Runtime::Error { return Runtime::IntegerOverflow(); }, "Integer overflow"},
    {"unconvertible_character",
     [] {
       return MessageOf([] {
         Runtime::FileTextAsCp932(
             "\xEF\xBB\xBF"
             "a\nb\xF0\x9F\x98\x80\n");
       });
     },
     "The character \"\xF0\x9F\x98\x80\" on line 2 cannot be written in Shift-JIS (code page 932)"},
    // A message that is no known form passes unchanged.
    {"unknown", [] { return Runtime::Error("Possible Error ===>  Cells[1,2] = x"); },
     "Possible Error ===>  Cells[1,2] = x"},
};

class CoreMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(CoreMessage, EnglishFormAroundTheSameValuesJapaneseUnchanged) {
  const Runtime::Error error = GetParam().make();
  EXPECT_EQ(Runtime::MessageIn(Language::English, error.Told()), GetParam().english) << "message: " << error.what();
  EXPECT_EQ(Runtime::MessageIn(Language::Japanese, error.Told()), error.what());
}

INSTANTIATE_TEST_SUITE_P(Messages, CoreMessage, ::testing::ValuesIn(kMessages),
                         [](const auto& info) { return std::string(info.param.name); });

// Every form, thrown by its code with values that hold pattern characters
// and markers, says its Japanese form in what() and its English form in
// English, with the same values in their places.
TEST(MessageForms, EachFormThrownByCodeFillsBothLanguages) {
  // The second value looks like a place marker itself, so it must be inserted as text and not
  // filled again.
  const std::vector<std::string> values = {"a.b*(c)", "[%2]"};
  for (const Runtime::MessageForm& form : Runtime::MessageForms()) {
    const Runtime::Error error(form.code, values);
    // FillForm also makes the expected text, so this checks that the code finds the right form and
    // values; exact wordings are checked by the cases with literal texts.
    EXPECT_EQ(error.what(), Runtime::FillForm(form.japanese, values)) << "form: " << form.japanese;
    EXPECT_EQ(Runtime::MessageIn(Language::English, error.Told()), Runtime::FillForm(form.english, values))
        << "form: " << form.japanese;
  }
}

TEST(CodedMessage, ThrownByCodeSaysJapaneseInWhatAndEnglishInMessageIn) {
  try {
    // Caught as the base class, which shows that the code and values can be read without knowing
    // the derived type.
    throw Runtime::ArgumentError(Runtime::MessageCode::FileGroupsTooMany, {"1200", "1000"});
  } catch (const Runtime::Error& e) {
    EXPECT_STREQ(e.what(), "ファイルの群の数 1200 が多すぎます (最大 1000)");
    EXPECT_EQ(Runtime::MessageIn(Language::English, e.Told()), "The file's 1200 groups are too many (at most 1000)");
  }
}

// A library's words, or anything else no form makes, pass through as they are.
TEST(CodedMessage, ATextWithoutAFormPassesThrough) {
  const Runtime::Error error("std::bad_alloc: 不明");
  // No code means there is no form to translate, so MessageIn has only the text itself to return.
  EXPECT_FALSE(error.Told().Code());
  EXPECT_STREQ(error.what(), "std::bad_alloc: 不明");
  EXPECT_EQ(Runtime::MessageIn(Language::English, error.Told()), "std::bad_alloc: 不明");
  EXPECT_EQ(Runtime::MessageIn(Language::Japanese, error.Told()), "std::bad_alloc: 不明");
}

}  // namespace

namespace {

// A whole pasted sheet in one cell makes a message of megabytes.
TEST(MessageForms, AValueOfMegabytesIsCarried) {
  // Four million digits followed by an "x" are no integer, so the error must quote the entire
  // text. Carrying the value in the message lets the English sentence be built without searching
  // the Japanese one for it.
  const std::string cell(4'000'000, '7');
  // Capturing by reference works because MessageOf runs the operation before it returns.
  const Runtime::Error error = MessageOf([&] { Runtime::StrToInt(cell + "x"); });
  EXPECT_EQ(Runtime::MessageIn(Language::English, error.Told()), "'" + cell + "x' is not a valid integer value");
}

}  // namespace

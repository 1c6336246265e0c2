#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Methods.h"
#include "Table.h"

// The manual page (packaging/tukey.1.in) against tukey's tables: its
// synopsis names every command and only the options each takes, and its
// list of options is the option table's.
namespace {

std::vector<std::string> PageLines() {
  std::ifstream file(PT_MAN_PAGE);
  EXPECT_TRUE(file.good()) << PT_MAN_PAGE;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The lines of a section, from its .SH to the next.
std::vector<std::string> Section(const std::string& name) {
  std::vector<std::string> section;
  bool inside = false;
  for (const std::string& line : PageLines()) {
    if (line.rfind(".SH ", 0) == 0) {
      inside = line == ".SH " + name;
    } else if (inside) {
      section.push_back(line);
    }
  }
  EXPECT_FALSE(section.empty()) << name;
  return section;
}

// A line of roff as plain words: the request and the font escapes gone, a
// dash a dash, quotes and punctuation spaces.
std::vector<std::string> Words(const std::string& line) {
  std::string text;
  for (std::size_t k = line.rfind('.', 0) == 0 ? line.find(' ') : 0; k < line.size(); ++k) {
    if (line[k] == '\\' && k + 1 < line.size()) {
      if (line[k + 1] == '-') text += '-';
      if (line[k + 1] == 'f') ++k;  // \fB, \fR: the font's letter follows
      ++k;
    } else {
      text += std::string("\"[],").find(line[k]) != std::string::npos ? ' ' : line[k];
    }
  }
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

bool IsOption(const std::string& word) { return word.size() > 1 && word[0] == '-' && word != "-"; }

// The options a synopsis form of the usage or the page names.
std::set<std::string> OptionsOf(const std::vector<std::string>& words) {
  std::set<std::string> options;
  for (const std::string& word : words) {
    if (IsOption(word)) options.insert(word);
  }
  return options;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

// The page's synopsis, form by form: the commands ("summary|raw" names
// two) or the option alone, and the options it names.
struct Form {
  std::vector<std::string> commands;
  std::set<std::string> options;
};

std::vector<Form> PageSynopsis() {
  std::vector<Form> forms;
  std::vector<std::string> words;
  std::vector<std::string> lines = Section("SYNOPSIS");
  lines.push_back(".br");
  for (const std::string& line : lines) {
    if (line != ".br") {
      for (const std::string& word : Words(line)) words.push_back(word);
      continue;
    }
    EXPECT_GE(words.size(), 2u) << "a form of the synopsis";
    EXPECT_EQ(words[0], "tukey");
    if (words.size() < 2) continue;
    forms.push_back({Split(words[1], '|'), OptionsOf({words.begin() + 2, words.end()})});
    words.clear();
  }
  return forms;
}

// The page's options: the tag of each paragraph of the section OPTIONS,
// with the paragraph's words.
std::map<std::string, std::vector<std::string>> PageOptions() {
  std::map<std::string, std::vector<std::string>> options;
  const std::vector<std::string> lines = Section("OPTIONS");
  std::vector<std::string> tagged;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k] == ".TP" && k + 1 < lines.size()) {
      tagged.clear();
      for (const std::string& word : Words(lines[++k])) {
        if (IsOption(word)) tagged.push_back(word);
      }
      for (const std::string& option : tagged) options[option];
    } else {
      for (const std::string& word : Words(lines[k])) {
        for (const std::string& option : tagged) options[option].push_back(word);
      }
    }
  }
  return options;
}

// Whether every command of a form takes the option.
bool TakenByAll(const std::vector<std::string>& commands, const std::string& option) {
  const Tukey::OptionEntry* entry = Tukey::OptionOf(option);
  for (const std::string& name : commands) {
    const Tukey::CommandEntry* command = Tukey::CommandOf(name);
    if (entry == nullptr || command == nullptr || (entry->commands & command->bit) == 0) return false;
  }
  return true;
}

TEST(ManPage, ListsTheOptionsOfTheTable) {
  std::set<std::string> table;
  for (const Tukey::OptionEntry& option : Tukey::OptionTable()) table.insert(option.name);
  std::set<std::string> page;
  for (const auto& [name, words] : PageOptions()) page.insert(name);
  EXPECT_EQ(page, table);
}

TEST(ManPage, SynopsisNamesEveryCommandWithTheOptionsItTakes) {
  const std::vector<Form> forms = PageSynopsis();
  std::map<std::string, std::set<std::string>> named;  // by command, the options its forms name
  for (const Form& form : forms) {
    for (const std::string& name : form.commands) {
      if (IsOption(name)) {
        const Tukey::OptionEntry* alone = Tukey::AloneOptionOf(name);
        EXPECT_TRUE(alone != nullptr) << "tukey " << name;
        EXPECT_TRUE(form.options.empty()) << "tukey " << name;
        continue;
      }
      EXPECT_NE(Tukey::CommandOf(name), nullptr) << "tukey " << name;
      named[name].insert(form.options.begin(), form.options.end());
    }
    for (const std::string& option : form.options) {
      EXPECT_TRUE(TakenByAll(form.commands, option)) << "tukey " << form.commands[0] << " ... " << option;
    }
  }
  for (const Tukey::CommandEntry& command : Tukey::CommandTable()) {
    ASSERT_EQ(named.count(command.name), 1u) << "tukey " << command.name;
    for (const Tukey::OptionEntry& option : Tukey::OptionTable()) {
      if ((option.commands & command.bit) == 0) continue;
      EXPECT_EQ(named[command.name].count(option.name), 1u) << "tukey " << command.name << " " << option.name;
    }
  }
  for (const Tukey::OptionEntry& option : Tukey::OptionTable()) {
    if (option.alone == nullptr) continue;
    bool found = false;
    for (const Form& form : forms) found = found || form.commands == std::vector<std::string>{option.name};
    EXPECT_TRUE(found || std::string(option.name) == "-h") << "tukey " << option.name;
  }
}

// The usage's synopsis, from the command table, names only options that
// its commands take.
TEST(ManPage, UsageSynopsisNamesOnlyOptionsTaken) {
  for (const Tukey::CommandEntry& command : Tukey::CommandTable()) {
    for (const char* form : command.synopsis) {
      std::istringstream stream(form);
      std::vector<std::string> words;
      for (std::string word; stream >> word;) {
        const std::size_t from = word.find_first_not_of('['), to = word.find_last_not_of(']');
        words.push_back(word.substr(from, to + 1 - from));
      }
      const std::vector<std::string> commands = Split(words[0], '|');
      EXPECT_NE(std::find(commands.begin(), commands.end(), command.name), commands.end()) << form;
      for (const std::string& option : OptionsOf(words)) EXPECT_TRUE(TakenByAll(commands, option)) << form;
    }
  }
}

// The keys of --format and --method each appear in their option's paragraph.
TEST(ManPage, NamesEveryFormatAndMethod) {
  std::map<std::string, std::vector<std::string>> options = PageOptions();
  const auto has = [](const std::vector<std::string>& words, const std::string& key) {
    return std::find(words.begin(), words.end(), key) != words.end();
  };
  for (const Tukey::FormatEntry& format : Tukey::FormatTable()) {
    EXPECT_TRUE(has(options["--format"], format.key)) << format.key;
  }
  for (const Statistics::MethodEntry& method : Statistics::MethodTable()) {
    EXPECT_TRUE(has(options["--method"], method.key)) << method.key;
  }
}

}  // namespace

// Streams a workbook's XML parts through Expat. Handlers are C++ and may
// throw; Expat is C, so an exception is caught at the callback, the parser
// stopped, and the exception thrown again once Expat has returned.
//
// Expat (before 2.6) scans an unfinished tag again from its start with each
// chunk, so one tag of many megabytes would cost time without end; no
// workbook has a tag of more than a few kilobytes, so input on which the
// handlers hear nothing for long is refused.
#include "XmlStream.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <memory>

#include "Table.h"

namespace Tables {
namespace {

constexpr char kSeparator = ' ';
constexpr std::size_t kMaxSilentBytes = 8U << 20;

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

struct Session {
  XML_Parser parser = nullptr;
  XmlHandler* handler = nullptr;
  std::exception_ptr failure;
  bool doctype = false;
  bool heard = false;
};

template <typename Call>
void Guarded(void* data, Call call) {
  auto& session = *static_cast<Session*>(data);
  session.heard = true;
  if (session.failure) return;
  try {
    call(*session.handler);
  } catch (...) {
    session.failure = std::current_exception();
    XML_StopParser(session.parser, XML_FALSE);
  }
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  Guarded(data, [&](XmlHandler& handler) { handler.Start(name, attributes); });
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
  Guarded(data, [&](XmlHandler& handler) { handler.End(name); });
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
  Guarded(data, [&](XmlHandler& handler) { handler.Text(text, length); });
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto& session = *static_cast<Session*>(data);
  session.doctype = true;
  XML_StopParser(session.parser, XML_FALSE);
}

}  // namespace

std::string_view LocalName(const char* name) {
  const char* separator = std::strrchr(name, kSeparator);
  return separator == nullptr ? std::string_view(name) : std::string_view(separator + 1);
}

std::string_view NamespaceOf(const char* name) {
  const char* separator = std::strrchr(name, kSeparator);
  return separator == nullptr ? std::string_view() : std::string_view(name, static_cast<std::size_t>(separator - name));
}

const char* Attribute(const char** attributes, std::string_view local, std::string_view space) {
  for (const char** attribute = attributes; *attribute != nullptr; attribute += 2) {
    if (LocalName(*attribute) == local && (space.empty() || NamespaceOf(*attribute) == space)) return attribute[1];
  }
  return nullptr;
}

bool ParseXmlEntry(ZipArchive& zip, const std::string& name, XmlHandler& handler, const char* kind) {
  const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreateNS(nullptr, kSeparator));
  if (!parser) throw std::bad_alloc();
  Session session{parser.get(), &handler, nullptr, false, false};
  XML_SetUserData(parser.get(), &session);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnText);
  XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);

  const auto fail = [&]() {
    if (session.failure) std::rethrow_exception(session.failure);
    const std::string reason =
        session.doctype ? "a document type declaration" : XML_ErrorString(XML_GetErrorCode(parser.get()));
    throw Error(Problem::Unreadable, {kind, name + ": " + reason});
  };
  std::size_t silentBytes = 0;
  const bool found = zip.Read(name, [&](const char* data, std::size_t size) {
    session.heard = false;
    // Chunks are ZipArchive's 64 KiB, far below int's range.
    if (XML_Parse(parser.get(), data, static_cast<int>(size), XML_FALSE) != XML_STATUS_OK) fail();
    silentBytes = session.heard ? 0 : silentBytes + size;
    if (silentBytes > kMaxSilentBytes) throw Error(Problem::Unreadable, {kind, name + ": a tag beyond 8 MiB"});
  });
  if (!found) return false;
  if (XML_Parse(parser.get(), nullptr, 0, XML_TRUE) != XML_STATUS_OK) fail();
  return true;
}

}  // namespace Tables

#pragma once

#include <string>
#include <string_view>

#include "ZipArchive.h"

// The XML parts of a workbook parsed as they inflate, with Expat's
// namespaces on: an element's or attribute's name arrives as the namespace,
// a space and the local name, so that prefixes (x:c, table:table-cell) make
// no difference.
namespace Tables {

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // Attributes as Expat gives them: name, value, name, value, ..., null.
  virtual void Start(const char* name, const char** attributes) = 0;
  virtual void End(const char* name) = 0;
  virtual void Text(const char* text, int length) = 0;
};

// Parses the entry `name` of `zip` through `handler`; false when there is no
// such entry. An exception from the handler stops the parse and passes
// through; malformed XML, and a document type (which no workbook has and
// entity expansion would need), are Problem::Unreadable.
bool ParseXmlEntry(ZipArchive& zip, const std::string& name, XmlHandler& handler, const char* kind);

// The local part of a name, and its namespace ("" for none).
std::string_view LocalName(const char* name);
std::string_view NamespaceOf(const char* name);

// The value of the attribute with this local name (and this namespace when
// one is given), or null.
const char* Attribute(const char** attributes, std::string_view local, std::string_view space = {});

}  // namespace Tables

/*
 * Walks an XML document node by node over libxml2's text reader. Next moves the reader and sorts
 * the node into one of four kinds; the other calls ask the reader about the node it stands on, so
 * they need a Next that returned true. The view from text() lasts only until the following Next,
 * so a caller that needs it longer must copy it.
 */
#include "import/script_xml_stream.h"

#include <libxml/xmlreader.h>

namespace versara::import {

namespace {

// No network, no entities from outside the document.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::string_view View(const xmlChar* text) {
  return text == nullptr ? std::string_view()
                         : std::string_view(reinterpret_cast<const char*>(text));
}

}  // namespace

// A source that cannot be opened leaves reader_ null. Next then returns false while failed() stays
// false too, so only opened() tells this from an empty run.
XmlStream::XmlStream(const std::string& source, bool from_memory) {
  reader_ = from_memory ? xmlReaderForMemory(source.data(), int(source.size()), nullptr, nullptr,
                                             kParseOptions)
                        : xmlReaderForFile(source.c_str(), nullptr, kParseOptions);
}

XmlStream::~XmlStream() {
  if (reader_ != nullptr) xmlFreeTextReader(reader_);
}

bool XmlStream::Next() {
  if (reader_ == nullptr || failed_) return false;
  const int result = xmlTextReaderRead(reader_);
  // The reader gives 1 for a node, 0 at the end and a negative number for an error. Only the error
  // is remembered, and it stops all later reads.
  if (result < 0) failed_ = true;
  if (result != 1) return false;
  switch (xmlTextReaderNodeType(reader_)) {
    case XML_READER_TYPE_ELEMENT:
      node_ = Node::kStart;
      break;
    case XML_READER_TYPE_END_ELEMENT:
      node_ = Node::kEnd;
      break;
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_CDATA:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
    case XML_READER_TYPE_WHITESPACE:
      node_ = Node::kText;
      break;
    default:
      node_ = Node::kOther;
      break;
  }
  return true;
}

std::string_view XmlStream::name() const {
  return View(xmlTextReaderConstLocalName(reader_));
}

std::string_view XmlStream::text() const {
  return View(xmlTextReaderConstValue(reader_));
}

std::string XmlStream::Attribute(const char* name) const {
  xmlChar* value = xmlTextReaderGetAttribute(reader_, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return std::string();
  std::string out(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return out;
}

bool XmlStream::IsEmptyElement() const {
  return xmlTextReaderIsEmptyElement(reader_) == 1;
}

int XmlStream::line() const {
  return xmlTextReaderGetParserLineNumber(reader_);
}

}  // namespace versara::import

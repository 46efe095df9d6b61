/*
 * Parses markup into a libxml2 tree and reads its nodes. XmlFragment owns the tree, so nodes taken
 * from root() must not be used after it is destroyed. The helpers accept null and nodes of another
 * type and answer with false or empty text.
 */
#include "import/lexicon_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>

namespace versara::import {

namespace {

// Recovery mode, no network, no messages on the terminal; entities are not substituted
// beyond the predefined ones.
constexpr int kParseOptions = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR |
                              XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;

}  // namespace

XmlFragment::XmlFragment(std::string_view markup) {
  const std::string wrapped = "<fragment>" + std::string(markup) + "</fragment>";
  // xmlReadMemory takes the length as an int. Longer markup leaves doc_ null, and root() then
  // gives null.
  if (wrapped.size() > size_t(INT_MAX)) return;
  doc_ = xmlReadMemory(wrapped.data(), int(wrapped.size()), "entry.xml", "UTF-8", kParseOptions);
}

XmlFragment::~XmlFragment() {
  if (doc_) xmlFreeDoc(doc_);
}

_xmlNode* XmlFragment::root() const {
  return doc_ ? xmlDocGetRootElement(doc_) : nullptr;
}

bool IsElement(const _xmlNode* node, std::string_view name) {
  return node && node->type == XML_ELEMENT_NODE &&
         name == reinterpret_cast<const char*>(node->name);
}

bool IsText(const _xmlNode* node) {
  return node && (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE);
}

std::string ElementName(const _xmlNode* node) {
  if (!node || node->type != XML_ELEMENT_NODE || !node->name) return "";
  return reinterpret_cast<const char*>(node->name);
}

// xmlGetProp hands back a copy that must be freed with xmlFree. A missing attribute and an empty
// one both give "".
std::string Attribute(const _xmlNode* node, const char* name) {
  if (!node || node->type != XML_ELEMENT_NODE) return "";
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return "";
  std::string out(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return out;
}

std::string NodeText(const _xmlNode* node) {
  if (!node) return "";
  xmlChar* content = xmlNodeGetContent(node);
  if (!content) return "";
  std::string out(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return out;
}

// The view points into the node itself, without a copy, and ends with the document.
std::string_view TextOf(const _xmlNode* node) {
  if (!IsText(node) || !node->content) return {};
  return reinterpret_cast<const char*>(node->content);
}

}  // namespace versara::import

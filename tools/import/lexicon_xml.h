// The markup of one exported entry read with libxml2 in recovery mode: the fragment is
// wrapped in an element of its own, so that text around and between elements is kept and
// unclosed or stray tags do not lose the rest of the entry.
#pragma once

#include <string>
#include <string_view>

struct _xmlDoc;
struct _xmlNode;

namespace versara::import {

class XmlFragment {
 public:
  explicit XmlFragment(std::string_view markup);
  ~XmlFragment();
  XmlFragment(const XmlFragment&) = delete;
  XmlFragment& operator=(const XmlFragment&) = delete;

  // The wrapping element, or null when nothing could be read.
  _xmlNode* root() const;

 private:
  _xmlDoc* doc_ = nullptr;
};

// Helpers over libxml2 nodes.
bool IsElement(const _xmlNode* node, std::string_view name);
bool IsText(const _xmlNode* node);
std::string ElementName(const _xmlNode* node);
// An attribute's value ("" when missing).
std::string Attribute(const _xmlNode* node, const char* name);
// The text content of a node and everything below it (UTF-8).
std::string NodeText(const _xmlNode* node);
// The text of a text node (UTF-8).
std::string_view TextOf(const _xmlNode* node);

}  // namespace versara::import

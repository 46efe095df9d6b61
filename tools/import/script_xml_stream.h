// A light forward reader of a large XML file (libxml2's text reader): elements, their ends
// and text, one node at a time, without building a tree.
#pragma once

#include <string>
#include <string_view>

struct _xmlTextReader;

namespace versara::import {

class XmlStream {
 public:
  enum class Node { kStart, kEnd, kText, kOther };

  // Opens a file (or, with from_memory, reads `source` itself as the document).
  explicit XmlStream(const std::string& source, bool from_memory = false);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  bool opened() const { return reader_ != nullptr; }
  // The next node; false at the end of the document or at an error (see failed()).
  bool Next();
  bool failed() const { return failed_; }

  Node node() const { return node_; }
  // The element's local name (start and end nodes).
  std::string_view name() const;
  // The text of a text node (whitespace included), UTF-8.
  std::string_view text() const;
  // An attribute of the current start node ("" when missing).
  std::string Attribute(const char* name) const;
  // Whether the current start node is an empty element (<seg/>): no end node follows.
  bool IsEmptyElement() const;
  bool IsStart(std::string_view element) const {
    return node_ == Node::kStart && name() == element;
  }
  bool IsEnd(std::string_view element) const { return node_ == Node::kEnd && name() == element; }
  // The line of the current node (for messages).
  int line() const;

 private:
  _xmlTextReader* reader_ = nullptr;
  Node node_ = Node::kOther;
  bool failed_ = false;
};

}  // namespace versara::import

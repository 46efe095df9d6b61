// Links written in notes, topics and lexicon entries, and words double-clicked in a window:
// where a text leads (a lexicon entry, a topic, a picture, a verse note, a verse of a
// version, or a list of verses). The words that make a link are the keyword lists of the
// message file: message 561 the words that begin a link, message 560 the words naming a
// target kind.
#pragma once

#include <string>
#include <string_view>

#include "store/config/configuration.h"
#include "store/messages/message_catalog.h"
#include "store/refs/references.h"
#include "store/resources/resource_store.h"

namespace versara {

inline constexpr size_t kLinkTextLimit = 255;
inline constexpr size_t kLinkWordLimit = 64;

// Results of ParseLink besides those of ParseRefList for a reference list.
namespace link_result {
inline constexpr int kTarget = 0;
inline constexpr int kNoLink = 1;
}  // namespace link_result

// Kinds a link leads to: the resource kinds 0 to 4, then these.
namespace link_kind {
inline constexpr int kVerse = 5;      // a verse of a version
inline constexpr int kVerseList = 6;  // the list's entries
}  // namespace link_kind

// Numbers of the link words of message 561.
namespace link_word {
inline constexpr int kNamesKind = 0;   // the next word names the kind
inline constexpr int kReferences = 1;  // the text is a list of references
inline constexpr int kCurrent = 2;     // the link leads to the current item
}  // namespace link_word

class LinkParser {
 public:
  LinkParser(ResourceStore& resources, References& refs, Configuration& config,
             MessageCatalog& messages);

  // Reads text as a link relative to the caller's kind, item and module (255: none). The
  // list's language, kind, number and sub-index say where it leads; for a list of verses
  // (kind 6) its entries hold them and the result is ParseRefList's. 0 a target, 1 no link.
  // With `skipped`, a list is read as ParseRefLine reads it: references that name no verse
  // are passed over (their texts into `skipped`) and the rest kept.
  int ParseLink(std::string_view text, RangeList& list, int kind, int number, int sub,
                std::vector<std::string>* skipped = nullptr);
  // Control characters as spaces; "*...*" parts removed; with "\\" marks only the marked
  // text; from a "#" (or an earlier "/") up to a "\" or "|"; trimmed, a final "." dropped.
  static std::string CleanLinkText(std::string_view text);
  // The resource directory whose last folder name is `name` (in slot order) sets the
  // list's kind and sub-index; false (the list unchanged) when there is none.
  bool ModuleByName(std::string_view name, RangeList& list) const;
  // The topic whose index word is `word`, through the letter index topic 23000 of the first
  // topic module: the list's kind 2, sub-index 0 and number. False when there is none.
  bool TopicByWord(std::string_view word, RangeList& list);

  // Whether the last ParseLink read a list of references (the list's count is not -1).
  bool list_parsed() const { return list_parsed_; }

 private:
  int ReadLinkWords(const std::string& text, RangeList& list);

  ResourceStore& resources_;
  References& refs_;
  Configuration& config_;
  MessageCatalog& messages_;
  bool list_parsed_ = false;
};

}  // namespace versara

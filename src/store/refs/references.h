// Absolute verse numbers and the book tables of the selected version: conversion to and from
// book, chapter and verse, parsing of typed references, ranges and reference lists.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/core/search_range.h"
#include "store/versions/version_registry.h"

namespace versara {

// The parts of the last conversion.
struct CurrentRef {
  int verse = 0;    // absolute verse; -1 after a failed parse
  int book = 0;     // 0-based
  int chapter = 1;  // 1-based
  int verse_in_chapter = 1;
};

inline constexpr int kRangeListCapacity = 1000;
inline constexpr int kVersionSwitchBase = 31103;  // entry 31103 + k switches to version k

struct RangeList {
  std::string language;  // 3 characters
  int32_t kind = 0;
  int16_t number = 0;
  uint8_t sub_index = 0;
  std::vector<int16_t> entries;  // v; or a, 0, b for a range; or 31103 + k
};

struct RangeResult {
  int code = 0;
  int from = 0;
  int to = 0;
  int prefix = 0;
};

struct StrongsNumber {
  long number = 0;
  int cls = -1;  // 0 Greek, 1 Hebrew, -1 invalid
};

class References {
 public:
  References(VersionRegistry& versions, SearchRange& search_range);

  CurrentRef current_ref;

  // The three range words of the message file (whole version, Old Testament, New Testament).
  std::array<std::string, 3> range_words = {"all", "ot", "nt"};
  // Looks up a version name as the main window lists them and selects it with the current
  // display options; returns false when the name is unknown or the selection fails.
  std::function<bool(std::string_view name, int& name_index)> select_version;
  // The name of the current default version (lower case), for SetSearchRange.
  std::function<std::string()> default_version_name;

  bool IsValidVerse(int v) const;
  int VersesInChapter(int c) const;
  std::string BookAbbrev(int b) const;
  int FindBook(std::string_view name) const;
  bool RefToVerse();
  int ParseRef(std::string_view text);
  std::string VerseToRef(int v, int style);
  int BookOf(int v);
  int ChapterOf(int v);
  int VerseOf(int v);
  RangeResult ParseRange(std::string_view text, int type);
  static StrongsNumber StrongsClass(std::string_view text);
  int ParseRefWord(std::string_view text);
  static bool AddRange(int a, int b, RangeList& list);
  // 0 success; on error `offending` holds the text at fault.
  int ParseRefList(std::string_view text, RangeList& list, std::string* offending = nullptr);
  bool SetSearchRange(std::string_view text);

  const SearchRange& search_range() const { return search_range_; }

 private:
  VersionRegistry& versions_;
  SearchRange& search_range_;
};

}  // namespace versara

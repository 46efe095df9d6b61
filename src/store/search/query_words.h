// Reading a search query: its preparation for the version and its words, operators and
// terms, in query order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/search/term_table.h"
#include "store/versions/char_tables.h"

namespace versara {

struct QueryItem {
  bool is_operator = false;
  uint8_t op = search_op::kNone;
  long distance = 1;  // of "@": in verses
  std::string text;   // the word as read
};

// For encoding type 4 and later "'", "-" and ":" become blanks; the query of a
// reverse-text version (typed right to left) is turned around.
std::string PrepareQuery(std::string_view query, int encoding_type, bool reverse);

// The words of a prepared query, separated by blanks (and line breaks), as configuration
// lines are split: a word beginning with a double quote runs to the next one. A word whose
// first character is "&", "|", "~" or "@" is an operator ("@" may carry a number: "@3";
// missing or 0 means 1); what follows an operator in the same word is read as a word of its
// own. Every other word is a term; the blank-separated parts of a quoted word are terms,
// never operators.
void ReadQuery(std::string_view prepared, std::vector<QueryItem>& items);

// Drops from the terms the punctuation no word token holds, so that text copied with its
// punctuation finds its words: a token never begins or ends with a character of class other
// (the builder splits them off as punctuation tokens). Kept are a leading "#", the wildcard
// stars at either end and terms with "..."; a term of nothing but punctuation is dropped,
// unless the query has no other term. Operators are no terms and stay. In code page 3, whose tokens
// are whole words, nothing is dropped.
void DropPunctuation(std::vector<QueryItem>& items, const CharTables& tables, int code_page);

}  // namespace versara

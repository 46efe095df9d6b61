/*
 * Turns the text of a query into a list of operators and terms in the order they were typed.
 * PrepareQuery works on the whole text, ReadQuery splits it into items, and DropPunctuation then
 * cleans the terms and leaves the operators alone. No check is made here that operators and terms
 * follow one another sensibly.
 */
#include "store/search/query_words.h"

#include <algorithm>

#include "store/config/startup.h"
#include "store/versions/code_page.h"

namespace versara {

namespace {

constexpr long kMaxDistance = 32767;

bool IsBlank(char c) {
  return c == ' ' || c == '\r' || c == '\n';
}

uint8_t OperatorOf(char c) {
  switch (c) {
    case '&':
      return search_op::kAnd;
    case '|':
      return search_op::kOr;
    case '~':
      return search_op::kNot;
    case '@':
      return search_op::kNear;
    default:
      return search_op::kNone;
  }
}

void AddTerm(std::string_view text, std::vector<QueryItem>& items) {
  QueryItem item;
  item.text.assign(text);
  items.push_back(std::move(item));
}

// One unquoted word: operators (with the rest of the word read again) or a term.
void AddWord(std::string_view word, std::vector<QueryItem>& items) {
  // Operators are taken only from the front of what is left: "&~love" gives two operators and the
  // term "love", while "love&" reaches here as one term and stays whole.
  while (!word.empty()) {
    const uint8_t op = OperatorOf(word[0]);
    if (op == search_op::kNone) {
      AddTerm(word, items);
      return;
    }
    QueryItem item;
    item.is_operator = true;
    item.op = op;
    item.text.assign(word.substr(0, 1));
    size_t used = 1;
    if (op == search_op::kNear) {
      // A minus belongs to the distance only when a digit follows. "@-5" is one operator, but
      // "@-x" is "@" with distance 1 and then the term "-x".
      const bool negative = used < word.size() && word[used] == '-' && used + 1 < word.size() &&
                            word[used + 1] >= '0' && word[used + 1] <= '9';
      if (negative) ++used;
      long n = 0;
      while (used < word.size() && word[used] >= '0' && word[used] <= '9') {
        // Held at 32768 after each digit, so a long row of digits cannot overflow; "@40000" ends
        // as 32767 below.
        n = std::min(n * 10 + (word[used] - '0'), kMaxDistance + 1);
        ++used;
      }
      n = std::min(n, kMaxDistance);
      // A bare "@" and "@0" both mean a distance of 1.
      item.distance = negative ? -n : n == 0 ? 1 : n;
      item.text.assign(word.substr(0, used));
    }
    items.push_back(std::move(item));
    // What follows the operator is read again, so "@2love" gives distance 2 and then the term
    // "love".
    word.remove_prefix(used);
  }
}

bool IsPunctuation(char c, const CharTables& tables) {
  const uint8_t k = tables.cls[uint8_t(c)];
  return k != char_class::kUpper && k != char_class::kLower && k != char_class::kDigit;
}

bool IsStarOrPunctuation(char c, const CharTables& tables) {
  return c == '*' || IsPunctuation(c, tables);
}

// The term without its outer punctuation (a star at either end kept); empty when nothing
// but punctuation is left.
std::string WithoutPunctuation(std::string_view term, const CharTables& tables) {
  // A term with three dots in it is kept exactly as typed, outer punctuation included.
  if (term.find("...") != std::string_view::npos) return std::string(term);
  // A leading "#" is not counted as punctuation and is put back in front of the result.
  const size_t first = !term.empty() && term[0] == '#' ? 1 : 0;
  size_t begin = first;
  while (begin < term.size() && IsStarOrPunctuation(term[begin], tables)) ++begin;
  size_t end = term.size();
  while (end > begin && IsStarOrPunctuation(term[end - 1], tables)) --end;
  const std::string_view before = term.substr(first, begin - first);
  const std::string_view after = term.substr(end);
  if (begin == end) {
    // "*" (every verse) and "#" stay.
    if (before.find_first_not_of('*') == std::string_view::npos) return std::string(term);
    return {};
  }
  // Where the tables class brackets and "!" as punctuation, "(*love!)" becomes "*love" and
  // "#love*)" becomes "#love*". Several stars at one end shrink to one, and punctuation inside the
  // word stays.
  std::string out(term.substr(0, first));
  if (before.find('*') != std::string_view::npos) out += '*';
  out.append(term.substr(begin, end - begin));
  if (after.find('*') != std::string_view::npos) out += '*';
  return out;
}

}  // namespace

std::string PrepareQuery(std::string_view query, int encoding_type, bool reverse) {
  std::string prepared(query);
  if (encoding_type >= 4) {
    for (char& c : prepared)
      if (c == '\'' || c == '-' || c == ':') c = ' ';
  }
  // The whole text is turned byte by byte, so the order of the words is reversed along with their
  // letters.
  if (reverse) std::reverse(prepared.begin(), prepared.end());
  return prepared;
}

void ReadQuery(std::string_view prepared, std::vector<QueryItem>& items) {
  items.clear();
  size_t pos = 0;
  std::string word;
  while (true) {
    while (pos < prepared.size() && IsBlank(prepared[pos])) ++pos;
    // Noted before NextWord moves pos past the word.
    const bool quoted = pos < prepared.size() && prepared[pos] == '"';
    if (!Startup::NextWord(prepared, pos, word, false)) return;
    if (!quoted) {
      AddWord(word, items);
      continue;
    }
    // Quoted text is split at blanks into terms and does not go through AddWord, so a lone "&"
    // within quotes is a term and not an operator.
    std::string_view rest = word;
    while (!rest.empty()) {
      size_t start = 0;
      while (start < rest.size() && IsBlank(rest[start])) ++start;
      size_t end = start;
      while (end < rest.size() && !IsBlank(rest[end])) ++end;
      // Trailing blanks leave start equal to end, and no empty term is added.
      if (end > start) AddTerm(rest.substr(start, end - start), items);
      rest.remove_prefix(end);
    }
  }
}

void DropPunctuation(std::vector<QueryItem>& items, const CharTables& tables, int code_page) {
  if (CodePageOf(code_page) == CodePage::kNone) return;
  std::vector<std::string> terms;
  bool any_left = false;
  for (const QueryItem& item : items) {
    if (item.is_operator) continue;
    // The cleaned terms are collected apart, because the items must still be unchanged if the
    // function returns early below.
    terms.push_back(WithoutPunctuation(item.text, tables));
    any_left = any_left || !terms.back().empty();
  }
  // A query of punctuation only keeps it, so that the word at fault can be named.
  if (!any_left) return;
  size_t kept = 0;
  size_t term = 0;
  // Moves the kept items to the front in place. terms holds one entry for each term item, empty
  // ones too, so term must advance even for a term that is dropped. Of "love", "!", "the" the
  // second goes and "the" moves from place 2 to place 1. Operators stay even when the term beside
  // them is dropped.
  for (QueryItem& item : items) {
    if (!item.is_operator) {
      item.text = std::move(terms[term++]);
      if (item.text.empty()) continue;
    }
    // Until something is dropped both are the same item, and moving a string onto itself could
    // lose its text.
    if (&items[kept] != &item) items[kept] = std::move(item);
    ++kept;
  }
  items.resize(kept);
}

}  // namespace versara

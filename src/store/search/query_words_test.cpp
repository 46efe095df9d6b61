/*
 * Pins down the steps that turn a typed query into search items: preparation by encoding type and
 * direction, splitting into terms and operators, and removal of punctuation. The splitting cases
 * run on raw text, while the punctuation cases read a query first and then filter the same item
 * list. Each table row compares the items, flattened to one line of text, with the expected line.
 */
#include "store/search/query_words.h"

#include <gtest/gtest.h>

namespace versara {
namespace {

// The items of a query as text: terms as they are, operators in brackets.
std::string Items(std::string_view query) {
  std::vector<QueryItem> items;
  ReadQuery(query, items);
  std::string out;
  for (const QueryItem& item : items) {
    if (!out.empty()) out += ' ';
    if (item.is_operator) {
      // The operator code is widened to an integer here, so it prints as a digit and not as a
      // character: "&" gives [1], "|" [2], "~" [3].
      out += "[" + std::to_string(item.op);
      if (item.op == search_op::kNear) out += "," + std::to_string(item.distance);
      out += "]";
    } else {
      out += item.text;
    }
  }
  return out;
}

TEST(QueryWordsTest, OperatorsTermsAndQuotes) {
  // Only a distance of 0 turns into 1: -2 stays negative, and 99999999 is held at 32767. An
  // operator sign counts only at the start of a word, so "faith&works" stays one term.
  const struct {
    const char* query;
    const char* items;
  } cases[] = {
      {"faith & works", "faith [1] works"},
      {"faith | works ~ love", "faith [2] works [3] love"},
      {"a @3 b", "a [4,3] b"},
      {"a @ b", "a [4,1] b"},
      {"a @0 b", "a [4,1] b"},
      {"a @-2 b", "a [4,-2] b"},
      {"a @99999999 b", "a [4,32767] b"},
      {"a @12x", "a [4,12] x"},
      {"&works", "[1] works"},
      {"&|", "[1] [2]"},
      {"faith&works", "faith&works"},
      {"\"in the\" beginning", "in the beginning"},
      {"\"&\" \"|\"", "& |"},
      {"\"unclosed quote", "unclosed quote"},
      {"  \r\n spaced \r\n ", "spaced"},
      {"\"\"", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Items(c.query), c.items) << c.query;
  // Quoted words are never operators.
  std::vector<QueryItem> items;
  ReadQuery("\"&\"", items);
  // Stops the test here on a wrong count, so that items[0] is not read from an empty list.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FALSE(items[0].is_operator);
}

TEST(QueryWordsTest, PreparationByEncodingAndDirection) {
  EXPECT_EQ(PrepareQuery("don't a-b c:d", 4, false), "don t a b c d");
  EXPECT_EQ(PrepareQuery("don't a-b c:d", 5, false), "don t a b c d");
  EXPECT_EQ(PrepareQuery("don't a-b c:d", 2, false), "don't a-b c:d");
  // Turning the whole string around puts "@" before its number, the order ReadQuery needs to take
  // 3 as the distance.
  EXPECT_EQ(PrepareQuery("fed cba 3@", 2, true), "@3 abc def");
}

TEST(QueryWordsTest, PunctuationNoTokenHoldsIsDropped) {
  CharTables tables;
  ResetToIdentity(tables);
  ApplyDefaultCase(tables);
  auto dropped = [&](std::string_view query, int code_page = 0) {
    std::vector<QueryItem> items;
    ReadQuery(query, items);
    DropPunctuation(items, tables, code_page);
    std::string out;
    // Operators appear as typed, "@2" and not "[4,2]", which shows that they pass through
    // unchanged.
    for (const QueryItem& item : items) out += (out.empty() ? "" : " ") + item.text;
    return out;
  };
  // Inner punctuation stays: "i.e." loses just its last stop. A lone "*" is kept, but "*,*" is
  // dropped as punctuation between stars.
  const struct {
    const char* query;
    const char* terms;
  } cases[] = {
      {"without form, and void.", "without form and void"},
      {"\"without form, and void\"", "without form and void"},
      {"(Selah) [word] \u201clight\u201d", "Selah word light"},
      {"- , ; \u2014", "- , ; \u2014"},  // nothing else to search: kept, to be named
      {"light \u2014", "light"},
      {"faith, & works; | love! ~ hope @2 joy", "faith & works | love ~ hope @2 joy"},
      {"<0430> (5624)", "0430 5624"},
      {"#lord, lov*, *ing. *ove* * \"lov*,\" (*ing)", "#lord lov* *ing *ove* * lov* *ing"},
      {"beginning... *,* #", "beginning... #"},
      {"i.e. a,b", "i.e a,b"},
  };
  for (const auto& c : cases) EXPECT_EQ(dropped(c.query), c.terms) << c.query;
  EXPECT_EQ(dropped("form, (void)", 3), "form, (void)");
}

}  // namespace
}  // namespace versara

// versara search: the verses of a version that hold a word, phrase or Strong's-number query,
// verified as the search windows verify them, one reference per line.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "command_registry.h"
#include "plain_text.h"
#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "store/search/search_engine.h"
#include "store/versions/code_page.h"
#include "store/versions/display_unicode.h"

namespace versara::tool {

namespace {

constexpr size_t kMaxSuggestions = 10;
// The search dialog's box for a search that finds no verse.

// The next code point of UTF-8 text (U+FFFD for a malformed sequence).
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const uint8_t lead = uint8_t(text[i++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t point = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (uint8_t(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    point = (point << 6) | (uint8_t(text[i++]) & 0x3F);
  }
  return point;
}

// Typed text (UTF-8) in the code page of the version's files: each character as the
// display code that shows it, then through the version's display-to-file table. A character
// the version's files cannot hold (its file byte would show as another character, as a
// curly quote would become a letter of the DOS code page) becomes "?", which no word holds.
std::string ToVersionText(std::string_view utf8, int code_page, const CharTables& tables) {
  const bool version_table =
      CodePageOf(code_page) != CodePage::kGreek && CodePageOf(code_page) != CodePage::kHebrew;
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t point = NextCodePoint(utf8, i);
    if (point < 0x80) {
      out.push_back(char(version_table ? tables.c[point] : point));
      continue;
    }
    uint8_t code = '?';
    if (!UnicodeToDisplay(point, FontOfCodePage(code_page), code) &&
        !UnicodeToDisplay(point, DisplayFont::kWindows, code)) {
      code = '?';
    }
    uint8_t file = code;
    if (version_table) {
      file = tables.c[code];
      if (tables.b[file] != code) file = '?';
    }
    out.push_back(char(file));
  }
  return out;
}

// Typed text (UTF-8) in the Windows code page of message boxes; "?" for what it lacks.
std::string ToWindowsText(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t point = NextCodePoint(utf8, i);
    uint8_t code = '?';
    if (point < 0x80) {
      code = uint8_t(point);
    } else if (!UnicodeToDisplay(point, DisplayFont::kWindows, code)) {
      code = '?';
    }
    out.push_back(char(code));
  }
  return out;
}

int Usage(const char* problem) {
  std::fprintf(stderr, "versara search: %s\n", problem);
  return 2;
}

// Says on standard error why the search failed (code: not kSearchOk); returns the exit status.
int SearchFailure(ToolContext& context, int code) {
  Store& store = context.store;
  SearchEngine& engine = store.search;
  const int code_page = store.versions.record().code_page;
  const CharTables& tables = store.versions.state().tables;
  const std::string word = MarkedLineToUtf8(engine.last_word(), code_page, tables);
  switch (code) {
    case kSearchNotFound: {
      Failure("search", "the word '" + word + "' is not in the word list of the version");
      // The closest words first: the wheel's order by closeness.
      const std::vector<std::string> alikes =
          engine.SoundAlikes(engine.last_word(), SoundAlikeOrder::kCloseness);
      for (size_t n = 0; n < alikes.size() && n < kMaxSuggestions; ++n)
        std::fprintf(stderr, "suggest %s\n",
                     MarkedLineToUtf8(alikes[n], code_page, tables).c_str());
      break;
    }
    case kSearchBadList:
      Failure("search", "the verses of '" + word + "' cannot be read from the index");
      break;
    case kSearchTableFull:
      Failure("search", "the query holds more terms than a search can take (at '" + word + "')");
      break;
    default:
      Failure("search", "the search failed at '" + word + "' (" + std::to_string(code) + ")");
      break;
  }
  return kExitFailure;
}

}  // namespace

int RunSearch(ToolContext& context, std::vector<std::string>& args) {
  std::string version;
  std::string range;
  TakeOption(args, "--version", version);
  const bool has_range = TakeOption(args, "--range", range);
  const bool phrase = TakeFlag(args, "--phrase");
  const bool words = TakeFlag(args, "--words");
  const bool count_only = TakeFlag(args, "--count");
  if (phrase && words) return Usage("--phrase and --words exclude each other");
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      std::fprintf(stderr, "versara search: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  if (text::Trim(JoinArguments(args)).empty()) return Usage("no query given");

  // Only a range may need the message file (its range words).
  context.load_messages = has_range;
  if (int result = context.Start(); result != 0) return result;
  // Strong's numbers are shown so that a phrase holding one can be verified.
  if (context.SelectVersion(version, 0, 0, 1) < 0) return 1;
  Store& store = context.store;
  if (has_range) {
    if (!store.refs.SetSearchRange(range))
      return Failure("search", "cannot read the range '" + range + "'");
  } else {
    store.search_range.from = 1;
    store.search_range.to = store.refs.NumberOfVerses();
  }

  const int code_page = store.versions.record().code_page;
  const CharTables& tables = store.versions.state().tables;
  std::string query = ToVersionText(JoinArguments(args), code_page, tables);
  // The engine takes right-to-left text as the search dialog collects it, typed from the
  // right; the shell gives it in reading order.
  if (store.versions.record().IsReverse()) std::reverse(query.begin(), query.end());

  SearchEngine& engine = store.search;
  VerseList verses;
  const int code = phrase ? engine.SearchPhrase(query, verses) : engine.SearchWords(query, verses);
  if (code != kSearchOk) return SearchFailure(context, code);

  if (engine.NeedsVerification()) {
    size_t kept = 0;
    for (int16_t v : verses)
      if (engine.VerifyVerse(v) == kVerseMatches) verses[kept++] = v;
    verses.resize(kept);
  }
  if (count_only) {
    std::printf("%zu\n", verses.size());
    return 0;
  }
  if (verses.empty()) {
    // As the search dialog says it: "Nothing Found" with the search text.
    ShowNumberedMessage(store.messages, context.ui, message_number::kNothingFound,
                        ToWindowsText(JoinArguments(args)));
    return kExitFailure;
  }
  for (int16_t v : verses) std::printf("%s\n", store.refs.VerseToRef(v, 0).c_str());
  return 0;
}

namespace {

const CommandRegistration kSearch{
    "search", RunSearch,
    "search [--version NAME] [--phrase|--words] [--range TEXT] [--count] QUERY"};

}  // namespace

}  // namespace versara::tool

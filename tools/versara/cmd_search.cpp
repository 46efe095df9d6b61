// versara search: the verses of a version that hold a word, phrase or Strong's-number query,
// verified as the search windows verify them, one reference per line.
#include <utf8proc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// The file code of a display code through the version's tables; 0 when the file code would
// show as another character. Of the display codes that show a character, one whose file code
// is a letter or mark of the version wins (the Greek grave has two).
uint8_t FileCodeOf(char32_t point, DisplayFont font, const CharTables& tables) {
  uint8_t first = 0;
  if (!UnicodeToDisplay(point, font, first)) return 0;
  uint8_t fallback = 0;
  for (int d = -1; d < 256; ++d) {
    const uint8_t display = d < 0 ? first : uint8_t(d);
    if (d >= 0 && (display == first || DisplayCodePoint(display, font) != point)) continue;
    const uint8_t file = tables.c[display];
    if (tables.b[file] != display) continue;
    if (tables.cls[file] != char_class::kOther) return file;
    if (fallback == 0) fallback = file;
  }
  return fallback;
}

// Typed text (UTF-8) in the code page of the version's files: each character as the
// display code that shows it, then through the version's display-to-file table. A character
// the version's files cannot hold (its file byte would show as another character, as a
// curly quote would become a letter of the DOS code page) becomes "?", which no word holds.
// Greek and Hebrew letters are first taken apart into letter and marks, as the files hold
// them; a reverse-text Hebrew version holds each letter after its points.
std::string ToVersionText(std::string_view utf8, int code_page, const CharTables& tables,
                          bool reverse) {
  const bool script =
      CodePageOf(code_page) == CodePage::kGreek || CodePageOf(code_page) == CodePage::kHebrew;
  std::string decomposed(utf8);
  if (script) {
    utf8proc_uint8_t* parts = nullptr;
    const utf8proc_ssize_t length = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), utf8proc_ssize_t(utf8.size()),
        &parts, utf8proc_option_t(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE));
    if (length >= 0) decomposed.assign(reinterpret_cast<const char*>(parts), size_t(length));
    std::free(parts);
  }
  std::string out;
  std::string cluster;  // a Hebrew letter with its points, reverse text
  auto flush = [&] {
    std::reverse(cluster.begin(), cluster.end());
    out += cluster;
    cluster.clear();
  };
  const bool reorder = reverse && CodePageOf(code_page) == CodePage::kHebrew;
  for (size_t i = 0; i < decomposed.size();) {
    const char32_t point = NextCodePoint(decomposed, i);
    uint8_t file = '?';
    if (point < 0x80) {
      file = uint8_t(script ? point : tables.c[point]);
    } else if (script) {
      file = FileCodeOf(point, FontOfCodePage(code_page), tables);
      if (file == 0) file = '?';
    } else {
      uint8_t code = '?';
      if (!UnicodeToDisplay(point, FontOfCodePage(code_page), code) &&
          !UnicodeToDisplay(point, DisplayFont::kWindows, code)) {
        code = '?';
      }
      file = tables.c[code];
      if (tables.b[file] != code) file = '?';
    }
    if (!reorder) {
      out.push_back(char(file));
      continue;
    }
    if (utf8proc_get_property(utf8proc_int32_t(point))->combining_class == 0) flush();
    cluster.push_back(char(file));
  }
  flush();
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
  std::string query =
      ToVersionText(JoinArguments(args), code_page, tables, store.versions.record().IsReverse());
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

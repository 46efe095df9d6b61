// versara search: the verses of a version that hold a word, phrase or Strong's-number query,
// verified as the search windows verify them, one reference per line.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command_registry.h"
#include "plain_text.h"
#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "store/refs/ref_sequence.h"
#include "store/search/search_engine.h"
#include "store/versions/typed_text.h"

namespace versara::tool {

namespace {

constexpr size_t kMaxSuggestions = 10;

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
  const std::string query = TypedToSearchText(JoinArguments(args), code_page, tables,
                                              store.versions.record().IsReverse());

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
                        TypedToWindowsText(JoinArguments(args)));
    return kExitFailure;
  }
  // A long list goes out in large writes when nobody reads it line by line.
  static char output_buffer[1 << 16];
  if (!isatty(fileno(stdout))) std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
  RefSequence refs(store.refs, 0);
  for (int16_t v : verses) {
    const std::string& ref = refs.Ref(v);
    std::fwrite(ref.data(), 1, ref.size(), stdout);
    std::putc('\n', stdout);
  }
  return 0;
}

namespace {

const CommandRegistration kSearch{
    "search", RunSearch,
    "search [--version NAME] [--phrase|--words] [--range TEXT] [--count] QUERY"};

}  // namespace

}  // namespace versara::tool

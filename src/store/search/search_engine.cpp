// The searches: the query read word by word, each term's verse lists joined into the list
// of its group in the work area, and the groups combined into the result.
#include "store/search/search_engine.h"

#include <algorithm>
#include <string>

#include "store/core/fatal_error.h"
#include "store/search/dictionary_match.h"

namespace versara {

namespace {

constexpr int kFirstWordValue = 256;
constexpr int kFirstPossibleHotCode = 5;
constexpr int kLastHotCode = 127;

}  // namespace

std::string SearchResultText(int code) {
  switch (code) {
    case kSearchOk:
      return "no error";
    case kSearchNotFound:
      return "a word that is not in the dictionary";
    case kSearchBadList:
      return "a verse list that cannot be read";
    case kSearchTableFull:
      return "more search terms than the term table holds (" + std::to_string(kTermTableCapacity) +
             " records)";
    default:
      return "an unexpected error";
  }
}

struct SearchEngine::TermContext {
  bool phrase = false;
  int from = 1;  // the search range, inside the version
  int to = 0;
  int first_nt = 0;
  uint16_t group = 0;
  uint16_t word = 0;  // the term's place in its group
  uint8_t op = search_op::kNone;
  long distance = 1;
  bool first_term = true;   // the group list is built by union
  bool skip_lists = false;  // the group cannot change the result: no list is read
  bool found = false;       // the term matched a token
  bool unlisted = false;    // one of its tokens has no verse list: it restricts nothing
  bool inexact = false;     // the group list holds more verses than hold the group
  size_t entries = 0;       // verse entries read for the term
  int word_terms = 0;       // terms of the group other than every-verse terms
};

SearchEngine::SearchEngine(VersionRegistry& versions, References& refs, ModuleReader& reader,
                           VerseDecoder& decoder, VerseRenderer& renderer,
                           Replacements& replacements)
    : versions_(versions),
      refs_(refs),
      reader_(reader),
      decoder_(decoder),
      renderer_(renderer),
      replacements_(replacements),
      term_found_(kTermTableCapacity),
      group_found_(kTermTableCapacity),
      position_hit_(kMaxVerseTokens + 1),
      sequence_(kTermTableCapacity) {
  token_list_.reserve(kMaxVersionVerses);
  pending_.reserve(kTermTableCapacity);
  group_terms_.reserve(kTermTableCapacity);
}

int SearchEngine::SearchPhrase(std::string_view query, VerseList& out) {
  return Search(query, true, out);
}

int SearchEngine::SearchWords(std::string_view query, VerseList& out) {
  return Search(query, false, out);
}

int SearchEngine::SearchStrongs(std::string_view number, VerseList& out) {
  const StrongsNumber s = References::StrongsClass(number);
  const bool indexed =
      versions_.record().HasStrongs() && versions_.state().files.IsOpen(module_slot::kStrongsIndex);
  if (s.cls < 0 || !indexed) {
    out.clear();
    terms_.Clear();
    last_word_.assign(number);
    return kSearchNotFound;
  }
  return Search(number, false, out);
}

int SearchEngine::Search(std::string_view query, bool phrase, VerseList& out) {
  out.clear();
  out.reserve(kMaxVersionVerses);
  terms_.Clear();
  terms_.phrase = phrase;
  work_.Reset();
  decoder_.ClearMarks();
  last_word_.clear();
  punctuation_of_ = nullptr;
  bitmaps_ = nullptr;
  bitmaps_looked_up_ = false;
  if (versions_.selected() < 0) return kSearchFailure;
  const VersionRecord& record = versions_.record();
  ReadQuery(PrepareQuery(query, record.encoding_type, record.IsReverse()), items_);
  DropPunctuation(items_, versions_.state().tables, record.code_page);
  const int result = RunQuery(items_, phrase, out);
  if (result != kSearchOk) {
    out.clear();
    terms_.Clear();
    terms_.phrase = phrase;
  }
  return result;
}

int SearchEngine::RunQuery(const std::vector<QueryItem>& items, bool phrase, VerseList& out) {
  TermContext c;
  c.phrase = phrase;
  c.from = std::max(1, refs_.search_range().from);
  // The version's own verses: it may have more than the common canon.
  c.to = std::min(refs_.search_range().LastVerseIn(refs_.NumberOfVerses()), kMaxVersionVerses);
  c.first_nt = versions_.record().first_nt_verse;
  bool filled = false;  // the result holds a list (before the first group: no restriction)
  bool open = false;    // a group is being read
  uint8_t op = search_op::kNone;
  long distance = 1;
  int groups = 0;
  for (const QueryItem& item : items) {
    last_word_ = item.text;
    if (item.is_operator) {
      if (open) {
        if (int r = CombineGroup(c, filled, out); r != kSearchOk) return r;
        open = false;
      }
      op = item.op;
      distance = item.distance;
      continue;
    }
    if (!open) {
      open = true;
      work_.Reset();
      c.group = uint16_t(groups++);
      c.word = 0;
      c.op = filled ? op : search_op::kNone;
      c.distance = distance;
      c.first_term = true;
      c.word_terms = 0;
      c.inexact = false;
      // With an empty result only a union can bring verses back; the other operators
      // leave it empty, so the group's terms are looked up but their lists are not read.
      const bool unites = c.op == search_op::kOr ||
                          (c.op == search_op::kNear && distance >= refs_.NumberOfVerses());
      c.skip_lists = filled && out.empty() && !unites;
      if (groups > kTermTableCapacity) return kSearchTableFull;
    }
    const int r = AddTerm(item.text, c);
    if (r != kSearchOk) return r;
  }
  if (open) {
    if (int r = CombineGroup(c, filled, out); r != kSearchOk) return r;
  }
  return kSearchOk;
}

int SearchEngine::CombineGroup(TermContext& c, bool& filled, VerseList& out) {
  // A group of nothing but "#" words has no terms.
  if (c.first_term || c.skip_lists) return kSearchOk;
  std::span<int16_t> group = work_.list();
  if (!filled) {
    out.assign(group.begin(), group.end());
    filled = true;
    return kSearchOk;
  }
  const int verses = refs_.NumberOfVerses();
  switch (c.op) {
    case search_op::kOr:
      return Unite(out, group) ? kSearchOk : kSearchFailure;
    case search_op::kNot:
      // A phrase of several words, or a group with a word whose verses are not listed, is
      // excluded by the verification of each verse: its list holds verses without it.
      if (!c.inexact && !(c.phrase && c.word_terms > 1)) Subtract(out, group);
      return kSearchOk;
    case search_op::kNear:
      if (c.distance >= verses) return Unite(out, group) ? kSearchOk : kSearchFailure;
      if (c.distance >= 1) return Near(out, group, int(c.distance)) ? kSearchOk : kSearchFailure;
      Intersect(out, group);
      return kSearchOk;
    default:
      Intersect(out, group);
      return kSearchOk;
  }
}

int SearchEngine::AddTerm(std::string_view word, TermContext& c) {
  if (!word.empty() && word[0] == '#') word.remove_prefix(1);
  if (word.empty()) return kSearchOk;
  c.found = false;
  c.unlisted = false;
  c.entries = 0;
  pending_.clear();
  int r = kSearchOk;
  const VersionRecord& record = versions_.record();
  const StrongsNumber strongs = References::StrongsClass(word);
  if (word.find_first_not_of('*') == std::string_view::npos ||
      word.find("...") != std::string_view::npos) {
    r = AddEveryVerse(c);
  } else if (strongs.cls >= 0 && record.HasStrongs() &&
             versions_.state().files.IsOpen(module_slot::kStrongsIndex)) {
    r = AddStrongs(strongs.number, strongs.cls == 1, c);
  } else if (word[0] == '*') {
    word.remove_prefix(word.find_first_not_of('*'));
    const bool infix = word.back() == '*';
    word.remove_suffix(word.size() - 1 - word.find_last_not_of('*'));
    r = AddInner(word, infix, c);
  } else if (word.back() == '*') {
    word.remove_suffix(word.size() - 1 - word.find_last_not_of('*'));
    r = AddPrefix(word, c);
  } else {
    r = AddExact(word, c);
  }
  if (r != kSearchOk) return r;
  return FinishTerm(c);
}

int SearchEngine::FinishTerm(TermContext& c) {
  if (!c.found) return kSearchNotFound;  // last_word_ holds the term
  const uint16_t count = uint16_t(std::min<size_t>(c.entries, 0xFFFF));
  for (SearchTerm& t : pending_) {
    t.count = count;
    if (c.unlisted && t.kind == term_kind::kWord) t.kind = term_kind::kUnlisted;
    if (!terms_.Add(t)) return kSearchTableFull;
  }
  const bool every_verse = pending_.empty() || pending_.front().kind == term_kind::kEveryVerse;
  if (!every_verse) ++c.word_terms;
  if (c.unlisted) c.inexact = true;
  if (!c.skip_lists) {
    if (c.first_term) {
      // A word without a list lets every verse through.
      if (c.unlisted) {
        work_.Fill(c.from, c.to);
      } else {
        work_.Finish();
      }
    } else if (c.unlisted || every_verse) {
      work_.Unmark();
    } else {
      // The terms after the first keep the verses of the group that they also hold.
      work_.KeepMarked();
    }
  }
  if (!pending_.empty()) {
    c.first_term = false;
    ++c.word;
  }
  return kSearchOk;
}

int SearchEngine::AddRecord(uint16_t low, uint16_t high, uint8_t kind, TermContext& c) {
  if (terms_.size() + int(pending_.size()) >= kTermTableCapacity) return kSearchTableFull;
  SearchTerm t;
  t.low = low;
  t.high = high;
  t.group = c.group;
  t.word = c.word;
  t.op = c.op;
  t.kind = kind;
  pending_.push_back(t);
  return kSearchOk;
}

int SearchEngine::JoinList(std::span<int16_t> verses, int from, int to, TermContext& c) {
  std::span<int16_t> cut = CutToRange(verses, from, to);
  c.entries += cut.size();
  if (c.first_term) return work_.Unite(cut) ? kSearchOk : kSearchFailure;
  MarkCommon(work_.list(), cut);
  return kSearchOk;
}

int SearchEngine::JoinToken(int n, TermContext& c) {
  c.found = true;
  if (c.skip_lists || (!c.first_term && work_.size() == 0)) return kSearchOk;
  if (reader_.TokenVerses(n, token_list_) != 0) return kSearchBadList;
  // The builder leaves the list of a word in 16383 verses or more empty; its bitmap, when
  // there is one, lists the verses all the same.
  if (token_list_.empty()) {
    const std::span<const uint8_t> bitmap = CommonWordBitmap(n);
    if (bitmap.empty()) {
      c.unlisted = true;
    } else if (c.first_term) {
      CommonWordBitmaps::VersesIn(bitmap, c.from, c.to, token_list_);
    } else {
      // The verses of the group list are looked up in the bitmap, as MarkCommon would
      // find them in the list.
      c.entries += CommonWordBitmaps::CountIn(bitmap, c.from, c.to);
      for (int16_t& e : work_.list()) {
        const int v = e < 0 ? -e : e;
        if (v >= c.from && v <= c.to && CommonWordBitmaps::Has(bitmap, v)) e = int16_t(-v);
      }
      return kSearchOk;
    }
  }
  return JoinList(token_list_, c.from, c.to, c);
}

std::span<const uint8_t> SearchEngine::CommonWordBitmap(int n) {
  if (!bitmaps_looked_up_) {
    bitmaps_looked_up_ = true;
    const int version = versions_.selected();
    const std::string folder = module_folder && version >= 0 ? module_folder(version) : "";
    if (!folder.empty()) bitmaps_ = common_words_.For(folder, versions_, refs_, reader_, decoder_);
  }
  return bitmaps_ ? bitmaps_->Find(n) : std::span<const uint8_t>();
}

int SearchEngine::AddEveryVerse(TermContext& c) {
  c.found = true;
  if (c.first_term && !c.skip_lists) work_.Fill(c.from, c.to);
  c.entries = c.to >= c.from ? size_t(c.to - c.from + 1) : 0;
  return AddRecord(1, 0, term_kind::kEveryVerse, c);
}

int SearchEngine::AddStrongs(long number, bool hebrew, TermContext& c) {
  c.found = true;
  // Hebrew numbers belong to the Old Testament, Greek numbers to the New.
  const int from = hebrew ? c.from : std::max(c.from, c.first_nt);
  const int to = hebrew ? std::min(c.to, c.first_nt - 1) : c.to;
  if (!c.skip_lists && (c.first_term || work_.size() > 0)) {
    if (reader_.StrongsVerses(int(number), token_list_) != 0) return kSearchBadList;
    if (int r = JoinList(token_list_, from, to, c); r != kSearchOk) return r;
  }
  const long value = long(reader_.StrongsBase()) + number;
  return AddRecord(uint16_t(std::min(value, 0xFFFFL)), uint16_t(std::min(value, 0xFFFFL)),
                   hebrew ? term_kind::kHebrew : term_kind::kGreek, c);
}

int SearchEngine::AddExact(std::string_view word, TermContext& c) {
  const int n = reader_.FindToken(word);
  if (n == 0) return kSearchOk;
  if (int r = JoinToken(n, c); r != kSearchOk) return r;
  const uint16_t value = uint16_t(kFirstWordValue + n);
  if (int r = AddRecord(value, value, term_kind::kWord, c); r != kSearchOk) return r;
  return AddHotRecords(reader_.FoldWord(word), MatchHow::kExact, c);
}

int SearchEngine::AddPrefix(std::string_view prefix, TermContext& c) {
  const VersionState& state = versions_.state();
  const bool fold = !versions_.record().IsCaseSensitive();
  const std::string folded = reader_.FoldWord(prefix);
  const int first = reader_.LowerBoundToken(prefix);
  int last = first - 1;
  for (int n = first; n <= state.number_of_tokens; ++n) {
    reader_.ReadTokenInto(n, token_);
    if (!TextMatches(token_.text, false, folded, MatchHow::kPrefix, fold, state.tables)) break;
    if (int r = JoinToken(n, c); r != kSearchOk) return r;
    last = n;
  }
  if (last < first) return kSearchOk;
  if (int r = AddRecord(uint16_t(kFirstWordValue + first), uint16_t(kFirstWordValue + last),
                        term_kind::kWord, c);
      r != kSearchOk)
    return r;
  return AddHotRecords(folded, MatchHow::kPrefix, c);
}

int SearchEngine::AddInner(std::string_view part, bool infix, TermContext& c) {
  const VersionState& state = versions_.state();
  const bool fold = !versions_.record().IsCaseSensitive();
  const MatchHow how = infix ? MatchHow::kInfix : MatchHow::kSuffix;
  UpperPattern(part, fold, state.tables, pattern_);
  int run_first = 0;  // the run of consecutive matching tokens being collected
  int run_last = -1;
  auto close_run = [&]() {
    if (run_last < run_first) return kSearchOk;
    return AddRecord(uint16_t(kFirstWordValue + run_first), uint16_t(kFirstWordValue + run_last),
                     term_kind::kWord, c);
  };
  // Every token is looked at: the dictionary is sorted by beginnings only.
  for (int n = 1; n <= state.number_of_tokens; ++n) {
    reader_.ReadTokenInto(n, token_);
    if (token_.text.empty() || token_.text[0] == ' ') continue;
    if (!TextMatches(token_.text, false, pattern_, how, fold, state.tables)) continue;
    if (int r = JoinToken(n, c); r != kSearchOk) return r;
    if (n != run_last + 1) {
      if (int r = close_run(); r != kSearchOk) return r;
      run_first = n;
    }
    run_last = n;
  }
  if (int r = close_run(); r != kSearchOk) return r;
  if (!c.found) return kSearchOk;
  return AddHotRecords(pattern_, how, c);
}

int SearchEngine::AddHotRecords(std::string_view pattern, MatchHow how, TermContext& c) {
  const VersionRecord& record = versions_.record();
  const bool fold = !record.IsCaseSensitive();
  const CharTables& tables = versions_.state().tables;
  const int first = std::max<int>(record.encoding_offset, kFirstPossibleHotCode);
  for (int code = first; code <= kLastHotCode; ++code) {
    const std::string& text = record.hot_texts[size_t(code)];
    if (text.empty() || text[0] == ' ') continue;
    if (!TextMatches(text, true, pattern, how, fold, tables)) continue;
    if (int r = AddRecord(uint16_t(code), uint16_t(code), term_kind::kWord, c); r != kSearchOk)
      return r;
  }
  return kSearchOk;
}

int SearchEngine::HotTokenCode(std::string_view word) const {
  const VersionRecord& record = versions_.record();
  const bool fold = !record.IsCaseSensitive();
  const std::string folded = reader_.FoldWord(word);
  const int first = std::max<int>(record.encoding_offset, kFirstPossibleHotCode);
  for (int code = first; code <= kLastHotCode; ++code) {
    const std::string& text = record.hot_texts[size_t(code)];
    if (!text.empty() &&
        TextMatches(text, true, folded, MatchHow::kExact, fold, versions_.state().tables))
      return code;
  }
  return 0;
}

SavedSearch SearchEngine::SaveSearch() const {
  return terms_.Save();
}

void SearchEngine::SRCHLOAD(std::span<const uint16_t> saved) {
  // The table takes the chain only when it is sound, so the current one stays otherwise.
  if (!terms_.Load(saved)) FatalError(versions_.ui(), "SRCHLOAD Relocation error");
  punctuation_of_ = nullptr;
}

}  // namespace versara

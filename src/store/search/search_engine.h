// Word, phrase and Strong's-number searches over the concordance of the selected version,
// the terms they matched (to verify and highlight result verses), and the sound-alike walk
// of the word wheel.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/refs/references.h"
#include "store/refs/verse_entry.h"
#include "store/render/replacements.h"
#include "store/render/verse_renderer.h"
#include "store/search/common_word_source.h"
#include "store/search/dictionary_match.h"
#include "store/search/query_words.h"
#include "store/search/term_lookup.h"
#include "store/search/term_table.h"
#include "store/search/verse_list_ops.h"
#include "store/search/verse_verdict.h"
#include "store/text/module_reader.h"
#include "store/text/verse_decoder.h"
#include "store/versions/version_registry.h"

namespace versara {

// Results of the searches.
inline constexpr int kSearchOk = 0;
inline constexpr int kSearchNotFound = 1;   // a term is not in the dictionary
inline constexpr int kSearchBadList = 2;    // a verse list could not be read or merged
inline constexpr int kSearchTableFull = 3;  // more term records than the table holds
inline constexpr int kSearchFailure = 999;  // unexpected: no version, work area exhausted

// What a result of the searches means, for a message that names the word at fault: "a word
// that is not in the dictionary", "more search terms than the term table holds (4096
// records)" and so on.
std::string SearchResultText(int code);

// Results of VerifyVerse and RenderHits.
inline constexpr int kVerseMatches = 0;
inline constexpr int kVerseDoesNotMatch = 1;
inline constexpr int kCannotHighlight = 2;  // no search terms to highlight with
inline constexpr int kVerseError = 999;     // not a verse of the version

// The orders in which the sound-alikes of a word can be listed.
enum class SoundAlikeOrder { kIndex, kCloseness };

class SearchEngine {
 public:
  SearchEngine(VersionRegistry& versions, References& refs, ModuleReader& reader,
               VerseDecoder& decoder, VerseRenderer& renderer, Replacements& replacements);

  // The verses of the selected version that hold the query, inside the search range, in
  // ascending order. Both reset the term table and the highlight marks. A phrase search
  // takes the terms of a group as a phrase (verified in the verse text), a word search as
  // words of the same verse. On any result but 0 the list is empty, and last_word() holds
  // the word at fault.
  int SearchPhrase(std::string_view query, VerseList& out);
  int SearchWords(std::string_view query, VerseList& out);
  // A word search for one Strong's number (text as StrongsClass reads it); 1 when the text
  // is no Strong's number or the version has no xrefndxs.dat.
  int SearchStrongs(std::string_view number, VerseList& out);

  // The text of the last word read by the last search (the unmatched word after code 1).
  const std::string& last_word() const { return last_word_; }

  // Hits of the current search in the decoded verse (after GETEXT), marked for
  // highlighting. Phrase search: each complete sequence of a group's terms (punctuation,
  // case codes and other Strong's numbers between them skipped, a part separator ending
  // it) is marked, and counts when it marks no position marked before. Word search: every
  // token in a term's range is marked and counted, a word and the Strong's number right
  // after it that also matches counting once.
  int VerseHits();
  // Whether results of the current search must be verified verse by verse: a phrase search
  // with a group of more than one term, or a search for a word too frequent to have its
  // verses listed.
  bool NeedsVerification() const;
  // The query's operators over the groups found in verse v: a phrase of several words as
  // VerseHits finds it in the verse as shown (GETEXT), any other group's words in every
  // token the verse stores, as the index lists them. 0 the verse matches, 1 it does not,
  // 999 v is not a verse of the version.
  int VerifyVerse(int v);
  // The verse line of v (GetVerseText's line, style as there) with the hits of the current
  // search wrapped in "\\" ... "\\": 0, 2 when there is no search to highlight, 999 when v
  // is not a verse of the version.
  int RenderHits(int v, int style, std::string& out);

  // The term chain of the last search, to be kept with a result list and given back to
  // SRCHLOAD before the list is shown again.
  SavedSearch SaveSearch() const;
  // Restores a saved chain; a chain that does not end within its stored length is fatal
  // ("SRCHLOAD Relocation error") and leaves the current chain in place.
  void SRCHLOAD(std::span<const uint16_t> saved);
  const TermTable& terms() const { return terms_; }

  // The sound-alike code of a word through the selected version's case table.
  uint16_t Soundex(std::string_view word) const;
  // Starts the walk over the dictionary words that begin with the same character as `word`
  // and share its sound-alike code; NextSoundAlike gives them in dictionary order (in
  // their displayed case), false at the end. A word beginning with "*" has none.
  void StartSoundAlike(std::string_view word);
  bool NextSoundAlike(std::string& word);
  // Every word of that walk, in the order asked for: kIndex as NextSoundAlike gives them;
  // kCloseness the fewest edits (letters changed, added or dropped, case aside) from `word`
  // first, then the word in the most verses (a word too frequent to have its verses listed
  // before all others), then index order.
  std::vector<std::string> SoundAlikes(std::string_view word, SoundAlikeOrder order);

  // The hot-token code (5..127) whose text is the word, compared as the dictionary compares
  // it; 0 when no hot token has that text.
  int HotTokenCode(std::string_view word) const;

  // The DOS folder of the module of version i, where the verse bitmaps of its words too
  // frequent to have a verse list are looked for. Unset or empty: such words restrict
  // nothing and the verses found are verified in their text.
  std::function<std::string(int version)> module_folder;
  CommonWordSource& common_words() { return common_words_; }

 private:
  struct TermContext;

  int Search(std::string_view query, bool phrase, VerseList& out);
  int RunQuery(const std::vector<QueryItem>& items, bool phrase, VerseList& out);
  // The group just read, combined with the result so far (`filled`: the result holds a
  // list; before the first group there is no restriction).
  int CombineGroup(TermContext& context, bool& filled, VerseList& out);
  // One term of a group: its records (kept back until the term is complete) and its
  // verses, joined to the group list in the work area.
  int AddTerm(std::string_view word, TermContext& context);
  int FinishTerm(TermContext& context);
  int AddEveryVerse(TermContext& context);
  int AddStrongs(long number, bool hebrew, TermContext& context);
  int AddExact(std::string_view word, TermContext& context);
  int AddPrefix(std::string_view prefix, TermContext& context);
  int AddInner(std::string_view part, bool infix, TermContext& context);
  int AddHotRecords(std::string_view pattern, MatchHow how, TermContext& context);
  int AddRecord(uint16_t low, uint16_t high, uint8_t kind, TermContext& context);
  // The verse bitmap of dictionary token n, a word the builder left without a verse list;
  // empty when there is none.
  std::span<const uint8_t> CommonWordBitmap(int n);
  // The verse list of dictionary token n joined to the group list.
  int JoinToken(int n, TermContext& context);
  // A verse list cut to from..to and joined to the group list: united for the group's first
  // term, else marked in it.
  int JoinList(std::span<int16_t> verses, int from, int to, TermContext& context);

  // Matching of one token (in the decoded verse) against the records of term `t`, or
  // against one record whose range holds it.
  bool TermMatches(int t, uint16_t token) const;
  bool RecordMatches(const SearchTerm& record) const;
  // Calls found(term) for every term (other than every-verse terms) that the token matches.
  template <typename Found>
  void ForEachTermOf(uint16_t token, Found&& found) const;
  bool IsStrongs(uint16_t token) const;
  // Tokens a phrase passes over: case codes, punctuation, Strong's numbers.
  bool Skippable(uint16_t token) const;
  // Clears the found flags and takes the testament and Strong's base of the decoded verse
  // (PrepareVerse: only the latter).
  void PrepareHits();
  void PrepareVerse();
  // The token index and the verdict of the current terms, rebuilt when the terms changed.
  void PrepareLookup();
  void PrepareVerdict();
  void PhraseHits(int& hits);
  // Marks the sequences of group g's phrase in the decoded verse; whether there is one.
  bool PhraseGroupHits(size_t g, int& hits);
  void WordHits(int& hits);
  // The terms of a group other than every-verse terms.
  int WordTerms(const GroupSpan& group) const;
  // Whether the group is a phrase of several words, looked for as a sequence.
  bool FoundAsPhrase(const GroupSpan& group) const;
  // The dictionary number of the next word of the sound-alike walk (its text in `word`),
  // 0 at the end.
  int NextSoundAlikeToken(std::string& word);
  // The punctuation tokens of the selected version (a leading blank), for phrase hits.
  void LearnPunctuation();

  VersionRegistry& versions_;
  References& refs_;
  ModuleReader& reader_;
  VerseDecoder& decoder_;
  VerseRenderer& renderer_;
  Replacements& replacements_;

  TermTable terms_;
  SearchWorkArea work_;
  std::vector<int16_t> token_list_;  // one token's verse list
  std::vector<QueryItem> items_;
  std::vector<SearchTerm> pending_;  // records of the term being read
  std::string pattern_;
  std::string last_word_;
  TokenRecord token_;
  CommonWordSource common_words_;
  const CommonWordBitmaps* bitmaps_ = nullptr;  // of the current search's version
  bool bitmaps_looked_up_ = false;

  // The current terms by token value, and the verdict of the query on a verse, with the
  // generation of the terms each was built for.
  TermLookup lookup_;
  uint64_t lookup_generation_ = ~uint64_t(0);
  VerseVerdict verdict_;
  uint64_t verdict_generation_ = ~uint64_t(0);
  bool verdict_phrase_ = false;
  std::vector<uint8_t> phrase_group_;

  // VerseHits state, sized once.
  std::vector<uint8_t> term_found_;
  std::vector<uint8_t> group_found_;
  std::vector<uint8_t> position_hit_;
  std::vector<int> sequence_;     // positions of a phrase being matched
  std::vector<int> group_terms_;  // the terms of a group that take part in its phrase
  bool in_new_testament_ = false;
  uint16_t strongs_base_ = 0xFFFF;
  bool has_strongs_ = false;
  // Punctuation of the version VerseHits last learned: dictionary tokens 1..count begin with
  // a blank, and the hot codes in the set.
  const VersionRecord* punctuation_of_ = nullptr;
  int punctuation_tokens_ = 0;
  int punctuation_tokens_of_ = -1;
  std::bitset<128> hot_punctuation_;

  // The sound-alike walk.
  int sound_next_ = 0;
  uint16_t sound_code_ = 0;
  uint8_t sound_initial_ = 0;
};

}  // namespace versara

// Test support for the later builder stages (sort, merge, hot tokens, index optimisation,
// text module): a builder run over temporary folders with its own version current, sort
// work files made by hand from token lists or from book texts, and the built module opened
// as a version of the store, so that tests read it back through the module reader.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "builder/builder_run_fixture.h"
#include "builder/source_rules.h"
#include "store/core/bytes.h"
#include "store/core/text.h"
#include "testing/module_writer.h"

namespace versara::testing {

// One token occurrence of a sort work file.
struct WorkToken {
  char type;  // sort_work::kPunctuation, kWord, kStrongs
  std::string token;
  int verse;
  bool flag;  // the occurrence did not begin with a small letter
};

inline WorkToken Word(std::string token, int verse, bool flag) {
  return {sort_work::kWord, std::move(token), verse, flag};
}
inline WorkToken Punct(std::string token, int verse) {
  return {sort_work::kPunctuation, std::move(token), verse, true};
}
inline WorkToken Strongs(int number, int verse) {
  return {sort_work::kStrongs, SourceRules::StrongsToken(std::to_string(number)), verse, false};
}

class LateStageTest : public BuilderRunTest {
 protected:
  // The version being built: the fixture's record with the hot-token presets MakeVersion
  // writes, stored as the destination's Version.dat and loaded as the run's record.
  void UseVersion(const FixtureModule& m) {
    std::vector<uint8_t> raw = VersionDatBytes(m);
    std::array<uint8_t, kVersionRecordSize> bytes{};
    std::copy_n(raw.begin(), bytes.size(), bytes.begin());
    run.record = VersionRecord::Parse(bytes);
    run.record.FillHotTextPadding('~');
    const auto out = run.record.Serialize();
    dir.WriteBytes("dst/Version.dat", std::vector<uint8_t>(out.begin(), out.end()));
  }

  // The eleven work files, each record in the file of its length, in the order given.
  void WriteSortWork(const std::vector<WorkToken>& tokens) {
    std::map<int, std::string> files;
    for (int n = 1; n <= sort_work::kFiles; ++n) files[n];
    for (const WorkToken& t : tokens)
      files[sort_work::FileFor(t.token.size())] +=
          sort_work::Record(t.type, t.token, t.verse, t.flag);
    for (const auto& [n, content] : files) dir.Write("work/SortWork." + std::to_string(n), content);
  }

  // The eleven sorts, the merge, the frequency sort and the hot tokens.
  bool SortAndMerge() {
    for (int n = 1; n <= sort_work::kFiles; ++n)
      if (!run.SortWorkFile(sort_work::FileName(run.working_folder, n), sort_work::RecordSize(n)))
        return false;
    const std::string hot = run.working_folder + "HotToken";
    return run.Merge() && run.SortWorkFile(hot, 16) && run.HotTokens(hot);
  }
  bool BuildIndex(const std::vector<WorkToken>& tokens) {
    WriteSortWork(tokens);
    return SortAndMerge() && run.OptJoin();
  }

  bool Exists(std::string_view relative) const { return host.Exists(dir.Dos(relative)); }
  std::vector<uint8_t> ReadBytes(std::string_view relative) const {
    std::string s = dir.Read(FindName(relative));
    return std::vector<uint8_t>(s.begin(), s.end());
  }
  // A file of the temporary folders by its name in any letter case ("dst/xrefndx.dat").
  std::string FindName(std::string_view relative) const {
    std::filesystem::path p(relative);
    std::string wanted = text::Lower(p.filename().string());
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / p.parent_path()))
      if (text::Lower(e.path().filename().string()) == wanted)
        return (p.parent_path() / e.path().filename()).string();
    return std::string(relative);
  }

  // The destination opened as a version of the store, after the run's version is put back.
  int OpenBuilt(int footnotes = 0, int variants = 0, int strongs = 0) {
    store.versions.RestoreAside();
    store.config.directory_list[0] = run.destination_folder;
    store.config.last_directory = 0;
    store.config.version_names = {{"FIX", 0, 1}};
    return store.versions.SetVOpt(0, footnotes, variants, strongs);
  }
  // The tokens of verse v of the opened module and their texts, joined by blanks.
  std::string VerseText(int v) {
    store.decoder.GETEXT(v);
    std::string out;
    for (int i = 0; i < store.decoder.verse.count; ++i) {
      if (!out.empty()) out += '|';
      out += store.decoder.TokenText(store.decoder.verse.tokens[size_t(i)]);
    }
    return out;
  }
  std::vector<int> TokenVerses(std::string_view word) {
    std::vector<int16_t> verses;
    const int n = store.reader.FindToken(word);
    if (n == 0 || store.reader.TokenVerses(n, verses) != 0) return {-1};
    return std::vector<int>(verses.begin(), verses.end());
  }
};

}  // namespace versara::testing

// The merge of the eleven sorted work files into the token list (Tokens.Dat), the verse
// lists (Xref.Dat), the plain token index (XrefNdx.Dat, 7 bytes per token), the Strong's
// index (XrefNdxS.Dat) and the frequency work file (HotToken).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "builder/buffered_files.h"
#include "builder/builder_run.h"
#include "builder/source_rules.h"
#include "store/core/bytes.h"

namespace versara {

namespace {

// The files the merge writes (HotToken in the working folder, the others in the destination).
namespace merge_file {
constexpr const char* kHotToken = "HotToken";
constexpr const char* kTokens = "Tokens.Dat";
constexpr const char* kXref = "Xref.Dat";
constexpr const char* kXrefIndex = "XrefNdx.Dat";
constexpr const char* kStrongsIndex = "XrefNdxS.Dat";
constexpr size_t kIndexRecord = 7;
}  // namespace merge_file

// A verse list holds at most this many verses; a token found in as many gets an empty list.
constexpr size_t kMaxMergedVerses = 16383;
// The Strong's index is always filled up to this entry.
constexpr int kStrongsIndexEntries = 8850;
// Tokens shorter than this get a frequency record: a hot token holds at most 9 characters.
constexpr size_t kHotTokenLimit = 10;
// The key of an input at its end: it sorts after every type character.
constexpr const char* kEndKey = "3";

// One record of a work file as the merge takes it.
struct WorkRecord {
  std::string key;  // type character + token
  char type = 0;
  std::string token;
  int verse = 0;
  bool capitalised = false;  // flags bit 0: the occurrence did not begin with a small letter

  bool at_end() const { return key == kEndKey; }
  static WorkRecord End() {
    WorkRecord r;
    r.key = kEndKey;
    return r;
  }
  // Record of `size` bytes: type, token (size - 6 bytes), 4 hexadecimal digits, flags.
  static WorkRecord Parse(const std::vector<uint8_t>& bytes) {
    WorkRecord r;
    const size_t length = bytes.size() - 6;
    r.type = char(bytes[0]);
    r.token.assign(reinterpret_cast<const char*>(&bytes[1]), length);
    // Long tokens are blank-padded to their field; no token holds a blank of its own after
    // its two-character mark, so the padding is what trails.
    if (length >= sort_work::kLongToken)
      while (!r.token.empty() && r.token.back() == ' ') r.token.pop_back();
    for (size_t i = 0; i < 4; ++i) {
      const char c = char(bytes[1 + length + i]);
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) {
        r.verse = 0;
        break;
      }
      r.verse = r.verse * 16 + digit;
    }
    r.capitalised = (bytes[5 + length] & 1) != 0;
    r.key = r.type + r.token;
    return r;
  }
};

// The distinct ascending verses of a token, delta coded: a verse 1..127 above the previous
// one as one byte, any other as two, (v & 0x7F) | 0x80 and v >> 7. The previous verse
// starts at 32767, so the first verse always takes two bytes.
std::string CodeVerseList(const std::vector<int>& verses) {
  std::string out;
  int previous = 0x7FFF;
  for (int v : verses) {
    if (v > previous && v - previous < 128) {
      out += char(v - previous);
    } else {
      out += char((v & 0x7F) | 0x80);
      out += char(v >> 7);
    }
    previous = v;
  }
  return out;
}

// 6 upper-case hexadecimal digits of 0x100000 - (occurrences + 1), then the token blank
// padded to 16 characters; character 16 is "*" for a word that was always capitalised.
std::string HotTokenRecord(const std::string& token, int occurrences, bool star) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%06X", unsigned(std::max(0x100000 - (occurrences + 1), 0)));
  std::string r = hex + token;
  r.resize(16, ' ');
  if (star) r[15] = '*';
  return r;
}

std::string ClosingHotTokenRecord() {
  return "100000" + std::string(10, ' ');
}

void PutIndexRecord(uint8_t* record, uint32_t xref_offset, int8_t signed_length,
                    uint32_t token_offset) {
  bytes::Put24(record, xref_offset);
  record[3] = uint8_t(signed_length);
  bytes::Put24(record + 4, token_offset);
}

int StrongsGroupNumber(const std::string& token) {
  int n = 0;
  for (char c : token) {
    if (c < '0' || c > '9' || n > 99999) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Where a group goes: the five outputs and their running offsets.
class MergeOutputs {
 public:
  explicit MergeOutputs(IoLib& io) : hot_(io), tokens_(io), xref_(io), index_(io), strongs_(io) {}

  // Creates the five files; the path that could not be created in `failed`.
  bool Create(const std::string& working, const std::string& destination, std::string& failed) {
    const std::pair<BufferedWriter*, std::string> files[] = {
        {&hot_, working + merge_file::kHotToken},
        {&tokens_, destination + merge_file::kTokens},
        {&xref_, destination + merge_file::kXref},
        {&index_, destination + merge_file::kXrefIndex},
        {&strongs_, destination + merge_file::kStrongsIndex},
    };
    for (const auto& [writer, path] : files)
      if (!writer->Create(path)) {
        failed = path;
        return false;
      }
    return true;
  }

  // Punctuation (type 0) and words (type 1): token text, verse list, index record and
  // frequency record.
  bool PutToken(char type, const std::string& token, const std::vector<int>& verses,
                int occurrences, bool always_capitalised) {
    const uint32_t xref_offset = uint32_t(xref_.written());
    const uint32_t token_offset = uint32_t(tokens_.written());
    const int length = int(token.size());
    int8_t signed_length = int8_t(length);
    if (type == sort_work::kWord) {
      signed_length = int8_t(always_capitalised ? length : -length);
      if (!token.empty()) xref_.Put(CodeVerseList(verses));
    }
    tokens_.Put(token);
    uint8_t record[merge_file::kIndexRecord];
    PutIndexRecord(record, xref_offset, signed_length, token_offset);
    index_.Put(record, sizeof record);
    if (token.size() < kHotTokenLimit)
      hot_.Put(HotTokenRecord(token, occurrences, type == sort_work::kWord && always_capitalised));
    return ok();
  }

  // The empty word token that closes the word list.
  bool PutClosingToken() {
    uint8_t record[merge_file::kIndexRecord];
    PutIndexRecord(record, uint32_t(xref_.written()), 0, uint32_t(tokens_.written()));
    index_.Put(record, sizeof record);
    hot_.Put(ClosingHotTokenRecord());
    return ok();
  }

  // A Strong's number: its verse list, then the index entries up to its number.
  bool PutStrongs(int number, const std::vector<int>& verses) {
    const uint32_t start = uint32_t(xref_.written());
    xref_.Put(CodeVerseList(verses));
    for (; strongs_entries_ < number; ++strongs_entries_) strongs_.Put24(start);
    return ok();
  }
  void RestartStrongsEntries() { strongs_entries_ = 0; }
  int strongs_entries() const { return strongs_entries_; }
  bool strongs_empty() const { return strongs_.written() == 0; }

  bool Close() {
    bool closed = true;
    for (BufferedWriter* w : {&hot_, &tokens_, &xref_, &index_, &strongs_})
      closed = w->Close() && closed;
    return closed;
  }

 private:
  bool ok() const {
    return hot_.ok() && tokens_.ok() && xref_.ok() && index_.ok() && strongs_.ok() &&
           xref_.written() <= kMax24 && tokens_.written() <= kMax24;
  }
  static constexpr uint64_t kMax24 = 0xFFFFFF;
  BufferedWriter hot_, tokens_, xref_, index_, strongs_;
  int strongs_entries_ = 0;
};

// One input file with the record last read from it.
struct MergeInput {
  explicit MergeInput(IoLib& io) : reader(io) {}
  BufferedReader reader;
  size_t record_size = 0;
  std::vector<uint8_t> record;
  WorkRecord entry;

  void Next() {
    if (entry.at_end()) return;
    if (reader.Read(record.data(), record_size) != record_size) {
      entry = WorkRecord::End();
      return;
    }
    entry = WorkRecord::Parse(record);
  }
};

using MergeInputs = std::vector<std::unique_ptr<MergeInput>>;

// The eleven work files, each at its first record.
bool OpenInputs(BuilderRun& run, MergeInputs& inputs) {
  for (int n = 1; n <= sort_work::kFiles; ++n) {
    auto input = std::make_unique<MergeInput>(run.store.io);
    const std::string path = sort_work::FileName(run.working_folder, n);
    if (!input->reader.Open(path)) {
      run.LogLine("Unable to Open " + path);
      return false;
    }
    input->record_size = size_t(sort_work::RecordSize(n));
    input->record.resize(input->record_size);
    input->Next();
    inputs.push_back(std::move(input));
  }
  return true;
}

// The input holding the smallest key; on equal keys the lower file number.
MergeInput& Minimum(const MergeInputs& inputs) {
  MergeInput* best = inputs[0].get();
  for (const auto& input : inputs)
    if (input->entry.key < best->entry.key) best = input.get();
  return *best;
}

// What the merge has counted so far.
struct MergeTally {
  uint32_t records = 0;
  int groups = 0;
  int strongs_groups = 0;
  bool closed_words = false;  // the empty word token that ends the words is written
};

// The records of one key across the inputs.
struct MergeGroup {
  WorkRecord first;
  std::vector<int> verses;  // distinct ascending, empty when there were too many
  int occurrences = 1;
  bool always_capitalised = true;
};

// Takes every record with the key at `current`, moving `current` on to the next key; false
// (logged) when an input gives a smaller key, which means it was not sorted.
bool ReadGroup(BuilderRun& run, const MergeInputs& inputs, MergeInput*& current, MergeTally& tally,
               MergeGroup& group) {
  group.first = current->entry;
  group.verses.clear();
  group.occurrences = 1;
  group.always_capitalised = true;
  const WorkRecord& first = group.first;
  std::vector<int>& verses = group.verses;
  const bool has_list = first.type == sort_work::kWord || first.type == sort_work::kStrongs;
  while (current->entry.key == first.key) {
    const WorkRecord& e = current->entry;
    ++group.occurrences;
    group.always_capitalised = group.always_capitalised && e.capitalised;
    // Verse 0 (text before a book's first verse marker) names no verse.
    if (has_list && e.verse > 0 && (verses.empty() || verses.back() != e.verse) &&
        verses.size() < kMaxMergedVerses)
      verses.push_back(e.verse);
    ++tally.records;
    if (tally.records % 10000 == 0)
      run.ShowStatus("Processing Record No. " + std::to_string(tally.records) + " \"" +
                     first.token + "\"");
    current->Next();
    current = &Minimum(inputs);
    if (current->entry.key < first.key) {
      run.LogLine("Sort Sequence Error at \"" + first.key + "\" Record No. " +
                  std::to_string(tally.records));
      return false;
    }
  }
  if (verses.size() >= kMaxMergedVerses) verses.clear();
  return true;
}

// A group into the outputs; the first Strong's group closes the word list first.
bool WriteGroup(BuilderRun& run, MergeOutputs& out, const MergeGroup& group, MergeTally& tally) {
  const WorkRecord& first = group.first;
  bool written = true;
  if (first.type == sort_work::kStrongs) {
    ++tally.strongs_groups;
    if (!tally.closed_words) {
      written = out.PutClosingToken();
      tally.closed_words = true;
      out.RestartStrongsEntries();
    }
    written = written && out.PutStrongs(StrongsGroupNumber(first.token), group.verses);
  } else {
    written = out.PutToken(first.type, first.token, group.verses, group.occurrences,
                           group.always_capitalised);
  }
  if (!written) {
    run.LogLine("Out of Disk Space");
    return false;
  }
  ++tally.groups;
  return true;
}

bool MergeGroups(BuilderRun& run, const MergeInputs& inputs, MergeOutputs& out, MergeTally& tally) {
  MergeGroup group;
  group.verses.reserve(kMaxMergedVerses);
  MergeInput* current = &Minimum(inputs);
  while (!current->entry.at_end())
    if (!ReadGroup(run, inputs, current, tally, group) || !WriteGroup(run, out, group, tally))
      return false;
  return true;
}

// Closes the word list when no Strong's number did, fills the Strong's index and closes
// the files; `strongs_empty` tells whether the Strong's index got no entry.
bool FinishOutputs(BuilderRun& run, MergeOutputs& out, const MergeTally& tally,
                   bool& strongs_empty) {
  bool written = true;
  if (!tally.closed_words) written = out.PutClosingToken();
  // The closing group fills the Strong's index to entry 8850, and always one entry past the
  // last number met, so that the last list has its end.
  if (written && (run.record.HasStrongs() || tally.strongs_groups > 0))
    written = out.PutStrongs(std::max(kStrongsIndexEntries, out.strongs_entries() + 1), {});
  strongs_empty = out.strongs_empty();
  if (!out.Close() || !written) {
    run.LogLine("Out of Disk Space");
    return false;
  }
  return true;
}

}  // namespace

bool BuilderRun::Merge() {
  IoLib& io = store.io;
  LogLine("Merge Starting");
  MergeOutputs out(io);
  std::string failed;
  if (!out.Create(working_folder, destination_folder, failed)) {
    LogLine("Unable to Open " + failed);
    out.Close();
    return false;
  }
  MergeInputs inputs;
  if (!OpenInputs(*this, inputs)) {
    out.Close();
    return false;
  }
  MergeTally tally;
  const bool merged = MergeGroups(*this, inputs, out, tally);
  inputs.clear();
  if (!merged) {
    out.Close();
    return false;
  }
  bool strongs_empty = false;
  if (!FinishOutputs(*this, out, tally, strongs_empty)) return false;
  for (int n = 1; n <= sort_work::kFiles; ++n)
    io.DeleteFile(sort_work::FileName(working_folder, n));
  if (strongs_empty) io.DeleteFile(destination_folder + merge_file::kStrongsIndex);
  LogLine("Merge Ended - In - " + std::to_string(tally.records) + ", Out - " +
          std::to_string(tally.groups - tally.strongs_groups) + ", Strongs - " +
          std::to_string(tally.strongs_groups));
  return true;
}

}  // namespace versara

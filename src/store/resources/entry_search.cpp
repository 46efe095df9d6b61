// Walking from one entry to the next, and the cross references of a verse.
#include "store/core/text.h"
#include "store/resources/resource_store.h"

namespace versara {

namespace {

using namespace resource_kind;

constexpr std::string_view kNextWord = "next";

}  // namespace

void ResourceStore::CrossReferences(RangeList& list, std::vector<std::string>* skipped) {
  list.entries.clear();
  std::vector<std::string> passed_over;
  const int v = list.number;
  if (!refs_.IsValidVerse(v)) return;
  const int set = list.sub_index == kCrossReferenceSet ? config_.tsk_note_set : list.sub_index;
  refs_.VerseToRef(v, 1);
  std::vector<std::string> lines;
  if (!EntryLines(kNotes, set, v, lines)) {
    list.entries.push_back(int16_t(v));
    return;
  }
  for (const std::string& line : lines) {
    if (line.find('#') != std::string::npos) {
      // A reference that names no verse is passed over; the rest of the line still counts.
      refs_.ParseRefLine(line, list, passed_over);
    } else {
      // Abbreviated references on the next "#" line refer to the verse again.
      refs_.VerseToRef(v, 1);
    }
  }
  if (skipped) *skipped = std::move(passed_over);
}

int ResourceStore::TopicSuccessor(int sub, int number) {
  std::vector<std::string> lines;
  if (!EntryLines(kTopics, sub, number, lines)) return -1;
  for (const std::string& line : lines) {
    const std::string t = text::Lower(text::Trim(line));
    if (t.size() <= kNextWord.size() || !text::StartsWith(t, kNextWord)) continue;
    if (t[kNextWord.size()] != ' ') continue;
    long next = 0;
    if (text::ParseInt(t.substr(kNextWord.size()), next) && next != number &&
        ResourceValid(kTopics, sub, int(next)))
      return int(next);
  }
  return -1;
}

int ResourceStore::NextResource(int kind, int sub, int number, int direction, int step) {
  if (!SubValid(kind, sub) || step < 1) return -1;
  const int way = direction > 0 ? 1 : -1;
  int last = 0;
  switch (kind) {
    case kGreek:
      last = kGreekLast;
      break;
    case kHebrew:
      last = kHebrewLast;
      break;
    case kTopics:
      last = kTopicLast;
      break;
    case kImage:
      last = kPictureLast;
      break;
    default:
      last = refs_.NumberOfVerses();
      break;
  }
  const int first = kind == kNotes ? 1 : 0;
  if (kind == kTopics && way > 0) {
    const int named = TopicSuccessor(sub, number);
    if (named >= 0) return named;
  }
  EntryReader reader(io_, io_.ui());
  int tried = 0;
  // Numbers that are no resources of the kind (the gaps of the Greek numbers) take no step.
  for (long n = long(number) + way; n >= first && n <= last && tried < step; n += way) {
    const int candidate = int(n);
    if (!ResourceValid(kind, sub, candidate)) continue;
    ++tried;
    if (kind == kNotes && !HasNote(sub, candidate)) continue;
    if (kind == kTopics && !OpenReader(reader, kind, sub, candidate, false)) continue;
    return candidate;
  }
  return -1;
}

}  // namespace versara

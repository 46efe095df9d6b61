/*
 * Holds the opened versions in slots numbered like the configured directories and points the
 * current state and record at one of them, or at a blank pair. UseVersion selects a slot, opens it
 * through OpenVersionSlot if it is not in use, and on failure closes less-used versions and tries
 * again; SetVOpt adds the display options on top. The current pointers own nothing, so they must
 * be moved to the blank pair before the pair they point at is destroyed.
 */
#include "store/versions/version_registry.h"

#include <new>

#include "store/core/fatal_error.h"
#include "store/core/text.h"

namespace versara {

// State and record share one heap object, so their addresses stay the same when the owning pointer
// is moved into its slot.
struct VersionRegistry::Opened {
  Opened(HostFiles& host, UiServices& ui) : state(host, ui) {}
  VersionState state;
  VersionRecord record;
};

VersionRegistry::VersionRegistry(IoLib& io, Configuration& config, SearchRange& search_range)
    : io_(io),
      config_(config),
      search_range_(search_range),
      blank_state_(std::make_unique<VersionState>(io.host(), io.ui())),
      blank_record_(std::make_unique<VersionRecord>()),
      current_state_(blank_state_.get()),
      current_record_(blank_record_.get()) {
  // The blank pair gets its tables too, because ConvertCase reads them when no version is
  // selected.
  ResetToIdentity(blank_state_->tables);
  ApplyDefaultCase(blank_state_->tables);
}

// Defined here because destroying the slots needs the complete type Opened, which the header just
// declares.
VersionRegistry::~VersionRegistry() = default;

void VersionRegistry::PointAtBlank() {
  current_state_ = blank_state_.get();
  current_record_ = blank_record_.get();
}

int VersionRegistry::OpenCount() const {
  int n = 0;
  for (const auto& o : opened_) n += o != nullptr;
  return n;
}

int VersionRegistry::use_count(int i) const {
  return i >= 0 && i < kMaxDirectories ? use_counts_[size_t(i)] : 0;
}

bool VersionRegistry::is_open(int i) const {
  return i >= 0 && i < kMaxDirectories && opened_[size_t(i)] != nullptr;
}

void VersionRegistry::SelectVersion(int i) {
  // Leaving early also keeps the token cache, which a real change of version clears below.
  if (i == selected_) return;
  // Each open version keeps its own state; selecting one makes it the current one, which
  // leaves the state of the previous one saved where it is.
  selected_ = i;
  if (is_open(i)) {
    Opened& o = *opened_[size_t(i)];
    current_state_ = &o.state;
    current_record_ = &o.record;
    o.state.decoding.last_token = -1;
    o.state.decoding.last_token_text.clear();
  } else {
    // An index without an open version still becomes the selected one, shown by the blank pair.
    PointAtBlank();
  }
}

int VersionRegistry::UseVersion(int i) {
  if (i < 0 || i >= kMaxDirectories || config_.directory_list[size_t(i)].empty()) return 1;
  SelectVersion(i);
  if (use_count(i) > 0) {
    ++use_counts_[size_t(i)];
    return 0;
  }
  int result = OpenVersionSlot(i);
  if (result == 0) {
    // OpenVersionSlot has set the count to 1, so the first use leaves it at 2.
    ++use_counts_[size_t(i)];
    return 0;
  }
  int directories = config_.DirectoryCount();
  if (directories < 2) return result;
  // Each pass closes one other version before it tries again. The loop ends on success, when no
  // other version is in use, or after as many passes as there are directories.
  for (int attempt = 0; attempt < directories; ++attempt) {
    // The least-used open version; of equal ones the highest index.
    int victim = -1;
    for (int j = 0; j < kMaxDirectories; ++j)
      if (j != i && use_counts_[size_t(j)] > 0 &&
          (victim < 0 || use_counts_[size_t(j)] <= use_counts_[size_t(victim)]))
        victim = j;
    if (victim < 0) break;
    CloseVersion(victim);
    result = OpenVersionSlot(i);
    if (result == 0) {
      ++use_counts_[size_t(i)];
      return 0;
    }
  }
  return result;
}

int VersionRegistry::OpenVersionSlot(int i) {
  if (i < 0 || i >= kMaxDirectories || config_.directory_list[size_t(i)].empty()) return 1;
  // Closing the old copy first takes it out of the count that is checked against open_limit.
  if (is_open(i)) CloseVersion(i);
  if (OpenCount() >= open_limit) return 1;
  std::unique_ptr<Opened> opened(new (std::nothrow) Opened(io_.host(), io_.ui()));
  if (!opened) return 2;
  // The new pair is made current before OpenVersion runs, since that call takes just a directory
  // and fills whichever pair is current.
  selected_ = i;
  use_counts_[size_t(i)] = 0;
  opened->state.index = i;
  current_state_ = &opened->state;
  current_record_ = &opened->record;
  int result;
  try {
    result = OpenVersion(config_.directory_list[size_t(i)]);
  } catch (...) {
    // The new pair is destroyed on the way out, so the current pointers must leave it first.
    opened->state.files.CloseModuleFiles();
    PointAtBlank();
    throw;
  }
  // Codes such as 301 and 303 from OpenVersion end here; callers of this method see 1.
  if (result != 0) {
    opened->state.files.CloseModuleFiles();
    PointAtBlank();
    return 1;
  }
  VersionRecord& record = opened->record;
  // A version with all 66 books gets the built-in abbreviations in place of its stored ones; other
  // versions keep theirs.
  if (record.number_of_books == kMaxBooks)
    for (int b = 0; b < kMaxBooks; ++b)
      record.book_abbrevs[size_t(b)].assign(kBuiltInAbbreviations + 4 * b, 4);
  // The end of the search range is lowered to fit this version, and a longer version does not
  // raise it again.
  if (search_range_.to > record.number_of_verses) search_range_.to = record.number_of_verses;
  opened_[size_t(i)] = std::move(opened);
  use_counts_[size_t(i)] = 1;
  return 0;
}

void VersionRegistry::CloseVersion(int i) {
  if (!is_open(i)) return;
  SelectVersion(i);
  opened_[size_t(i)]->state.files.CloseModuleFiles();
  // Must come before the reset, which frees the pair that SelectVersion has just made current. The
  // index i stays selected.
  PointAtBlank();
  opened_[size_t(i)].reset();
  use_counts_[size_t(i)] = 0;
}

int VersionRegistry::SetVOpt(int name_index, int footnotes, int variants, int strongs) {
  if (name_index < 0 || name_index >= int(config_.version_names.size())) return 1;
  const VersionNameEntry& entry = config_.version_names[size_t(name_index)];
  int result = UseVersion(entry.directory);
  // A failed use returns before the options or the selected name change.
  if (result != 0) return result;
  if (entry.slot_bit != 1 && entry.slot_bit != 2 && entry.slot_bit != 4)
    FatalError(ui(), "SetVOpt Invalid MDSubPtr");
  // Taken after UseVersion, which may have switched the current state.
  DecodingState& d = state().decoding;
  d.slot_bit = entry.slot_bit;
  // A value of 1 turns an option on and other values leave it off; footnotes and variants together
  // give 3.
  d.display_flags = (footnotes == 1 ? 1 : 0) | (variants == 1 ? 2 : 0);
  d.strongs = strongs == 1;
  selected_name_ = name_index;
  return 0;
}

std::string VersionRegistry::VersionName(int i) const {
  if (i < 0 || i >= int(config_.version_names.size())) return "";
  return text::Cut(config_.version_names[size_t(i)].name, 16);
}

std::string VersionRegistry::ResourceName(int kind, int n) const {
  std::string_view dir = config_.ResourceDirectory(kind, n);
  while (!dir.empty() && dir.back() == '\\') dir.remove_suffix(1);
  // Takes the last part of the path, so "c:\bible\greeklexicon\" ends as "GREEKLEX". The colon
  // covers a path with a drive but no backslash, such as "c:notes".
  size_t cut = dir.find_last_of("\\:");
  if (cut != std::string_view::npos) dir.remove_prefix(cut + 1);
  return text::Cut(text::Upper(dir), 8);
}

std::string VersionRegistry::VersionFont(int code_page) const {
  // The version's own font counts just for its own code page; otherwise script_fonts decides, and
  // a code page outside it gives an empty name.
  if (code_page == record().code_page && !current_state_->font_name.empty())
    return current_state_->font_name;
  if (code_page < 0 || code_page >= int(script_fonts.size())) return "";
  return script_fonts[size_t(code_page)];
}

void VersionRegistry::ResetCaseTables() {
  ApplyDefaultCase(state().tables);
}

std::string VersionRegistry::ConvertCase(std::string_view text, int how) const {
  std::string out(text);
  ConvertBytes(reinterpret_cast<uint8_t*>(out.data()), out.size(), how);
  return out;
}

void VersionRegistry::ConvertBytes(uint8_t* buffer, size_t length, int how) const {
  const CharTables& t = current_state_->tables;
  const std::array<uint8_t, 256>* table = nullptr;
  // 0 and 1 use the tables of the current state, so their result depends on the selected version;
  // 2 and 3 do not. Other values leave the buffer as it is.
  switch (how) {
    case 0:
      table = &t.b;
      break;
    case 1:
      table = &t.c;
      break;
    case 2:
      table = &DosToWindows();
      break;
    case 3:
      table = &WindowsToDos();
      break;
    default:
      return;
  }
  for (size_t k = 0; k < length; ++k) buffer[k] = (*table)[buffer[k]];
}

void VersionRegistry::ShutdownEngine() {
  for (int i = 0; i < kMaxDirectories; ++i) CloseVersion(i);
  // The blank state can hold open files as well, when OpenVersion was called with no version
  // selected.
  blank_state_->files.CloseModuleFiles();
  // Reset after the loop, because CloseVersion selects the versions it closes.
  selected_ = -1;
  selected_name_ = -1;
  PointAtBlank();
}

}  // namespace versara

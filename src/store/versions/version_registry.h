// The open versions of the store, the one selected version, and SetVOpt through which a
// window selects the version it shows with its display options.
#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>

#include "store/config/configuration.h"
#include "store/core/search_range.h"
#include "store/io/iolib.h"
#include "store/io/module_files.h"
#include "store/versions/char_tables.h"
#include "store/versions/version_record.h"

namespace versara {

// Decoding state of a version (the verse decoder reads and writes it).
struct DecodingState {
  int footnote_counter = 0;
  int variant_counter = 0;
  uint16_t part_separator = 3;
  int display_flags = 0;  // bit 0 footnotes shown, bit 1 variants shown
  bool strongs = false;   // Strong's numbers shown
  int slot_bit = 1;       // 1, 2 or 4
  int last_token = -1;    // TokenText cache ("scratch word"); -1 empty
  std::string last_token_text;
};

struct VersionState {
  explicit VersionState(HostFiles& host, UiServices& ui) : files(host, ui) {}
  int index = -1;
  ModuleFiles files;
  int text_index_block = 0;     // block size of textndx.dat
  int xref_token_bytes = 0;     // E of xrefndx.dat
  int xref_list_bytes = 0;      // A of xrefndx.dat
  int xref_record_bytes = 0;    // E + A
  int strongs_index_block = 0;  // block size of xrefndxs.dat; 0 when absent
  int number_of_tokens = 0;
  int token_work_words = 0;
  DecodingState decoding;
  std::string font_name;  // at most 32 characters
  CharTables tables;
  std::bitset<256> mapped_codes;  // internal codes seen in Fonts.Map
};

class VersionRegistry {
 public:
  VersionRegistry(IoLib& io, Configuration& config, SearchRange& search_range);
  ~VersionRegistry();

  int OpenVersion(std::string_view directory);  // 0, 301, 303
  void SelectVersion(int i);
  int UseVersion(int i);  // 0, 1, 2
  int OpenVersionSlot(int i);
  void CloseVersion(int i);
  int SetVOpt(int name_index, int footnotes, int variants, int strongs);
  void LoadFontMap(std::string_view directory);
  void ResetCaseTables();
  std::string ConvertCase(std::string_view text, int how) const;
  void ConvertBytes(uint8_t* buffer, size_t length, int how) const;
  std::string VersionName(int i) const;
  std::string ResourceName(int kind, int n) const;
  bool IsVersionDirectory(std::string_view directory);
  std::string VersionFont(int code_page) const;
  void ShutdownEngine();

  // The selected version; a blank state and record when none is selected.
  VersionState& state() { return *current_state_; }
  const VersionRecord& record() const { return *current_record_; }
  int selected() const { return selected_; }
  int use_count(int i) const;
  // Whether version i has a saved state (is open).
  bool is_open(int i) const;
  // The name index that SetVOpt selected last (-1 none).
  int selected_name() const { return selected_name_; }

  // Reads the headers of textndx.dat, xrefndx.dat and xrefndxs.dat (already open in
  // state.files) into the block sizes and token values of state. A token work area above
  // 512 bytes, or an xrefndx.dat record layout other than 35 + (35, 51 or 67), is fatal.
  static void ReadIndexHeaders(VersionState& state, UiServices& ui);

  // Most versions held open at once. Opening one more fails as when the system runs out of
  // file handles, so that UseVersion closes a less-used version to make room.
  int open_limit = kMaxDirectories;

  // Makes the given state and record current, setting the selected version aside (the
  // module builder works on a version of its own this way); RestoreAside brings it back.
  void SetAside(VersionState& state, VersionRecord& record);
  void RestoreAside();

  std::array<std::string, 8> script_fonts;
  std::string default_font = "Arial";  // the display settings' default font

  IoLib& io() { return io_; }
  UiServices& ui() { return io_.ui(); }

 private:
  struct Opened;
  IoLib& io_;
  Configuration& config_;
  SearchRange& search_range_;
  std::array<std::unique_ptr<Opened>, kMaxDirectories> opened_;
  std::array<int, kMaxDirectories> use_counts_{};
  std::unique_ptr<VersionState> blank_state_;
  std::unique_ptr<VersionRecord> blank_record_;
  VersionState* current_state_;
  VersionRecord* current_record_;
  int selected_ = -1;
  int selected_name_ = -1;
  struct Aside {
    VersionState* state = nullptr;
    VersionRecord* record = nullptr;
    int selected = -1;
  };
  Aside aside_;

  void PointAtBlank();
  int OpenCount() const;
};

}  // namespace versara

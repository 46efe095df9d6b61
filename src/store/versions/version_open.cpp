// Opening one version: its module files, its record, the index headers and its character
// tables.
#include <algorithm>

#include "store/core/bytes.h"
#include "store/core/fatal_error.h"
#include "store/core/text.h"
#include "store/versions/code_page.h"
#include "store/versions/fonts_map_reader.h"
#include "store/versions/version_registry.h"

namespace versara {

namespace {

constexpr size_t kDirectoryCapacity = 63;
constexpr int kMaxTokenWorkWords = 256;

bool IsPackedBlockSize(int size) {
  return size == 35 || size == 51 || size == 67;
}

// Block size of a packed index from its header: byte 1 when byte 0 is not 0, else 3.
int PackedIndexBlock(ModuleFiles& files, int slot) {
  uint8_t header[7] = {};
  files.DREAD(slot, sizeof header, header, 0);
  return header[0] != 0 ? header[1] : 3;
}

}  // namespace

// Returns 0 on success, 301 for an overlong path or a module file that does not open, 303 for a
// version code below 6. The current version's files are closed before any check, so a refused
// directory does not bring the earlier ones back.
int VersionRegistry::OpenVersion(std::string_view directory) {
  VersionState& st = state();
  VersionRecord& rec = *current_record_;
  st.files.CloseModuleFiles();

  // A directory longer than its field would name another directory once cut: refuse it.
  std::string_view bare = directory;
  while (!bare.empty() && bare.back() == '\\') bare.remove_suffix(1);
  // Trailing backslashes do not count: 63 characters pass, 64 are refused.
  if (bare.size() > kDirectoryCapacity) return 301;
  std::string dir = text::WithBackslash(directory);

  // The Strong's index alone may be absent; ReadIndexHeaders later asks IsOpen and stores block
  // size 0 for it.
  for (int slot = module_slot::kText; slot <= module_slot::kStrongsIndex; ++slot) {
    if (!st.files.OpenModuleFile(slot, dir + ModuleFiles::FileName(slot)) &&
        slot != module_slot::kStrongsIndex) {
      st.files.CloseModuleFiles();
      return 301;
    }
  }
  st.decoding.part_separator = 3;

  std::array<uint8_t, kVersionRecordSize> raw{};
  st.files.DREAD(module_slot::kVersion, kVersionRecordSize, raw.data(), 0);
  st.files.CloseModuleFile(module_slot::kVersion);
  rec = VersionRecord::Parse(raw);
  if (rec.version_code < 6) {
    st.files.CloseModuleFiles();
    return 303;
  }
  // The chapter limit depends on the record's own wide_counts, so it can be chosen only after
  // parsing.
  int chapter_capacity = rec.wide_counts ? kMaxWideChapterCounts : kMaxChapterCounts;
  if (rec.number_of_books < 0 || rec.number_of_books > kMaxBooks || rec.number_of_chapters < 0 ||
      rec.number_of_chapters > chapter_capacity || rec.number_of_verses < 0)
    FatalError(ui(), "VERSION.DAT Invalid Book Tables in " + dir);

  if (!rec.HasStrongs())
    rec.strongs_base = 0xFFFF;
  else if (rec.strongs_base == 0)
    rec.strongs_base = 24000;
  // This tests the code page the record came with, before the override below: a Western record
  // under a "\gnt" path still has its names converted.
  if (CodePageOf(rec.code_page) == CodePage::kWestern)
    for (std::string& name : rec.book_names)
      for (char& c : name) c = char(DosToWindows()[uint8_t(c)]);
  // The whole path is searched in any letter case, so "C:\GNT4\" matches. This has to come before
  // LoadFontMap, which picks the tables by the record's code page.
  if (text::Lower(dir).find("\\gnt") != std::string::npos)
    rec.code_page = StoredCodePage(CodePage::kGreek);

  ReadIndexHeaders(st, ui());
  LoadFontMap(dir);
  return 0;
}

// Needs the index files open. An xref header starting 2, 35, 51 gives token part 35, list part 51
// and record size 86.
void VersionRegistry::ReadIndexHeaders(VersionState& st, UiServices& ui) {
  st.text_index_block = PackedIndexBlock(st.files, module_slot::kTextIndex);

  uint8_t header[7] = {};
  st.files.DREAD(module_slot::kXrefIndex, sizeof header, header, 0);
  st.xref_token_bytes = header[1];
  st.xref_list_bytes = header[2];
  st.xref_record_bytes = header[1] + header[2];
  if (header[0] == 2) {
    st.number_of_tokens = bytes::Get16(header + 3);
    st.token_work_words = bytes::Get16(header + 5);
    // 256 words of two bytes are the 512 bytes of the message; exactly 256 still passes.
    if (st.token_work_words > kMaxTokenWorkWords) FatalError(ui, "XREFNDX TokenWork > 512 bytes");
    if (st.xref_token_bytes != 35 || !IsPackedBlockSize(st.xref_list_bytes))
      FatalError(ui, "XREFNDX Invalid Record Size " + std::to_string(st.xref_token_bytes) + "+" +
                         std::to_string(st.xref_list_bytes));
  } else {
    // Clears the counts that an earlier version may have left in this state.
    st.number_of_tokens = 0;
    st.token_work_words = 0;
  }

  st.strongs_index_block = st.files.IsOpen(module_slot::kStrongsIndex)
                               ? PackedIndexBlock(st.files, module_slot::kStrongsIndex)
                               : 0;
}

// Starts from identity tables so that no mapping of an earlier version survives. A Fonts.Map that
// opens is used instead of the built-in map, not on top of it.
void VersionRegistry::LoadFontMap(std::string_view directory) {
  VersionState& st = state();
  ResetToIdentity(st.tables);
  st.font_name.clear();
  st.mapped_codes.reset();

  std::string file_name = std::string(directory) + "Fonts.Map";
  int code_page = record().code_page;
  IoFile* file = nullptr;
  if (io_.VBOpen(file_name, io_kind::kTextRead, file)) {
    // The reader needs a string to refer to; for a code page past the end of script_fonts it gets
    // this one, which is then dropped.
    std::string unused_entry;
    std::string& script_font =
        code_page < int(script_fonts.size()) ? script_fonts[size_t(code_page)] : unused_entry;
    FontsMapReader reader({st.tables, st.mapped_codes, st.font_name, script_font, default_font},
                          ui(), file_name);
    std::string line;
    // A bad line makes the reader throw; the file is closed here before the error travels on.
    try {
      while (io_.VBGetLine(file, line)) reader.ReadLine(line);
    } catch (...) {
      io_.VBClose(file);
      throw;
    }
    io_.VBClose(file);
    return;
  }
  ApplyBuiltInFontMap(code_page, st.tables, st.font_name);
}

// Looks only at the first byte of version.dat, through a file of its own, so the current version
// stays as it is. Codes above 5 pass, the same limit OpenVersion applies.
bool VersionRegistry::IsVersionDirectory(std::string_view directory) {
  std::string_view bare = directory;
  while (!bare.empty() && bare.back() == '\\') bare.remove_suffix(1);
  IoFile* file = nullptr;
  if (!io_.VBOpen(std::string(bare) + "\\version.dat", io_kind::kBinaryRead, file)) return false;
  uint8_t code = 0;
  int count = 1;
  bool ok = io_.VBGetBlock(file, &code, count) && count == 1;
  io_.VBClose(file);
  return ok && code > 5;
}

}  // namespace versara

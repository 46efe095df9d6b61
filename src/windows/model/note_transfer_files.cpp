/*
 * Compares, places and removes files for the note transfer, reporting failure by return value.
 * PlaceFile builds the new content beside the target and renames it over, so a failure before the
 * rename leaves the old target as it was.
 */
#include "windows/model/note_transfer_files.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace versara {

namespace fs = std::filesystem;

namespace {

// Appends the bytes of `from` to the open stream.
bool AppendBytes(const fs::path& from, std::ofstream& out) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  out << in.rdbuf();
  return !in.bad() && bool(out);
}

}  // namespace

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  // Equivalence needs two existing files; otherwise the resolved paths are compared.
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

bool PlaceFile(const fs::path& from, const fs::path& target, bool append) {
  fs::path beside = target;
  beside += ".$$$";
  std::error_code ec;
  bool ok = true;
  {
    std::ofstream out(beside, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    if (append && fs::exists(target, ec)) ok = AppendBytes(target, out);
    ok = ok && AppendBytes(from, out);
    // Closed before the rename, and explicitly, so that an error in the last flush still shows in
    // `out.fail()`.
    out.close();
    ok = ok && !out.fail();
  }
  if (ok) {
    fs::rename(beside, target, ec);
    ok = !ec;
  }
  if (!ok) fs::remove(beside, ec);
  return ok;
}

bool RemoveFile(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  // A file that was not there counts as removed, since fs::remove reports no error for it.
  return !ec;
}

}  // namespace versara

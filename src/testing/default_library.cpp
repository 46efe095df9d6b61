#include "testing/default_library.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "store/core/text.h"
#include "testing/temp_dir.h"

namespace versara::testing {

namespace fs = std::filesystem;

namespace {

constexpr char kLibraryVariable[] = "VERSARA_TEST_LIBRARY";
constexpr char kHandBuiltLibrary[] = "/tmp/lib";

// The folder in the form Bible.Win holds it: drive c: is the host's root, lower case, and a
// closing backslash.
std::string DosFolder(const fs::path& folder) {
  std::string dos = "c:" + folder.lexically_normal().string();
  for (char& c : dos)
    if (c == '/') c = '\\';
  if (dos.back() != '\\') dos += '\\';
  return text::Lower(dos);
}

}  // namespace

fs::path DefaultLibrary() {
  const char* named = std::getenv(kLibraryVariable);
  return named != nullptr && *named != '\0' ? fs::path(named) : fs::path(kHandBuiltLibrary);
}

bool HasDefaultLibrary() {
  std::error_code ec;
  return fs::is_regular_file(DefaultLibrary() / "Bible.Win", ec);
}

bool CopyDefaultLibrary(const TempDir& dir, std::string& problem) {
  const fs::path library = DefaultLibrary();
  std::error_code ec;
  fs::copy(library, dir.path(), fs::copy_options::recursive, ec);
  if (ec) {
    problem = "cannot copy " + library.string() + ": " + ec.message();
    return false;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
    if (text::Lower(entry.path().filename().string()).starts_with("desktop."))
      fs::remove(entry.path(), ec);
  std::ifstream in(dir.path() / "Bible.Win", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string config = bytes.str();
  // Bible.Win holds its paths in lower case, so the search is made on a lower-case copy.
  const std::string from = DosFolder(library);
  const std::string to = text::Lower(dir.Dos());
  std::string lower = text::Lower(config);
  for (size_t at = lower.find(from); at != std::string::npos; at = lower.find(from, at)) {
    config.replace(at, from.size(), to);
    lower.replace(at, from.size(), to);
    at += to.size();
  }
  dir.Write("Bible.Win", config);
  return true;
}

}  // namespace versara::testing

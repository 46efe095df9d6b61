/*
 * Turns a source string into export text. A regular file of that name wins over a module;
 * otherwise the string must pass IsModuleName, be found by FindSwordModule and be exported. Both
 * paths end in the same LooksLikeExport check, so true means the content passed it.
 */
#include "import/lexicon_source.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "import/export_file.h"

namespace versara::import {

namespace fs = std::filesystem;

bool ReadImportSource(const std::string& source, ImportSource& out, std::string& error) {
  out = ImportSource();
  std::error_code ec;
  // With the error_code overload a path that cannot be examined throws nothing: it counts as no
  // file and is tried as a module name.
  if (fs::is_regular_file(source, ec)) {
    std::ifstream in(source, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in) {
      error = "cannot read " + source;
      return false;
    }
    out.content = buffer.str();
    out.name = fs::path(source).filename().string();
    if (!LooksLikeExport(out.content)) {
      error = source + " is not a mod2imp export (no \"$$$\" key line)";
      return false;
    }
    return true;
  }
  if (!IsModuleName(source)) {
    error = "'" + source + "' is neither a file nor a module name";
    return false;
  }
  out.module = FindSwordModule(source);
  if (!out.module) {
    error = "no file and no installed SWORD module named '" + source + "'";
    return false;
  }
  out.name = out.module->name;
  if (!ExportSwordModule(out.module->name, out.content, error)) return false;
  if (!LooksLikeExport(out.content)) {
    error = "mod2imp " + out.module->name + " wrote no entries";
    return false;
  }
  return true;
}

}  // namespace versara::import

// SWORD modules installed on the host: their .conf files (in $SWORD_PATH/mods.d,
// ~/.sword/mods.d and /usr/share/sword/mods.d) and their export through mod2imp.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace versara::import {

struct SwordModule {
  std::string name;  // as its .conf spells it ("engKJV2006eb")
  std::filesystem::path conf;
  std::vector<std::pair<std::string, std::string>> fields;  // in file order

  // The first value of a field ("" when missing), with RTF codes such as \par made blanks.
  std::string Field(std::string_view key) const;
};

// Letters, digits, "_", "-" and "." (not first), at most 64 characters: the names passed to
// mod2imp, which gets them as one argument of its own.
bool IsModuleName(std::string_view name);

// The folders searched for .conf files, in order.
std::vector<std::filesystem::path> SwordConfFolders();
// The installed module of that name (letter case does not matter).
std::optional<SwordModule> FindSwordModule(std::string_view name);
// A .conf file: "[Name]" then "Key=Value" lines; a value ending in "\" goes on on the
// next line. False when the file cannot be read or has no section line.
bool ReadSwordConf(const std::filesystem::path& path, SwordModule& module);

// Runs "mod2imp NAME" (found on PATH, no shell) with the environment `envp`, its standard
// error written to `messages_file` (empty: left as this process's), and collects what it
// writes to standard output in out (cleared once it runs). False with a message when it
// cannot run or fails.
bool RunMod2imp(const std::string& name, char* const* envp, const std::string& messages_file,
                std::string& out, std::string& error);

// Runs "mod2imp NAME" in this process's environment and collects what it writes. False with
// a message when it cannot run, fails or writes nothing.
bool ExportSwordModule(const std::string& name, std::string& out, std::string& error);

}  // namespace versara::import

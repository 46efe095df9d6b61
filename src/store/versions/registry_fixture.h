// Test support: tiny version directories in a temporary folder and a registry over them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "store/versions/version_registry.h"
#include "testing/fatal_message.h"
#include "testing/registry_layers.h"

namespace versara::testing {

// A two-book record with valid tables.
inline VersionRecord SmallRecord() {
  VersionRecord r;
  r.number_of_verses = 600;
  r.first_nt_verse = 301;
  r.number_of_books = 2;
  r.number_of_chapters = 2;
  r.book_names[0] = "Genesis";
  r.book_names[1] = "Matthew";
  r.book_abbrevs[0] = "Gen ";
  r.book_abbrevs[1] = "Mat ";
  r.first_verse = {1, 301, 601};
  r.first_chapter = {1, 2, 3};
  r.chapter_counts = {200, 200};
  r.wide_counts = true;
  return r;
}

struct ModuleContents {
  VersionRecord record = SmallRecord();
  std::vector<uint8_t> textndx = {1, 35, 0, 0, 0, 0, 0};
  std::vector<uint8_t> xrefndx = {2, 35, 51, 10, 0, 20, 0};
  std::optional<std::vector<uint8_t>> xrefndxs;  // absent unless set
  std::optional<std::string> fonts_map;
  std::set<std::string> omit;  // module files not written
};

class RegistryTest : public ::testing::Test, public RegistryLayers {
 protected:
  // Writes directory `name` in the temporary folder; returns its DOS path.
  std::string WriteModule(const std::string& name, const ModuleContents& mod = {}) {
    auto put = [&](const std::string& file, const std::vector<uint8_t>& bytes) {
      if (!mod.omit.count(file)) dir.WriteBytes(name + "/" + file, bytes);
    };
    auto raw = mod.record.Serialize();
    put("version.dat", std::vector<uint8_t>(raw.begin(), raw.end()));
    put("text.dat", {0});
    put("textndx.dat", mod.textndx);
    put("tokens.dat", {});
    put("xref.dat", {});
    put("xrefndx.dat", mod.xrefndx);
    if (mod.xrefndxs) put("xrefndxs.dat", *mod.xrefndxs);
    if (mod.fonts_map) dir.Write(name + "/Fonts.Map", *mod.fonts_map);
    return dir.Dos(name) + "\\";
  }
  // Lists a directory in the configuration with one name (slot bit 1 unless given).
  int AddDirectory(const std::string& dos, int slot_bit = 1) {
    int k = ++config.last_directory;
    config.directory_list[size_t(k)] = dos;
    config.version_names.push_back({"V" + std::to_string(k), k, slot_bit});
    return k;
  }
  int AddModule(const std::string& name, const ModuleContents& mod = {}) {
    return AddDirectory(WriteModule(name, mod));
  }
  // The message of the fatal error f raises ("" when it returns).
  std::string Fatal(const std::function<void()>& f) { return FatalMessageOf(f); }

  VersionRegistry& reg = versions;  // the registry under the name these tests use
};

}  // namespace versara::testing

// Test support of the resource tests: a version of the common canon selected, a resource
// tree in a temporary folder (lexicons, topics, pictures, the user's note set with its map)
// and the resource store over it.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "store/core/text.h"
#include "store/refs/references.h"
#include "store/render/replacements.h"
#include "store/resources/resource_store.h"
#include "testing/module_writer.h"
#include "testing/registry_layers.h"

namespace versara::testing {

inline constexpr int kMatthew1v1 = 23146;  // note number 1
inline constexpr int kGenesis1v1 = 1;      // note number 7958

class ResourceTest : public ::testing::Test, public RegistryLayers {
 protected:
  ResourceTest() {
    WriteModule(dir.path() / "kjv", CanonModule());
    config.directory_list[0] = dir.Dos("kjv") + "\\";
    config.last_directory = 0;
    config.version_names = {{"KJV", 0, 1}};
    config.hd_path = Home();
    const std::string bible = Home() + "bible\\";
    const char* names[] = {"greek", "2greek", "hebrew", "2hebrew", "topics", "2topics"};
    for (int slot = 0; slot < 6; ++slot) config.resource_dirs[slot].directory = bible + names[slot];
    config.resource_dirs[8] = {bible + "image", 1, 200};
    config.resource_dirs[9] = {bible + "2image", 1, 200};
    config.resource_dirs[kNoteSetSlot].directory = Home() + "notes";
    config.resource_kinds[resource_kind::kTopics].extra = 1;
    WriteMap("notes.map", {});
    selected = versions.SetVOpt(0, 0, 0, 0);
  }

  std::string Home() const { return text::Lower(dir.Dos()); }

  // A text file of CR LF lines below the temporary folder.
  void WriteLines(const std::string& relative, const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) content += line + "\r\n";
    dir.Write(relative, content);
  }
  std::vector<std::string> ReadLines(const std::string& relative) const {
    std::vector<std::string> lines;
    std::istringstream in(dir.Read(relative));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(dir.path() / relative);
  }
  // A note map with the given note numbers set, followed by the radix code 80.
  void WriteMap(const std::string& relative, const std::vector<int>& numbers) {
    std::vector<uint8_t> bytes(kNoteMapBytes + 2, 0);
    for (int n : numbers) bytes[size_t(n - 1) / 8] |= uint8_t(0x80 >> ((n - 1) % 8));
    bytes[kNoteMapBytes] = 80;
    dir.WriteBytes(relative, bytes);
  }
  // All lines of an open entry as ReadEntryLine gives them.
  std::vector<std::string> EntryText(bool raw) {
    std::vector<std::string> lines;
    std::string line;
    for (int n = 1; store.ReadEntryLine(n, raw, line); ++n) lines.push_back(line);
    return lines;
  }

  References refs{versions, range};
  Replacements replacements{ui};
  ResourceStore store{io, config, versions, refs, replacements};
  int selected = -1;
};

}  // namespace versara::testing

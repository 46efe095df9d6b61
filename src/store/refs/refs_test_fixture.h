// Test support for the reference tests: a fixture module written to a temporary folder,
// opened through the version registry and selected, with References over it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "store/config/configuration.h"
#include "store/core/search_range.h"
#include "store/io/iolib.h"
#include "store/refs/references.h"
#include "store/versions/version_registry.h"
#include "testing/module_writer.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara::testing {

// The common canon with builder-style names for the numbered books: "1Samuel" and
// "2Samuel" as one word, "1 Kings" and "2 Kings" with the blank the builder input allows.
inline FixtureModule CanonForReferences() {
  FixtureModule m = CanonModule();
  for (FixtureBook& book : m.books) {
    std::string& n = book.name;
    std::string digit;
    if (n.rfind("III ", 0) == 0) {
      digit = "3", n.erase(0, 4);
    } else if (n.rfind("II ", 0) == 0) {
      digit = "2", n.erase(0, 3);
    } else if (n.rfind("I ", 0) == 0) {
      digit = "1", n.erase(0, 2);
    }
    if (!digit.empty()) n = digit + (n == "Kings" ? " " : "") + n;
  }
  return m;
}

// Three books: Alpha (3 and 300 verses), Beta (4), Gamma (2 and 3); the chapter of 300
// verses needs the 16-bit form of the chapter counts. New Testament from Gamma (verse 308).
inline FixtureModule ThreeBookVersion() {
  FixtureModule m;
  m.books = {{"Alpha", "Al", {3, 300}}, {"Beta", "Be", {4}}, {"Gamma", "Ga", {2, 3}}};
  m.first_nt_verse = 308;
  m.wide_counts = true;
  return m;
}

class RefsFixture {
 public:
  explicit RefsFixture(const FixtureModule& module)
      : io(host, ui, spool), versions(io, config, range), refs(versions, range) {
    WriteModule(dir.path() / "kjv", module);
    config.directory_list[0] = dir.Dos("kjv") + "\\";
    config.last_directory = 0;
    config.version_names = {{"KJV", 0, 1}};
    selected = versions.SetVOpt(0, 0, 0, 0);
  }

  TempDir dir;
  HostFiles host;
  ScriptedUi ui;
  PrintSpool spool;
  IoLib io;
  Configuration config;
  SearchRange range;
  VersionRegistry versions;
  References refs;
  int selected = -1;
};

// One fixture per test program run for the canon: opening the version is done once.
class CanonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixture_ = new RefsFixture(CanonForReferences()); }
  static void TearDownTestSuite() {
    delete fixture_;
    fixture_ = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(fixture_->selected, 0);
    refs().current_ref = CurrentRef{};
  }
  References& refs() { return fixture_->refs; }
  SearchRange& search_range() { return fixture_->range; }
  int Ref(std::string_view text) { return refs().ParseRef(text); }

  static inline RefsFixture* fixture_ = nullptr;
};

}  // namespace versara::testing

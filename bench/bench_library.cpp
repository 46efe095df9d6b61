/*
 * Finds the library folder, starts the engine on it and gives the benchmarks the KJV's text and
 * verse numbers. Open checks one stage after another and returns nullptr with a reason, so that a
 * caller can go on without a library. Once it is open, a failed selection or an unknown reference
 * ends the process instead. Select acts on the one store behind the object, so the options chosen
 * last stay in force for whoever reads next.
 */
#include "bench_library.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "plain_text.h"
#include "store/core/fatal_error.h"
#include "store/render/verse_renderer.h"

namespace versara::bench {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "versara_bench: %s\n", what.c_str());
  std::exit(1);
}

}  // namespace

std::string LibraryFolder() {
  // A variable that is set but empty counts as unset, here and for XDG_DATA_HOME.
  if (const char* named = std::getenv("VERSARA_LIBRARY"); named && *named) return named;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return (fs::path(data) / "versara").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home ? home : ".") / ".local" / "share" / "versara").string();
}

BenchLibrary::BenchLibrary(const std::string& folder) : context_(folder), folder_(folder) {}

std::unique_ptr<BenchLibrary> BenchLibrary::Open(const std::string& folder, std::string& problem) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(folder) / "Bible.Win", ec)) {
    problem = "no library in " + folder + " (scripts/build-library makes it)";
    return nullptr;
  }
  try {
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<BenchLibrary> library(new BenchLibrary(folder));
    if (library->context_.Start() != 0) {
      problem = "the library in " + folder + " does not start";
      return nullptr;
    }
    // Has to be set before Select below, which passes version_ to the store.
    library->version_ = library->store().config.FindVersionName(kBenchVersion);
    if (library->version_ < 0) {
      problem = std::string("the library in ") + folder + " has no version " + kBenchVersion;
      return nullptr;
    }
    library->Select(0, 0, 0);
    return library;
  } catch (const FatalErrorException&) {
    problem = "the library in " + folder + " is damaged";
  } catch (const std::exception& error) {
    problem = error.what();
  }
  return nullptr;
}

void BenchLibrary::Select(int footnotes, int variants, int strongs) {
  if (store().versions.SetVOpt(version_, footnotes, variants, strongs) != 0)
    Fail(std::string("cannot select ") + kBenchVersion);
}

int BenchLibrary::Verse(std::string_view reference) {
  const int v = store().refs.ParseRef(reference);
  if (v <= 0) Fail("no verse " + std::string(reference) + " in " + kBenchVersion);
  return v;
}

std::string BenchLibrary::PlainText() {
  // The caller's display options are not put back afterwards.
  Select(0, 0, 0);
  Store& s = store();
  tool::InstallPlainTextRows(s.replacements);
  s.replacements.SetReplacementGroup(0);
  const int code_page = s.versions.record().code_page;
  const CharTables& tables = s.versions.state().tables;
  std::string text, line;
  for (int v = 1; v <= s.refs.NumberOfVerses(); ++v) {
    // A skipped verse leaves no empty line, so the text can have fewer lines than NumberOfVerses.
    if (s.renderer.GetVerseText(v, 1, line) == kVerseTextInvalidVerse) continue;
    text += tool::PlainLineToUtf8(line, s.replacements, code_page, tables);
    text += '\n';
  }
  return text;
}

}  // namespace versara::bench

// The library the benchmarks read: a home folder with Bible.Win (the default library, or
// the folder VERSARA_LIBRARY names), started as the command-line tool starts it, with the
// King James Version selected.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "store/store.h"
#include "tool_context.h"

namespace versara::bench {

inline constexpr char kBenchVersion[] = "KJV";

// $VERSARA_LIBRARY, else ${XDG_DATA_HOME:-$HOME/.local/share}/versara.
std::string LibraryFolder();

class BenchLibrary {
 public:
  // The started library, or nullptr with `problem` saying why it cannot be used.
  static std::unique_ptr<BenchLibrary> Open(const std::string& folder, std::string& problem);

  // Selects the KJV with the display options (footnotes, variants, Strong's numbers);
  // a failure is fatal to the benchmark run.
  void Select(int footnotes, int variants, int strongs);
  // The absolute verse of a reference in the KJV ("Joh 3:16"); fatal when unknown.
  int Verse(std::string_view reference);
  // Every verse of the KJV as plain lines (the benchmarks' text for the codec).
  std::string PlainText();

  Store& store() { return context_.store; }
  const std::string& folder() const { return folder_; }

 private:
  explicit BenchLibrary(const std::string& folder);

  tool::ToolContext context_;
  std::string folder_;
  int version_ = -1;
};

}  // namespace versara::bench

// The help file of a language ("Help." + code): topics indexed by help context number, each
// with a title and paragraphs of text, and links from one topic to another. Layout in
// doc/formats/help-file.md.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace versara::shell {

inline constexpr size_t kMaxHelpFileSize = 1 << 20;

struct HelpTopic {
  int context = 0;
  std::string title;               // UTF-8
  std::vector<std::string> lines;  // the text lines as written (UTF-8)
};

class HelpFile {
 public:
  // Reads the file's bytes. False (and no topics) when the file is larger than
  // kMaxHelpFileSize; otherwise every well-formed topic is taken and the faults found are
  // listed in warnings().
  bool Parse(std::string_view bytes);
  // The topic of a context; null when the file has none.
  const HelpTopic* Find(int context) const;
  // Topics in file order: the contents page lists them so.
  const std::vector<HelpTopic>& topics() const { return topics_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  std::vector<HelpTopic> topics_;
  std::vector<std::string> warnings_;
};

// One piece of a text line: plain text, or a link "[[n]]" to the topic of context n.
struct HelpSpan {
  std::string text;
  int link = 0;  // 0: plain text
};
std::vector<HelpSpan> SplitHelpLine(std::string_view line);

}  // namespace versara::shell

/*
 * Turns list-like messages into vectors of lines or words, and splits a menu line into its parts.
 * The list readers place the catalogue's shared cursor with GetMessage and then pull lines, so
 * calling one loses the caller's place in another message.
 */
#include "store/messages/message_lists.h"

#include "store/config/startup.h"
#include "store/core/text.h"

namespace versara {

MenuLine SplitMenuLine(std::string_view line) {
  MenuLine result;
  size_t dollar = line.find('$');
  if (dollar == std::string_view::npos) {
    result.caption = text::Trim(line);
    return result;
  }
  result.caption = text::Trim(line.substr(0, dollar));
  // "Open $" gives an empty short name but still sets has_short_name, unlike plain "Open".
  result.short_name = std::string(line.substr(dollar + 1));
  result.has_short_name = true;
  return result;
}

std::vector<std::string> MenuCommandLines(MessageCatalog& messages) {
  std::vector<std::string> lines;
  lines.reserve(kMenuCommands);
  messages.GetMessage(message_number::kMainMenu);
  // Past the end NextMessageLine keeps returning "", so command n always sits at index n - 1.
  for (int n = 1; n <= kMenuCommands; ++n) lines.push_back(messages.NextMessageLine());
  return lines;
}

std::vector<std::string> RangeWords(MessageCatalog& messages) {
  std::vector<std::string> words;
  std::string line = messages.GetMessage(message_number::kRangeWords);
  while (words.size() < 3) {
    for (int k = 1; words.size() < 3; ++k) {
      std::string word = Startup::NthWord(line, k);
      if (word.empty()) break;
      words.push_back(word);
    }
    // Without this exit a message with fewer than three words would loop forever.
    if (messages.end_of_message()) break;
    line = messages.NextMessageLine();
  }
  return words;
}

std::vector<std::string> LinesUpToEmpty(MessageCatalog& messages, int n) {
  std::vector<std::string> lines;
  messages.GetMessage(n);
  while (true) {
    std::string line = messages.NextMessageLine();
    if (messages.end_of_message() || line.empty()) break;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace versara

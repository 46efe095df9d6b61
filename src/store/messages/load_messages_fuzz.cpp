// libFuzzer target over the message file reader: the input is loaded as a message file and
// read through every operation. Damaged input may give any status but never a crash or a
// read outside the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/messages/install_messages.h"
#include "store/messages/message_catalog.h"
#include "store/messages/message_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace versara;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const std::string& bytes : {std::string(input), MessageCatalog::Seal(input)}) {
    MessageCatalog m;
    m.LoadMessagesFromBytes(bytes);
    for (int n : m.numbers()) {
      m.GetMessage(n);
      while (!m.end_of_message()) m.NextMessageLine();
      m.ComposeNumberedMessage(-n, "extra");
      m.LookupInMessage("see", n);
    }
    for (int n : {0, 1, 10, 232, 561, 999, 32767}) {
      m.ComposeNumberedMessage(n, " ");
      m.LookupInMessage(input.substr(0, 8), n);
    }
    MenuCommandLines(m);
    RangeWords(m);
  }
  // The same bytes as the lines of Install.Msg.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= input.size() && lines.size() < 400) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    lines.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  LanguageTable table =
      ParseInstallMsg(lines, [](std::string_view code) { return !code.empty() && code[0] != 'x'; });
  DefaultLanguage(table, "ENG");
  for (const LanguageEntry& entry : table.offered) InstallationMessages(table, entry.code);
  return 0;
}

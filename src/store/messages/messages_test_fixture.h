// What the message tests share: a temporary home folder reached through the file layer, a
// scripted UI, and message files built from lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "store/core/text.h"
#include "store/io/iolib.h"
#include "store/messages/message_catalog.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara {

// The lines joined with CR LF and sealed with their check number.
inline std::string SealedMessages(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return MessageCatalog::Seal(text);
}

class MessagesTest : public ::testing::Test {
 protected:
  // The home folder as the store holds it: lower case, trailing backslash.
  std::string Home() const { return text::Lower(dir.Dos()); }

  testing::TempDir dir;
  HostFiles host;
  testing::ScriptedUi ui;
  PrintSpool spool;
  IoLib io{host, ui, spool};
};

}  // namespace versara

// The message file at start-up: the language's file from the home folder with the fall-back
// to English and its warnings, the revision check, and the help file names.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui_services.h"
#include "store/config/configuration.h"
#include "store/io/iolib.h"
#include "store/messages/message_catalog.h"

namespace versara {

inline constexpr std::string_view kMessageFileRevision = "(Rev 00030)";

// "MESSAGES." + code, in the home folder.
std::string MessageFileName(std::string_view hd_path, std::string_view language);

// Loads config.hd_path + "MESSAGES." + config.language. A damaged file of another language
// falls back to English (config.language becomes "ENG"); the warnings go to the seam.
// Returns the final status: 1 means there is no usable message file and start-up fails.
// Unless that is the result, the revision of message 1 is checked.
int LoadStartupMessages(MessageCatalog& messages, IoLib& io, UiServices& ui, Configuration& config);

// "Help." + code when that file is in the home folder, else "Help.Eng"; the same for the
// manual with "Man00.". Full paths in the home folder.
std::string HelpFileName(IoLib& io, std::string_view hd_path, std::string_view language);
std::string ManualFileName(IoLib& io, std::string_view hd_path, std::string_view language);

}  // namespace versara

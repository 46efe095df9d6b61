/*
 * Loads the message file chosen by the configuration at start-up and builds the paths of the help
 * and manual files. Loading can take up to three attempts: the configured language, English, then
 * the configured language again. config.language is changed along the way to name the file in use,
 * and the status of the last attempt is returned.
 */
#include "store/messages/startup_messages.h"

#include "store/core/text.h"
#include "store/messages/message_numbers.h"

namespace versara {

namespace {

constexpr std::string_view kBoxTitle = "Versara";
constexpr int kWarning = 48;

void Warn(UiServices& ui, std::string_view text) {
  ui.ShowMessageBox(text, kWarning, kBoxTitle);
}

// The English path is returned without a check that the file exists, so callers must cope with a
// missing one. An empty language skips the lookup, as the path would end in the bare stem.
std::string HomeFileOrEnglish(IoLib& io, std::string_view hd_path, std::string_view stem,
                              std::string_view language) {
  std::string own = std::string(hd_path) + std::string(stem) + std::string(language);
  if (!language.empty() && io.FileExists(own)) return own;
  return std::string(hd_path) + std::string(stem) + "Eng";
}

}  // namespace

std::string MessageFileName(std::string_view hd_path, std::string_view language) {
  return std::string(hd_path) + "MESSAGES." + std::string(language);
}

int LoadStartupMessages(MessageCatalog& messages, IoLib& io, UiServices& ui,
                        Configuration& config) {
  int status = messages.LoadMessages(io, MessageFileName(config.hd_path, config.language));
  // Only a failed check leads to English. A file that cannot be opened, or a damaged English one,
  // takes the last branch and just warns.
  if (status == message_status::kCheckFailed && !text::IEquals(config.language, "ENG")) {
    const std::string own_language = config.language;
    config.language = "ENG";
    Warn(ui, "Message File Corrupted, using English Message File Instead.");
    // The damaged file stays loaded until English has been read: a second load of a
    // loaded catalogue would do nothing.
    messages.Release();
    status = messages.LoadMessages(io, MessageFileName(config.hd_path, "ENG"));
    if (status != message_status::kLoaded) {
      Warn(ui, "Unable to Load Message File");
      // A damaged English file is kept, and config.language stays "ENG".
      if (status == message_status::kCheckFailed) {
        Warn(ui, "English Message File Corrupted, Attempting to Continue");
      } else {
        // No English file at all: the damaged file of the user's language is still
        // better than none, so start-up goes on with it.
        config.language = own_language;
        messages.Release();
        // Rereading the damaged file normally gives kCheckFailed again, so the revision check
        // below still runs.
        status = messages.LoadMessages(io, MessageFileName(config.hd_path, own_language));
      }
    }
  } else if (status != message_status::kLoaded) {
    Warn(ui, "Message File Corrupted, Attempting to Continue.");
  }
  if (status != message_status::kCannotOpen) {
    messages.GetMessage(message_number::kRevision);
    // GetMessage left the cursor on the second line, which holds the revision. A missing message 1
    // reads as "" and warns too; the status is not changed.
    if (messages.NextMessageLine().find(kMessageFileRevision) == std::string::npos) {
      Warn(ui, "Wrong Revision of Message File, Requires " + std::string(kMessageFileRevision));
    }
  }
  return status;
}

std::string HelpFileName(IoLib& io, std::string_view hd_path, std::string_view language) {
  return HomeFileOrEnglish(io, hd_path, "Help.", language);
}

std::string ManualFileName(IoLib& io, std::string_view hd_path, std::string_view language) {
  return HomeFileOrEnglish(io, hd_path, "Man00.", language);
}

}  // namespace versara

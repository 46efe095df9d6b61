// How the set-up program shows its messages: one box with a caption and an OK button. With
// a display, zenity or kdialog shows it (the first found on PATH); without one, or when
// neither is installed, the message goes to standard error as "caption: text".
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace versara::bootstrap {

class SetupMessages {
 public:
  virtual ~SetupMessages() = default;
  // Returns once the user has seen it (the box was closed).
  virtual void Show(std::string_view text, std::string_view caption) = 0;
};

// Writes "caption: text" and a line end to standard error.
class TerminalMessages : public SetupMessages {
 public:
  void Show(std::string_view text, std::string_view caption) override;
};

// An error box of a desktop dialog program, waited for. Falls back to the terminal when the
// program cannot be started.
class DialogMessages : public SetupMessages {
 public:
  enum class Program { kZenity, kKdialog };
  DialogMessages(Program program, std::filesystem::path path);
  void Show(std::string_view text, std::string_view caption) override;

 private:
  Program program_;
  std::filesystem::path path_;
  TerminalMessages fallback_;
};

// The program `name` in the folders of `path_variable` (a PATH value).
std::optional<std::filesystem::path> FindOnPath(std::string_view name,
                                                std::string_view path_variable);

// The messages for this process's environment (DISPLAY and PATH).
std::unique_ptr<SetupMessages> MessagesForEnvironment();

}  // namespace versara::bootstrap

// The one fatal path of the store: the message is shown in an error box, the main window is
// asked to close, and the current operation unwinds with FatalErrorException, which the
// event loop and the command-line tool catch.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ui_services.h"

namespace versara {

class FatalErrorException : public std::runtime_error {
 public:
  explicit FatalErrorException(const std::string& message) : std::runtime_error(message) {}
};

[[noreturn]] void FatalError(UiServices& ui, std::string_view message);

}  // namespace versara

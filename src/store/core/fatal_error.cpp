/*
 * Reports an unrecoverable error and unwinds; the throw comes last because nothing after it runs.
 */
#include "store/core/fatal_error.h"

namespace versara {

void FatalError(UiServices& ui, std::string_view message) {
  ui.SetBusyCursor(false);
  ui.ShowMessageBox(message, box::kOk | box::kIconError, "Error");
  ui.CloseMainWindow();
  throw FatalErrorException(std::string(message));
}

}  // namespace versara

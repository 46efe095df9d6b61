// What the note import and export dialog is set up with: its message and help context by
// content type and direction, the modules it lists, and the module that becomes the default
// of its kind when the dialog's OK runs.
#pragma once

#include <string>
#include <vector>

#include "windows/model/model_settings.h"

namespace versara {

enum class TransferDirection { kImport, kExport };

// Content types the dialog handles: 0 and 1 definitions (Greek and Hebrew modules in one
// list), 2 topics, 4 verse notes.
bool TransferContentType(int content_type);

struct TransferForm {
  int message = 0;  // caption, then "To", "From", range, action, append, replace, OK, ...
  int help = 0;
};
TransferForm TransferFormOf(int content_type, TransferDirection direction);

// The lines of the form's message after the caption.
enum TransferCaptionLine {
  kTransferModuleLabel = 0,  // "To" (import) or "From" (export): the module list
  kTransferFolderLabel = 1,  // the folder
  kTransferRangeLabel = 2,
  kTransferActionLabel = 3,
  kTransferAppend = 4,
  kTransferReplace = 5,
  kTransferOk = 6,
  kTransferCancel = 7,
  kTransferHelp = 8,
  kTransferCaptionLines = 9,
};

// One line of the module list: a resource kind and its sub-index.
struct TransferModule {
  std::string name;
  int kind = 0;
  int sub = 0;
};
// Definitions list the Greek modules, then the Hebrew ones; topics and notes their kind's.
std::vector<TransferModule> TransferModules(const ModuleLists& modules, int content_type);
// The list position of the kind's default module (the Greek default for definitions).
int DefaultTransferModule(const ModuleLists& modules, int content_type);
// The chosen module becomes the default of its kind.
void MakeDefaultModule(ModuleLists& modules, const TransferModule& module);

}  // namespace versara

// The main window's search commands: Search > Phrase (28) and Search > Word (29), which open
// the search dialog, and the results window that opens after the dialog found verses.
#pragma once

namespace versara::shell {

class TMDIForm;

// The search dialog in phrase mode (word_mode false) or word mode, shown as every dialog is.
// After a search that found verses the results window opens once the dialog has closed.
void OpenSearchDialog(TMDIForm& form, bool word_mode);

// Commands 28 and 29.
void InstallSearchCommands(TMDIForm& form);

}  // namespace versara::shell

// The note editor: Edit menu items 22 to 25, Configure BIBLE.WIN (57), and the editor windows the
// study windows ask for.
#pragma once

namespace versara::shell {

class TMDIForm;

void InstallEditorCommands(TMDIForm& form);

}  // namespace versara::shell

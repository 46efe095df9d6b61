/*
 * Both dialogs share RebuildSelection, which empties the stored selection, walks the selected
 * positions and calls back for each. The version path opens versions in that callback, while the
 * note-set path only remembers the position. The current module is settled after the walk, because
 * the walk runs in list order, not click order.
 */
#include "windows/model/selection_ok.h"

#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"

namespace versara {

namespace {

using message_number::kVersionNotOpened;

// Fills `selection` from the selected positions: each one reported when new, then moved to
// the front, so the selection ends in reverse list order.
void RebuildSelection(const SelectionList& list, ModuleSelection& selection,
                      const std::function<void(int)>& each, const NewlySelected& newly) {
  // -1 marks an empty slot, so nothing from the previous selection lingers.
  selection.entries.fill(-1);
  for (int p : list.SelectedPositions()) {
    if (each) each(p);
    if (!list.initially_selected(p) && newly) newly(p);
    selection.MoveToFront(p);
  }
}

}  // namespace

VersionChoice ApplyVersionSelection(const SelectionList& list, WindowServices& services,
                                    const std::string& caption, const NewlySelected& newly) {
  ModelSettings& settings = services.settings;
  Store& store = services.store;
  VersionChoice choice;
  auto select = [&](int p) {
    return store.versions.SetVOpt(p, settings.default_footnotes, settings.default_variants,
                                  settings.default_strongs);
  };
  RebuildSelection(
      list, settings.VersionSelection,
      [&](int p) {
        // Zero is success; a failure is shown and remembered, and the walk goes on with the next
        // position.
        if (select(p) == 0) return;
        choice.failed = true;
        const std::string name = settings.modules.ShortName(ContentType::kVersion, p);
        ShowNumberedMessage(store.messages, store.ui, kVersionNotOpened,
                            caption + " \"" + name + "\"");
      },
      newly);
  choice.current = list.Chosen();
  settings.modules.of(ContentType::kVersion).selected = choice.current;
  // The walk selected versions in list order, so with 2 and 5 selected and 2 clicked last it ended
  // on 5; this call goes back to 2.
  select(choice.current);
  return choice;
}

NoteSetChoice ApplyNoteSetSelection(const SelectionList& list, ModelSettings& settings, int topic,
                                    int greek, int hebrew, const NewlySelected& newly) {
  settings.modules.of(ContentType::kTopic).selected = topic;
  settings.modules.of(ContentType::kGreek).selected = greek;
  settings.modules.of(ContentType::kHebrew).selected = hebrew;
  NoteSetChoice choice;
  // Overwritten at each position, so 1 and 4 selected leave 4, even if 1 was clicked last.
  RebuildSelection(
      list, settings.NoteSetSelection, [&](int p) { choice.last_selected = p; }, newly);
  choice.current = list.Chosen();
  settings.modules.of(ContentType::kNote).selected = choice.current;
  return choice;
}

}  // namespace versara

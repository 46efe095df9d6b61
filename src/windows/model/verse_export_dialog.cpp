/*
 * Holds the choices of the dialog and runs the export. Open sets the version, its name and the RTF
 * switch, so it comes before Export; ChooseVersion may change all three. Export gets its entries
 * from the user's list or from the typed reference, splits them into ranges and passes these to
 * VerseExport. The selected version is state of the shared store, so it is selected again before
 * the verses are fetched.
 */
#include "windows/model/verse_export_dialog.h"

#include "store/core/text.h"
#include "store/messages/message_box.h"

namespace versara {

namespace {

// A list of references: ParseLink reads "# " + text as one.
constexpr std::string_view kListPrefix = "# ";
constexpr int kNoCallerKind = 255;

}  // namespace

VerseExportDialog::VerseExportDialog(WindowServices& services) : services_(services) {}

bool VerseExportDialog::SelectVersion() {
  const ModelSettings& s = services_.settings;
  return services_.store.versions.SetVOpt(version_, s.default_footnotes, s.default_variants,
                                          s.default_strongs) == 0;
}

void VerseExportDialog::Open() {
  services_.settings.history.ResetHistoryPositions();
  version_ = services_.settings.default_version();
  SelectVersion();
  rtf_mode_ = true;
  name_ = text::Upper(services_.settings.modules.ShortName(ContentType::kVersion, version_));
}

void VerseExportDialog::ChooseVersion(int version) {
  // The script has to be read before SelectVersion changes it. Between versions of the same script
  // the RTF switch stays as the user set it.
  const int before = services_.writer.script_type();
  version_ = version;
  if (!SelectVersion()) return;
  const int after = services_.writer.script_type();
  if (after != before) rtf_mode_ = after != 0;
  name_ = text::Upper(services_.settings.modules.ShortName(ContentType::kVersion, version_));
}

bool VerseExportDialog::user_list_available() const {
  return !services_.store.lists.user_verse_list.empty();
}

VerseExportResult VerseExportDialog::Export(std::string_view reference, bool user_verse_list) {
  Store& store = services_.store;
  VerseExportResult result;
  std::vector<int16_t> entries;
  if (user_verse_list) {
    // This is a copy, so cutting it to 1,000 entries leaves the user's own list whole.
    entries = store.lists.user_verse_list;
    if (entries.size() > kExportEntryLimit) {
      ShowNumberedMessage(store.messages, store.ui, kLongVerseListMessage, "");
      entries.resize(kExportEntryLimit);
    }
  } else {
    // Pushed before parsing, so a reference that cannot be read is in the history too.
    services_.settings.history.PushHistory(reference, kExportHistoryCode);
    RangeList list;
    std::string text(kListPrefix);
    text += reference;
    SelectVersion();
    const int parsed = store.links.ParseLink(text, list, kNoCallerKind, 0, kNoCallerKind);
    if (parsed == 0 && store.links.list_parsed()) entries = list.entries;
    if (parsed != 0 || entries.empty()) {
      ShowNumberedMessage(store.messages, store.ui, kUnreadableReferenceMessage,
                          std::string(reference));
      return result;
    }
  }
  // Only an empty user's list gets here; an empty typed list has returned above.
  if (entries.empty()) {
    ShowNumberedMessage(store.messages, store.ui, kUnreadableReferenceMessage, "");
    return result;
  }
  if (!SelectVersion()) return result;
  store.ui.SetBusyCursor(true);
  const std::vector<ExportRange> ranges = ExportRanges(entries);
  // The plain export takes no printer header, so empty fonts will do.
  DocumentFonts none;
  VerseExport plain(services_, name_, false, none);
  for (const ExportRange& range : ranges) plain.Add(range);
  result.text = plain.Finish();
  if (rtf_mode_) {
    // The RTF document has a buffer of its own. Its header and control words count towards the
    // limit, so it can hold fewer verses than the plain text.
    VerseExport rtf(services_, name_, true, printer_fonts);
    for (const ExportRange& range : ranges) rtf.Add(range);
    result.document = rtf.Finish();
  }
  store.ui.SetBusyCursor(false);
  // Set only here, so the early returns above leave `done` false.
  result.done = true;
  result.rtf = rtf_mode_;
  result.script_type = services_.writer.script_type();
  return result;
}

}  // namespace versara

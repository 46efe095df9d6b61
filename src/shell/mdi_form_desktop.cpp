// TMDIForm: saving the working state into the current desktop file and reading it back at
// start-up, with the study windows in their saved order and places.
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

#include "shell/desktop_state.h"
#include "shell/mdi_form.h"
#include "store/messages/message_box.h"
#include "windows/model/desktop_file.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

namespace {

constexpr char kDesktopCaption[] = "Versara";

std::vector<int16_t> ListEntries(const std::vector<int16_t>& held) {
  if (held.empty() || held[0] <= 0) return {};
  const size_t count = std::min(size_t(held[0]), held.size() - 1);
  return {held.begin() + 1, held.begin() + 1 + ptrdiff_t(count)};
}

}  // namespace

DesktopNames TMDIForm::CurrentDesktopNames() {
  return DesktopNamesOf(context_.settings.modules,
                        ShortNames(ReadMenuMessages(context_.store.messages)));
}

DesktopData TMDIForm::CurrentDesktop() {
  DesktopData data = DesktopOfState(context_.state, context_.settings,
                                    context_.store.lists.user_verse_list, desktop_);
  const QRect frame = geometry();
  data.MdiTop = frame.top();
  data.MdiLeft = frame.left();
  data.MdiWidth = frame.width();
  data.MdiHeight = frame.height();
  if (const QScreen* screen = this->screen()) {
    data.ScreenHeight = screen->geometry().height();
    data.ScreenWidth = screen->geometry().width();
  }
  const std::vector<MdiChild*> children = studies_->Children();
  const MdiChild* active = studies_->Active();
  std::vector<SavedWindowKey> keys;
  for (const MdiChild* child : children)
    keys.push_back({child->window()->state.FormId, child->window()->serial, child == active});
  for (size_t i : DesktopSaveOrder(keys)) {
    const MdiChild& child = *children[i];
    const Rect place = child.geometry();
    data.windows.push_back(
        {child.window()->state, place.top, place.left, place.height, place.width});
  }
  return data;
}

void TMDIForm::SaveCurrentDesktop() {
  MainWindowState& state = context_.state;
  if (state.desktop_file.empty()) return;
  const std::optional<std::filesystem::path> path = context_.store.host.ToHost(state.desktop_file);
  if (!path) return;
  DesktopData data = CurrentDesktop();
  const FileStatus saved = SaveDesktopFile(*path, data, CurrentDesktopNames());
  if (!saved.ok()) {
    context_.ui.ShowStatus(saved.message);
    return;
  }
  state.run_number = data.RunNumber;
  desktop_ = std::move(data);
}

void TMDIForm::LoadStartupDesktop() {
  UseDefaultDesktop();
  MainWindowState& state = context_.state;
  const std::optional<std::filesystem::path> path = context_.store.host.ToHost(state.desktop_file);
  // No desktop yet: the first start of a library.
  if (!path || !std::filesystem::exists(*path)) return;
  DesktopData current = CurrentDesktop();
  current.windows.clear();
  DesktopReadResult read =
      LoadDesktopFile(*path, CurrentDesktopNames(), DesktopReadStart(std::move(current)), false);
  if (!read.ok()) {
    // The file is kept as it is; the default start goes on.
    const std::string text = read.message.empty()
                                 ? "The desktop " + state.desktop_file + " cannot be read"
                                 : read.message + " (" + state.desktop_file + ", line " +
                                       std::to_string(read.line) + ")";
    context_.ui.ShowMessageBox(text, box::kOk | box::kIconInformation, kDesktopCaption);
    // Saving over the damaged file stays off until the user saves another desktop.
    state.desktop_file.clear();
    return;
  }
  ApplyDesktop(read.data);
  state.run_number = read.run_number;
}

void TMDIForm::ApplyDesktop(const DesktopData& data) {
  MainWindowState& state = context_.state;
  ModelSettings& settings = context_.settings;
  ApplyDesktopState(data, state, settings);
  desktop_ = data;
  desktop_.windows.clear();
  Store& store = context_.store;
  store.lists.user_verse_list = data.user_verses;
  if (data.MdiWidth > 0 && data.MdiHeight > 0)
    setGeometry(data.MdiLeft, std::max(0, data.MdiTop), data.MdiWidth, data.MdiHeight);
  const int first = CommandNumber(Command::kWindowCascade);
  for (int n = first; n <= CommandNumber(Command::kWindowTileVsrStyle); ++n)
    command(n)->setChecked(n - first + 1 == settings.TileMode);
  command(Command::kWindowSynchroniseScrolling)->setChecked(settings.MdiSyncFlg);
  ApplyDocumentFonts();
  SetToolBarVisible(state.ShowToolBar);
  LayoutToolbar();
  RestoreWindows(data.windows);
  if (!data.windows.empty())
    store.lists.current_verse_list = ListEntries(data.windows.back().state.verse_list);
}

void TMDIForm::RestoreWindows(const std::vector<DesktopWindow>& windows) {
  for (const DesktopWindow& saved : windows) {
    const WindowState& s = saved.state;
    InitialiseArgs args;
    args.kind = WindowKindOf(s.FormId);
    args.help_id = s.HelpId;
    args.language = s.NoteLang;
    args.content_type = ContentTypeOf(s.NoteType);
    args.module = s.NotePtr;
    args.item = s.NoteNmbr;
    args.file_name = s.FileName;
    args.version = s.VersionId;
    args.verse_list = s.verse_list;
    args.line = s.NoteLine;
    args.character = s.NoteChar;
    args.restoring = true;
    const DisplayFlags flags{s.StrongsFlg != 0, s.FootNotesFlg != 0, s.VariantsFlg != 0};
    const Rect place{saved.Top, saved.Left, saved.Width, saved.Height};
    MdiChild* child = studies_->InitialiseWindow(args, flags, &place);
    // A window that cannot be made ends the restoring; the rest of the desktop is dropped.
    if (child == nullptr) break;
    WindowState& state = child->window()->state;
    state.XrefVerseNo = s.XrefVerseNo;
    state.NoteStack = s.NoteStack;
    state.topic_stack = s.topic_stack;
    state.ChildWordWrap = s.ChildWordWrap;
    state.SearchPtr = s.SearchPtr;
    state.SearchText = s.SearchText;
    state.VertPosn = s.VertPosn;
  }
}

}  // namespace versara::shell

// TMDIForm: construction, the menu and its captions, the function-key buttons, the tool bar
// layout and the status line.
#include "shell/mdi_form.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcutEvent>
#include <QVBoxLayout>

#include "shell/archive_commands.h"
#include "shell/clipboard_commands.h"
#include "shell/desktop_commands.h"
#include "shell/editor_commands.h"
#include "shell/function_key_button.h"
#include "shell/help_system.h"
#include "shell/medium_commands.h"
#include "shell/module_presence.h"
#include "shell/note_commands.h"
#include "shell/note_transfer_commands.h"
#include "shell/preference_commands.h"
#include "shell/print_commands.h"
#include "shell/search_commands.h"
#include "shell/status_line.h"
#include "shell/system_tools_commands.h"
#include "shell/utility_commands.h"
#include "shell/verse_list_commands.h"
#include "store/core/fatal_error.h"
#include "store/messages/message_numbers.h"
#include "windows/study/display_text.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

namespace {

constexpr int kHelpKey = 1;  // F1
constexpr int kHelpContextRole = Qt::UserRole;

// Commands after which the menu shows a separator.
constexpr Command kSeparatorsAfter[] = {
    Command::kFilePrint,
    Command::kPrintSetPrinterOptions,
    Command::kEditVerseList,
    Command::kSearchSetRange,
    Command::kViewTopic,
    Command::kViewMaps,
    Command::kViewPrevious,
    Command::kViewBibleStories,
    Command::kOptionsFonts,
    Command::kOptionsSetSpeedKeys,
    Command::kOptionsVariants,
    Command::kWindowTileVsrStyle,
    Command::kWindowArrangeIcons,
    Command::kDeskTopDelete,
    Command::kUtilitiesCopyCDFilestoDisk,
    Command::kUtilitiesRestore,
    Command::kUtilitiesReconfigureSystem,
    Command::kUtilitiesDiagnosticsWindowsResources,
    Command::kHelpOrdering,
};

// The checkable items: the Options toggles and the Window arrangements and synchronising.
bool IsCheckable(int n) {
  return InCommandRange(n, Command::kOptionsStrongs, Command::kOptionsVariants) ||
         InCommandRange(n, Command::kWindowCascade, Command::kWindowSynchroniseScrolling);
}

// Matches by command number, so the order of kSeparatorsAfter does not matter.
bool HasSeparatorAfter(int n) {
  for (Command after : kSeparatorsAfter)
    if (CommandNumber(after) == n) return true;
  return false;
}

}  // namespace

// The order of the steps matters. BuildLayout creates the MDI area that StudyWindows is built on,
// BuildMenus fills the tables of actions and submenus that BuildHiddenItems looks into, and the
// Install functions come after both because SetCommandHandler ignores a number that has no action
// yet.
TMDIForm::TMDIForm(ShellContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), help_(std::make_unique<HelpSystem>(context.store)) {
  setObjectName(QStringLiteral("MDIForm"));
  setWindowTitle(QStringLiteral("Versara"));
  BuildLayout();
  studies_ = std::make_unique<StudyWindows>(*mdi_area_, context_.services, this);
  // The sizes are read at each call, so an arrangement uses the window as it is then, with the
  // tool bar shown or hidden.
  studies_->set_area_function([this] {
    const QWidget* client = centralWidget();
    return ArrangementAreaOf(client->height(), client->width(), toolbar_area_->isVisible(),
                             toolbar_area_->height(), status_area_->height());
  });
  BuildMenus();
  BuildHiddenItems();
  InstallCommandHandlers();
  InstallNoteCommands(*this);
  InstallVerseListCommands(*this);
  InstallSearchCommands(*this);
  InstallDesktopCommands(*this);
  InstallPreferenceCommands(*this);
  InstallEditorCommands(*this);
  InstallNoteTransferCommands(*this);
  InstallPrintCommands(*this);
  InstallClipboardCommands(*this);
  InstallArchiveCommands(*this);
  InstallUtilityCommands(*this);
  InstallSystemToolsCommands(*this);
  InstallMediumCommands(*this);

  connect(studies_.get(), &StudyWindows::statusLineRefresh, this, &TMDIForm::RefreshStatusLine);
  connect(studies_.get(), &StudyWindows::helpRequested, this, &TMDIForm::ShowHelp);
  connect(studies_.get(), &StudyWindows::lastWindowClosed, this, [this] {
    UseDefaultDesktop();
    RefreshStatusLine();
  });
  // A change of tile mode clears the check marks of all commands from Cascade to Tile Vsr Style,
  // and sets none here.
  connect(studies_.get(), &StudyWindows::tileModeChanged, this, [this] {
    for (int n = CommandNumber(Command::kWindowCascade);
         n <= CommandNumber(Command::kWindowTileVsrStyle); ++n)
      commands_[size_t(n)]->setChecked(false);
  });

  // Each start gives one tick; whoever wants another must start the timer again.
  search_timer_.setSingleShot(true);
  connect(&search_timer_, &QTimer::timeout, this, &TMDIForm::SearchTimerTick);
  help_test_timer_.setSingleShot(true);
  connect(&help_test_timer_, &QTimer::timeout, this, &TMDIForm::HelpTestTick);
  PlaceOnScreen();
}

// Help is told to quit while the study windows still exist.
TMDIForm::~TMDIForm() {
  help_->Quit();
  // The windows go before the models they show.
  studies_.reset();
}

void TMDIForm::BuildLayout() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  toolbar_area_ = new QWidget(client);
  toolbar_area_->setObjectName(QStringLiteral("ToolBarArea"));
  toolbar_area_->setFixedHeight(ToolbarHeight(kButtonHeight, context_.state.toolbar));
  // The tool bar area is a plain widget, so its resizes are seen through eventFilter, which lays
  // the buttons out again.
  toolbar_area_->installEventFilter(this);
  // Keys count from 1 as on the keyboard and the array from 0: F1 is buttons_[0]. The same shift
  // is used for function_keys and captions_.buttons.
  for (int k = 1; k <= kFunctionKeys; ++k) {
    auto* b = new FunctionKeyButton(k, toolbar_area_);
    b->resize(kButtonWidth, kButtonHeight);
    connect(b, &FunctionKeyButton::clickedKey, this, &TMDIForm::ClickFunctionKey);
    connect(b, &FunctionKeyButton::configureRequested, this, &TMDIForm::ConfigureFunctionKey);
    buttons_[size_t(k - 1)] = b;
  }

  mdi_area_ = new QMdiArea(client);
  mdi_area_->setObjectName(QStringLiteral("MdiArea"));
  mdi_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  auto* status = new QFrame(client);
  status->setObjectName(QStringLiteral("StatusArea"));
  status->setFrameShape(QFrame::StyledPanel);
  auto* status_layout = new QHBoxLayout(status);
  status_layout->setContentsMargins(4, 1, 4, 1);
  status_line_ = new QLabel(status);
  status_line_->setObjectName(QStringLiteral("StatusLine"));
  status_line_->setTextFormat(Qt::PlainText);
  // A long status text is cut at the panel's edge rather than widening the window.
  status_line_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  status_line_->setMinimumWidth(0);
  status_layout->addWidget(status_line_);
  status_area_ = status;

  layout->addWidget(toolbar_area_);
  // The stretch of 1 gives the spare height to the study windows; the bars above and below do not
  // stretch.
  layout->addWidget(mdi_area_, 1);
  layout->addWidget(status_area_);
  setCentralWidget(client);
}

// Builds the menus from CommandTable in one pass. A submenu must come before its items in the
// table, because submenus_ is filled on the way, and a plain item must have a parent, since it is
// added straight to parent_menu.
void TMDIForm::BuildMenus() {
  for (const CommandInfo& info : CommandTable()) {
    QMenu* parent_menu = info.parent != 0 ? submenus_[size_t(info.parent)] : nullptr;
    QAction* action = nullptr;
    const QString caption =
        QString::fromLatin1(info.design_caption.data(), int(info.design_caption.size()));
    if (info.submenu) {
      QMenu* menu =
          parent_menu != nullptr ? parent_menu->addMenu(caption) : menuBar()->addMenu(caption);
      menu->setObjectName(QString::fromLatin1(info.item.data(), int(info.item.size())));
      submenus_[size_t(info.number)] = menu;
      // A submenu is represented by its menu action, so it too has an entry in commands_ and can
      // be captioned by number.
      action = menu->menuAction();
    } else {
      action = parent_menu->addAction(caption);
      // The number is copied into the lambda, so the slot does not depend on the table entry.
      const int n = info.number;
      connect(action, &QAction::triggered, this, [this, n] { Dispatch(n); });
    }
    action->setObjectName(QString::fromLatin1(info.item.data(), int(info.item.size())));
    // Function-key shortcuts are carried out by PressFunctionKey.
    action->installEventFilter(this);
    action->setCheckable(IsCheckable(info.number));
    commands_[size_t(info.number)] = action;
    // The separator goes in right after its item, before the next one is added; top-level menus
    // get none.
    if (parent_menu != nullptr && HasSeparatorAfter(info.number)) parent_menu->addSeparator();
  }
  // The Window menu also lists the study windows.
  QMenu* window_menu = submenus_[CommandNumber(Command::kWindowMenu)];
  // The window list is rebuilt each time the menu opens, so titles and the check mark are current.
  // Entries are marked with the property windowEntry, which tells them from the fixed commands.
  connect(window_menu, &QMenu::aboutToShow, this, [this, window_menu] {
    // actions() returns a list by value, so removing entries does not disturb the walk.
    // deleteLater puts off the deletion until control is back in the event loop.
    for (QAction* a : window_menu->actions())
      if (a->property("windowEntry").toBool()) window_menu->removeAction(a), a->deleteLater();
    // Creation order keeps a window's number the same when another window is activated.
    const QList<QMdiSubWindow*> windows = mdi_area_->subWindowList(QMdiArea::CreationOrder);
    // The separator carries the mark as well; otherwise one more would pile up at each opening.
    if (!windows.isEmpty()) window_menu->addSeparator()->setProperty("windowEntry", true);
    int number = 1;
    for (QMdiSubWindow* w : windows) {
      // The & makes the first digit the access key: the second window reads "&2 Title", and the
      // tenth, "&10 Title", shares the key 1 with the first.
      QAction* a =
          window_menu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(w->windowTitle()));
      a->setProperty("windowEntry", true);
      a->setCheckable(true);
      a->setChecked(w == mdi_area_->activeSubWindow());
      connect(a, &QAction::triggered, mdi_area_, [this, w] { mdi_area_->setActiveSubWindow(w); });
    }
  });
}

void TMDIForm::BuildHiddenItems() {
  QMenu* utilities = submenus_[CommandNumber(Command::kUtilitiesMenu)];
  system_tools_ = new QMenu(QStringLiteral("System Tools"), utilities);
  system_tools_->setObjectName(QStringLiteral("UtilitiesSystemTools"));
  // Inserted before an existing item, so BuildMenus must have run.
  utilities->insertMenu(command(Command::kUtilitiesMakeNewNoteSet), system_tools_);
  for (const char* name : {"SystemToolsBuildModule", "SystemToolsCheckVerses",
                           "SystemToolsCompressImages", "SystemToolsExpandImages"}) {
    static const char* const kCaptions[] = {"Build Module", "Check Verses", "Compress Images",
                                            "Expand Images"};
    // The number of actions added so far serves as tool number and caption index. The third name,
    // SystemToolsCompressImages, finds two actions, so it becomes tool 2 with the caption
    // "Compress Images".
    const int tool = int(system_tools_->actions().size());
    QAction* a = system_tools_->addAction(QString::fromLatin1(kCaptions[tool]));
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(false);  // until the System Tools form is installed
    connect(a, &QAction::triggered, this, [this, tool] {
      // The handler is looked up at the click, so it can be set or replaced after the menu is
      // built.
      if (system_tools_handler_) system_tools_handler_(tool);
    });
  }
  // Hiding a submenu is done on its menu action, which is its entry in the Utilities menu.
  system_tools_->menuAction()->setVisible(false);

  QMenu* diagnostics = submenus_[CommandNumber(Command::kUtilitiesDiagnostics)];
  debug_state_ = diagnostics->addAction(QStringLiteral("Debug Flag"));
  debug_state_->setObjectName(QStringLiteral("DebugState"));
  debug_state_->setCheckable(true);
  debug_state_->setVisible(false);
  connect(debug_state_, &QAction::triggered, this, &TMDIForm::ToggleDebugFlag);
  help_test_ = diagnostics->addAction(QStringLiteral("Test Help Messages"));
  help_test_->setObjectName(QStringLiteral("UtilitiesDiagnosticsHelpTest"));
  help_test_->setVisible(false);
  connect(help_test_, &QAction::triggered, this, &TMDIForm::StartHelpTest);
}

// Takes nine tenths of the primary screen and a twentieth as margin at the left and top. The
// division comes first and drops the remainder: 1920 x 1080 gives 1728 x 972 with margins of 96
// and 54. Without a screen the form keeps its size.
void TMDIForm::PlaceOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect s = screen->geometry();
  const int width = s.width() / 10 * 9;
  const int height = s.height() / 10 * 9;
  resize(width, height);
  move(s.left() + s.width() / 20, s.top() + s.height() / 20);
}

// Numbers run from 1 to kCommandCount. The answer is null outside that range and for a number
// without a menu item.
QAction* TMDIForm::command(int n) const {
  return n >= 1 && n <= kCommandCount ? commands_[size_t(n)] : nullptr;
}

// Does nothing for a number without a menu item. The item's state is brought up to date at once,
// as it may depend on there being a handler.
void TMDIForm::SetCommandHandler(int n, std::function<void()> handler) {
  if (n < 1 || n > kCommandCount || commands_[size_t(n)] == nullptr) return;
  handlers_[size_t(n)] = std::move(handler);
  UpdateCommandState(n);
}

// Unlike SetCommandHandler, this stores the test even when the number has no action.
void TMDIForm::SetCommandAvailability(int n, std::function<bool()> available) {
  if (n < 1 || n > kCommandCount) return;
  availability_[size_t(n)] = std::move(available);
  UpdateCommandState(n);
}

void TMDIForm::SetSystemToolsHandler(std::function<void(int tool)> handler) {
  system_tools_handler_ = std::move(handler);
  // An empty handler disables the tools again.
  for (QAction* a : system_tools_->actions()) a->setEnabled(bool(system_tools_handler_));
}

bool TMDIForm::HasCommandHandler(int n) const {
  return n >= 1 && n <= kCommandCount && bool(handlers_[size_t(n)]);
}

// Checks that each command number has an action before the shortcuts and help numbers are
// attached. The array has one slot more than there are commands so that it can be indexed by
// number; slot 0 stays false.
void TMDIForm::BuildCommandTable() {
  std::array<bool, kCommandCount + 1> filled{};
  for (int n = 1; n <= kCommandCount; ++n) filled[size_t(n)] = commands_[size_t(n)] != nullptr;
  if (std::optional<int> hole = FirstUndefinedCommand(filled))
    FatalError(context_.ui, std::string(kUndefinedMenuItem) + std::to_string(*hole));
  for (QAction* action : commands_)
    if (action != nullptr) action->setShortcut(QKeySequence());
  // This is the one shortcut not tied to the function-key table; ApplyMenuCaptions passes over
  // File Exit so that it survives.
  command(Command::kFileExit)->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  setProperty("HelpContext", kMainWindowHelp);
  for (const CommandInfo& info : CommandTable()) commands_[size_t(info.number)]->setData(info.help);
}

// Key 0 removes the shortcut and 3 sets F3. The command number is not range-checked, so callers
// must pass 1 to kCommandCount.
void TMDIForm::SetShortcut(int n, int key) {
  if (commands_[size_t(n)] == nullptr) return;
  commands_[size_t(n)]->setShortcut(key == 0 ? QKeySequence()
                                             : QKeySequence(Qt::Key(Qt::Key_F1 + key - 1)));
}

// Computes all captions afresh from the messages, bindings, tool bar rows and hint setting. Call
// it again after changing one of these directly; BindFunctionKey and ClearFunctionKey patch
// captions_ themselves for the key they change.
void TMDIForm::ApplyMenuCaptions() {
  const MenuMessages messages = ReadMenuMessages(context_.store.messages);
  const MainWindowState& state = context_.state;
  captions_ = ComputeMenuCaptions(messages, state.function_keys, state.toolbar.rows,
                                  context_.settings.ShowHints, RunningPlatform());
  setWindowTitle(FromDisplay(captions_.title));
  for (int n = 1; n <= kCommandCount; ++n) {
    QAction* action = commands_[size_t(n)];
    if (action == nullptr) continue;
    action->setText(FromDisplay(captions_.captions[size_t(n)]));
    if (n != CommandNumber(Command::kFileExit)) SetShortcut(n, captions_.shortcut_key[size_t(n)]);
  }
  for (int k = 1; k <= kFunctionKeys; ++k) ApplyButtonText(k);
}

void TMDIForm::ApplyButtonText(int k) {
  button(k).SetText(captions_.buttons[size_t(k - 1)]);
}

// A click on an unbound button opens its configuration, whereas pressing the unbound key does not.
// A click on F1 also goes by its binding and does not ask the active window for help.
void TMDIForm::ClickFunctionKey(int k) {
  if (k < 1 || k > kFunctionKeys) return;
  const int bound = context_.state.function_keys[size_t(k - 1)];
  if (bound != 0)
    RunCommand(bound);
  else
    ConfigureFunctionKey(k);
}

// F1 has three steps: the help of the active study window, else the command bound to it, else the
// main window's help. Other keys run their command or do nothing.
void TMDIForm::PressFunctionKey(int k) {
  if (k < 1 || k > kFunctionKeys) return;
  if (k == kHelpKey) {
    const MdiChild* active = studies_->Active();
    if (active != nullptr && active->window() != nullptr) {
      ShowHelp(active->window()->state.HelpId);
      return;
    }
  }
  const int bound = context_.state.function_keys[size_t(k - 1)];
  if (bound != 0)
    RunCommand(bound);
  else if (k == kHelpKey)
    ShowHelp(kMainWindowHelp);
}

// Runs a command by number as if chosen from the menu, and does nothing when it has no handler.
void TMDIForm::RunCommand(int n) {
  QAction* action = command(n);
  if (action == nullptr || !HasCommandHandler(n)) return;
  // A hidden item is disabled for Qt; its command still runs when the program has it.
  if (action->isVisible()) {
    // trigger() reaches Dispatch through the menu connection and also flips the check mark of a
    // checkable item, which a direct Dispatch would not do.
    if (action->isEnabled()) action->trigger();
    return;
  }
  // The action's own enabled flag is of no use for a hidden item, so CommandEnabled is asked
  // instead.
  if (CommandEnabled(n)) Dispatch(n);
}

// Menu clicks and hidden commands meet here. A fatal error is stopped at this point because
// exceptions must not pass through Qt's event handling; other exceptions are not caught.
void TMDIForm::Dispatch(int n) {
  if (!handlers_[size_t(n)]) return;
  try {
    handlers_[size_t(n)]();
  } catch (const FatalErrorException&) {
    // FatalError has shown its box and asked the window to close.
  }
}

// Binds key k to command c and brings the state, the button and the menu shortcut into line before
// the desktop is saved. Numbers out of range are ignored.
void TMDIForm::BindFunctionKey(int k, int c) {
  if (k < 1 || k > kFunctionKeys || c < 1 || c > kCommandCount) return;
  MainWindowState& state = context_.state;
  // The table holds bytes and 0 stands for unbound, so command numbers must stay between 1 and
  // 255.
  state.function_keys[size_t(k - 1)] = uint8_t(c);
  // Stays empty when the command has no short name.
  std::string name;
  for (const ShortNameEntry& entry : ShortNames(ReadMenuMessages(context_.store.messages)))
    if (entry.command == c) name = entry.name;
  captions_.buttons[size_t(k - 1)] =
      BoundButton(k, name, state.toolbar.rows, context_.settings.ShowHints);
  ApplyButtonText(k);
  // The key is first taken from the command that showed it. Moving F5 from command 12 to 30 turns
  // shortcut_key[12] from 5 to 0 and then sets shortcut_key[30] to 5.
  for (int n = 1; n <= kCommandCount; ++n) {
    if (captions_.shortcut_key[size_t(n)] != k) continue;
    captions_.shortcut_key[size_t(n)] = 0;
    SetShortcut(n, 0);
  }
  // A command shows one shortcut. If c was already on another key, that key stays in function_keys
  // but loses its shortcut, and keyPressEvent can still serve it.
  captions_.shortcut_key[size_t(c)] = k;
  SetShortcut(c, k);
  SaveDesktop();
}

// The reverse of BindFunctionKey: the shortcut goes, the button gets its unbound text, and the
// table entry becomes 0. SaveDesktop comes last so that it finds the cleared entry.
void TMDIForm::ClearFunctionKey(int k) {
  if (k < 1 || k > kFunctionKeys) return;
  for (int n = 1; n <= kCommandCount; ++n) {
    if (captions_.shortcut_key[size_t(n)] != k) continue;
    captions_.shortcut_key[size_t(n)] = 0;
    SetShortcut(n, 0);
  }
  captions_.buttons[size_t(k - 1)] =
      UnboundButton(k, context_.store.messages.GetMessage(message_number::kHint));
  ApplyButtonText(k);
  context_.state.function_keys[size_t(k - 1)] = 0;
  SaveDesktop();
}

void TMDIForm::SetToolBarVisible(bool visible) {
  // The flag is set before the area changes, because showing the area can resize it and
  // LayoutToolbar then reads the flag.
  context_.state.ShowToolBar = visible;
  toolbar_area_->setVisible(visible);
}

void TMDIForm::LayoutToolbar() {
  const MainWindowState& state = context_.state;
  // Resize events can arrive before the window is shown; they are ignored until its state says so.
  if (!state.shown) return;
  const int h = buttons_[0]->height();
  const std::vector<ButtonRect> rects = LayoutButtons(toolbar_area_->width(), h, state.toolbar);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    // The layout may hold fewer places than there are buttons; the buttons left over are hidden.
    if (i < rects.size()) {
      const ButtonRect& r = rects[i];
      buttons_[i]->setGeometry(r.left, r.top, r.width, r.height);
      buttons_[i]->setVisible(state.ShowToolBar);
    } else {
      buttons_[i]->hide();
    }
  }
  // A changed height resizes the area, which brings eventFilter back to this method.
  toolbar_area_->setFixedHeight(ToolbarHeight(h, state.toolbar));
  // The status label spans its panel through the panel's layout; a fixed width here would
  // keep the window from ever becoming narrower than it was.
  if (state.startup_complete) studies_->RetileAll();
}

bool TMDIForm::eventFilter(QObject* watched, QEvent* event) {
  // The resize is noted and then passed on, not swallowed.
  if (watched == toolbar_area_ && event->type() == QEvent::Resize) LayoutToolbar();
  // Shortcuts are caught on the action before it triggers. Returning true keeps the action from
  // running its command as well, so PressFunctionKey alone decides, and F1 can go to the active
  // study window.
  if (event->type() == QEvent::Shortcut && qobject_cast<QAction*>(watched) != nullptr) {
    const QKeySequence& keys = static_cast<QShortcutEvent*>(event)->key();
    // Function keys are single strokes, so sequences of several strokes go on to Qt.
    if (keys.count() == 1) {
      if (int k = FunctionKeyOf(keys[0].key(), keys[0].keyboardModifiers()); k != 0) {
        PressFunctionKey(k);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMDIForm::keyPressEvent(QKeyEvent* event) {
  // A function key that no shortcut took: its command is disabled or hidden, or a focused
  // button passed it on.
  if (int k = FunctionKeyOf(event->key(), event->modifiers()); k != 0) {
    // Accepting the event keeps it from travelling on to a parent widget.
    event->accept();
    PressFunctionKey(k);
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TMDIForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutToolbar();
}

// Rebuilds the line from the settings and does not keep parts of it, so it can be called after any
// change. The three Options check marks are set from the same settings.
void TMDIForm::RefreshStatusLine() {
  const ModelSettings& settings = context_.settings;
  Store& store = context_.store;
  // Lets the status text leave the question whether a module is there to the store.
  const ModulePresent present = [&store](int kind, int n) {
    return ResourceModulePresent(store, kind, n);
  };
  const std::string text =
      StatusLineText(StatusLinePartsOf(settings.modules, present, settings.default_range,
                                       settings.MdiSyncFlg, context_.state.desktop_title));
  status_line_->setText(FromDisplay(text));
  // setChecked does not emit triggered, so bringing the marks into line does not run the commands.
  command(Command::kOptionsStrongs)->setChecked(settings.default_strongs);
  command(Command::kOptionsFootNotes)->setChecked(settings.default_footnotes);
  command(Command::kOptionsVariants)->setChecked(settings.default_variants);
}

// The timer belongs to studies_, so the reference is good only as long as that object.
QTimer& TMDIForm::retile_timer() {
  return studies_->retile_timer();
}

void TMDIForm::RequestRetile() {
  studies_->RequestRetile();
}

void TMDIForm::RequestSearchWindow(int version) {
  context_.state.search_version = version;
  // Starting a running timer begins its wait again: two requests within kSearchDelayMs give one
  // tick, which finds the later version.
  search_timer_.start(kSearchDelayMs);
}

}  // namespace versara::shell

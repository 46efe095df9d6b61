// TMDIForm: the commands the main window carries out itself, and the states of the items.
#include <QAction>
#include <QDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/button_dialog.h"
#include "shell/dialog_conventions.h"
#include "shell/help_system.h"
#include "shell/mdi_form.h"
#include "shell/note_commands.h"
#include "shell/preference_commands.h"
#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "windows/study/display_text.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

namespace {

constexpr int kAboutHelp = 1018;
constexpr int kOrderingHelp = 1;
// Arrangement m (1 Cascade .. 5 Versara style) is the m-th of these items.
constexpr int kFirstArrangement = CommandNumber(Command::kWindowCascade);
// Both bounds matter to ChooseArrangement, which clears the check marks of all items between them,
// so the arrangement commands must keep consecutive numbers.
constexpr int kLastArrangement = CommandNumber(Command::kWindowTileVsrStyle);

DisplayFlags DefaultFlags(const ModelSettings& settings) {
  return {settings.default_strongs, settings.default_footnotes, settings.default_variants};
}

// Packs the four attributes into one bit mask, so bold italic becomes kBold | kItalic. Qt counts
// weights above Medium as bold, so a demi-bold face is stored simply as bold.
int StyleOf(const QFont& font) {
  return (font.bold() ? font_style::kBold : 0) | (font.italic() ? font_style::kItalic : 0) |
         (font.underline() ? font_style::kUnderline : 0) |
         (font.strikeOut() ? font_style::kStrikeOut : 0);
}

// What the font dialog starts with: a name this system lacks shows as the font that stands
// in for it, and the style as one of the family's own styles (the dialog would otherwise
// take the family's first style, which may be oblique).
QFont FontDialogPreset(const FontChoice& font, bool fixed) {
  QFont preset = QtFontOf(font, fixed);
  if (!QFontDatabase::hasFamily(preset.family())) {
    // QFontInfo reports the font the system really matched, not the one requested, which gives the
    // dialog a family it can select.
    const QString stand_in = QFontInfo(preset).family();
    preset.setFamilies({stand_in});
  }
  // Of the styles of that weight and slant, the plainest (the shortest name: "Book" rather
  // than "Condensed").
  const QString family = preset.family();
  const int weight = preset.bold() ? QFont::Bold : QFont::Normal;
  QString chosen;
  for (const QString& style : QFontDatabase::styles(family)) {
    const QFont face = QFontDatabase::font(family, style, preset.pointSize());
    // Italic and oblique faces both count as slanted, and the weight must match exactly. For a
    // bold upright preset, "Bold" (4 characters) replaces "Condensed Bold" (14); at equal length
    // the first one found stays.
    if ((face.style() != QFont::StyleNormal) == preset.italic() && face.weight() == weight &&
        (chosen.isEmpty() || style.size() < chosen.size()))
      chosen = style;
  }
  // When no face matches, the preset goes out without a style name and keeps only its own weight
  // and slant.
  if (!chosen.isEmpty()) preset.setStyleName(chosen);
  return preset;
}

}  // namespace

// Fills the handler table and then derives the menu states from it. The menu items must exist by
// then, because UpdateCommandStates uses several of them without a null test.
void TMDIForm::InstallCommandHandlers() {
  auto set_number = [this](int n, std::function<void()> handler) {
    handlers_[size_t(n)] = std::move(handler);
  };
  auto set = [&set_number](Command c, std::function<void()> handler) {
    set_number(CommandNumber(c), std::move(handler));
  };
  // Both ends are included. make_handler is called at once for each number, and the action it
  // returns holds its own copy of n, so the loop variable need not outlive the loop.
  auto set_range = [&set_number](Command first, Command last, auto make_handler) {
    for (int n = CommandNumber(first); n <= CommandNumber(last); ++n)
      set_number(n, make_handler(n));
  };
  set(Command::kFileExit, [this] { close(); });
  set(Command::kSearchSetRange, [this] { SetSearchRange(); });
  set(Command::kViewPassage, [this] { ViewPassage(); });
  set(Command::kViewNext, [this] { studies_->RunActiveCommand(kCmdNext); });
  set(Command::kViewPrevious, [this] { studies_->RunActiveCommand(kCmdPrevious); });
  set_range(Command::kOptionsDisplayFont, Command::kOptionsEditorFont,
            [this](int n) { return [this, n] { ChooseFont(n); }; });
  set_range(Command::kOptionsStrongs, Command::kOptionsVariants,
            [this](int n) { return [this, n] { ToggleDisplay(n); }; });
  // Turns the item number into a mode counted from 1: the Cascade item gives n - kFirstArrangement
  // + 1 = 1.
  set_range(Command::kWindowCascade, Command::kWindowTileVsrStyle,
            [this](int n) { return [this, n] { ChooseArrangement(n - kFirstArrangement + 1); }; });
  set(Command::kSelectVersions, [this] { SelectVersions(); });
  set(Command::kSelectNotes, [this] { SelectNotes(); });
  set(Command::kUtilitiesMakeNewNoteSet, [this] { MakeNewNoteSet(); });
  set(Command::kWindowSynchroniseScrolling, [this] { ToggleSynchronise(); });
  set(Command::kWindowCloseAllWindows, [this] { CloseAllWindowsCommand(); });
  set(Command::kWindowArrangeIcons, [this] { ArrangeIcons(); });
  set(Command::kHelpGettingStartedTutorial, [this] { ShowHelp(kMainWindowHelp); });
  set(Command::kHelpManual, [this] { help_->Show(0); });
  set(Command::kHelpOrdering, [this] { ShowHelp(kOrderingHelp); });
  set(Command::kHelpAbout, [this] { ShowAbout(); });
  // Has to stay last: an item is enabled only if its handler is already in the table.
  UpdateCommandStates();
}

// Asked at each update of the states, not just at start-up. A registered availability check can
// only veto; when it agrees, the built-in conditions below still apply.
bool TMDIForm::AvailableAtStart(int n) const {
  if (n >= 1 && n <= kCommandCount && availability_[size_t(n)] && !availability_[size_t(n)]())
    return false;
  switch (Command(n)) {
    case Command::kUtilitiesAstroCalendar:  // never
      return false;
    case Command::kViewMaps:  // when the picture module holds the maps index
      // The engine flag comes first, so the store is not asked about its modules before the engine
      // has started.
      return engine_started_ && MapsAndChartsInstalled(context_.store);
    case Command::kHelpManual:  // when the home folder holds one
      // The file name is appended to the path as it stands, so hd_path must end with its own
      // separator. With an empty path the lookup would fall in the current directory.
      return !context_.store.config.hd_path.empty() &&
             context_.store.io.FileExists(context_.store.config.hd_path + "man00.eng");
    default:
      return true;
  }
}

// Reads the flag stored by UpdateCommandState instead of asking the action, so hiding an item does
// not change the answer. An action that has no flag yet counts as disabled.
bool TMDIForm::CommandEnabled(int n) const {
  const QAction* action = command(n);
  return action != nullptr && action->property("commandEnabled").toBool();
}

void TMDIForm::UpdateCommandState(int n) {
  QAction* action = command(n);
  const CommandInfo* info = FindCommand(n);
  // Numbers without a menu item or without an entry in the command table are passed over, which
  // lets UpdateCommandStates loop over the whole range.
  if (action == nullptr || info == nullptr) return;
  // Submenus are always open; an item runs only when the program has its command.
  const bool enabled = info->submenu || (HasCommandHandler(n) && AvailableAtStart(n));
  action->setProperty("commandEnabled", enabled);
  action->setEnabled(enabled);
}

void TMDIForm::UpdateCommandStates() {
  for (int n = 1; n <= kCommandCount; ++n) UpdateCommandState(n);
  const Configuration& config = context_.store.config;
  command(Command::kOptionsSetSpeedKeys)->setVisible(false);  // reached only through a function key
  // Bible stories need a "TaleFold" folder; the program has no stories dialog yet.
  command(Command::kViewBibleStories)->setVisible(false);
  // A submenu is hidden through the action that represents it in its parent menu; setVisible on
  // the QMenu itself would act on the popup.
  system_tools_->menuAction()->setVisible(config.maintenance_mode);
  debug_state_->setVisible(config.maintenance_mode);
  help_test_->setVisible(config.maintenance_mode);
}

// The items act like radio buttons that can also all be off. The chosen item's check mark decides:
// checked selects the mode, unchecked means no tiling.
void TMDIForm::ChooseArrangement(int mode) {
  QAction* chosen = command(kFirstArrangement + mode - 1);
  // The item's check was inverted when it was chosen.
  const bool checked = chosen->isChecked();
  for (int n = kFirstArrangement; n <= kLastArrangement; ++n)
    if (command(n) != chosen) command(n)->setChecked(false);
  ModelSettings& settings = context_.settings;
  // Switching the arrangement off only records that; no retiling follows, so the windows stay
  // where they are.
  if (!checked) {
    settings.TileMode = kTileNone;
    return;
  }
  // The three-pane style needs its preparation before the retiling: surplus windows close first,
  // then the starting pane sizes are worked out from the current area and stored in the settings.
  if (mode == kTileVsrStyle) {
    studies_->CloseSurplusForThreePane();
    const VsrPanes panes = InitialPanes(studies_->Area());
    settings.VsrStyleHeight = uint16_t(panes.height);
    settings.VsrStyleWidth = uint16_t(panes.width);
  }
  settings.TileMode = mode;
  studies_->RetileAll();
}

// Here the setting leads and the check mark is made to follow it, the reverse of
// ChooseArrangement.
void TMDIForm::ToggleSynchronise() {
  ModelSettings& settings = context_.settings;
  settings.MdiSyncFlg = !settings.MdiSyncFlg;
  command(Command::kWindowSynchroniseScrolling)->setChecked(settings.MdiSyncFlg);
  RefreshStatusLine();
}

void TMDIForm::ToggleDisplay(int n) {
  // This list, the defaults below and the command numbers from kOptionsStrongs on must share one
  // order, since a single index serves them all.
  static constexpr DisplayToggle kToggles[] = {DisplayToggle::kStrongs, DisplayToggle::kFootnotes,
                                               DisplayToggle::kVariants};
  ModelSettings& settings = context_.settings;
  bool* defaults[] = {&settings.default_strongs, &settings.default_footnotes,
                      &settings.default_variants};
  const size_t which = size_t(n - CommandNumber(Command::kOptionsStrongs));
  // The active window gets the toggle first; the program-wide default flips only when
  // ToggleInActive returns false.
  if (!studies_->ToggleInActive(kToggles[which])) *defaults[which] = !*defaults[which];
  // The mark shows the default, not the active window's state, so it is set back when the window
  // took the toggle.
  command(n)->setChecked(*defaults[which]);
}

// The order matters: the user may still refuse, then the desktop is saved while its windows are
// open, and only after they have closed does the default desktop become current.
void TMDIForm::CloseAllWindowsCommand() {
  if (!EditorExitCheck()) return;
  SaveDesktop();
  studies_->CloseAllWindows();
  UseDefaultDesktop();
  RefreshStatusLine();
}

void TMDIForm::ArrangeIcons() {
  // The minimised windows in a row along the bottom of the area, wrapping upwards.
  const QRect area = mdi_area_->viewport()->rect();
  int left = 0;
  // QRect::bottom() is one less than top plus height, so an area 600 high gives 599 + 1 = 600.
  int bottom = area.bottom() + 1;
  for (QMdiSubWindow* w : mdi_area_->subWindowList(QMdiArea::CreationOrder)) {
    if (!w->isMinimized()) continue;
    const QSize size = w->size();
    // In an area 500 wide and 600 high, icons of 160 by 30 fit three to a row; the fourth would
    // reach 640, so it starts a new row at y = 570 - 30 = 540. Testing left > 0 keeps an icon
    // wider than the area from leaving an empty row.
    if (left > 0 && left + size.width() > area.width()) {
      left = 0;
      bottom -= size.height();
    }
    w->move(left, bottom - size.height());
    left += size.width();
  }
}

void TMDIForm::ViewPassage() {
  studies_->AskReference(this, message_number::kGoToVerseDialog);
}

void TMDIForm::SetSearchRange() {
  studies_->AskReference(this, message_number::kSearchRangeDialog);
  RefreshStatusLine();
}

void TMDIForm::SearchTimerTick() {
  // Stopped first so that one request opens one window, even if the timer repeats.
  search_timer_.stop();
  // The results window of a search that found verses, with the search's terms.
  studies_->set_last_search_text(context_.state.current_search_text);
  studies_->OpenSearchWindow(context_.state.search_version, DefaultFlags(context_.settings));
}

// Each window carries its own copy of the flag, so the new value is written to all live windows
// before they are rendered again.
void TMDIForm::ToggleDebugFlag() {
  ModelSettings& settings = context_.settings;
  settings.debug_flag = !settings.debug_flag;
  debug_state_->setChecked(settings.debug_flag);
  for (StudyWindow* window : context_.registry.LiveWindows())
    window->state.DebugFlg = settings.debug_flag ? 1 : 0;
  studies_->RerenderAll();
}

void TMDIForm::ChooseFont(int n) {
  ProgramFonts& fonts = context_.state.fonts;
  // The order must match the command numbers from kOptionsDisplayFont on. The reference taken from
  // it points into the shared state, so the assignments below take effect at once.
  FontChoice* chosen[] = {&fonts.display, &fonts.fixed_display, &fonts.printer,
                          &fonts.fixed_printer, &fonts.editor};
  FontChoice& font = *chosen[n - CommandNumber(Command::kOptionsDisplayFont)];
  const bool fixed_display = n == CommandNumber(Command::kOptionsFixedDisplayFont);
  const bool fixed_printer = n == CommandNumber(Command::kOptionsFixedPrinterFont);
  const bool fixed = fixed_display || fixed_printer;
  // The fixed fonts show with the style (and the fixed printer font the size) they share.
  FontChoice shown = font;
  if (fixed_display) shown.style = fonts.display.style;
  if (fixed_printer) shown = {font.name, fonts.printer.size, fonts.printer.style};
  QFontDialog dialog(FontDialogPreset(shown, fixed), this);
  dialog.setObjectName(QStringLiteral("FontDialog"));
  if (ShowModalDialog(*this, dialog) != QDialog::Accepted) return;
  const QFont picked = dialog.selectedFont();
  font.name = text::Cut(ToDisplay(picked.family()), kFontNameCapacity);
  // pointSize() is -1 for a font sized in pixels; the old size then stays. The fixed printer font
  // takes no size here because it follows the printer font.
  if (!fixed_printer) font.size = picked.pointSize() > 0 ? picked.pointSize() : font.size;
  if (!fixed) font.style = StyleOf(picked);
  // The document writer must have the new fonts before the windows are rendered again.
  if (n == CommandNumber(Command::kOptionsDisplayFont) || fixed_display) {
    ApplyDocumentFonts();
    SaveDesktop();
    RenderAllWindows(*this);
    return;
  }
  // Printer fonts are used when printing; editor windows take theirs when they open.
  SaveDesktop();
}

// Of the display style only bold is passed on, and of the fixed font only the name. The table is
// installed last so that it is built from the new values.
void TMDIForm::ApplyDocumentFonts() {
  const ProgramFonts& fonts = context_.state.fonts;
  DocumentFonts& document = context_.writer.fonts;
  document.font_name = fonts.display.name;
  document.size = fonts.display.size;
  document.bold = fonts.display.style & font_style::kBold;
  document.fixed_font_name = fonts.fixed_display.name;
  context_.writer.InstallMarkupTable();
}

void TMDIForm::ShowAbout() {
  QDialog about(this);
  about.setObjectName(QStringLiteral("TAboutBox"));
  about.setWindowTitle(
      FromDisplay(captions_.captions[CommandNumber(Command::kHelpAbout)]).remove(QLatin1Char('&')));
  auto* layout = new QVBoxLayout(&about);
  auto* title = new QLabel(
      FromDisplay(context_.store.messages.GetMessage(message_number::kRevision) + kProgramRevision),
      &about);
  title->setObjectName(QStringLiteral("ProductName"));
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  title->setFont(big);
  auto* home = new QLabel(FromDisplay(context_.store.config.hd_path), &about);
  home->setObjectName(QStringLiteral("HomeFolder"));
  auto* ok = new QPushButton(QStringLiteral("OK"), &about);
  ok->setObjectName(QStringLiteral("CmdOK"));
  auto* help = new QPushButton(QStringLiteral("&Help"), &about);
  help->setObjectName(QStringLiteral("CmdHelp"));
  layout->addWidget(title);
  layout->addWidget(home);
  layout->addWidget(ok, 0, Qt::AlignRight);
  layout->addWidget(help, 0, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, &about, &QDialog::accept);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelp(kAboutHelp); });
  about.setFixedSize(360, 160);
  CentreDialog(about);
  ApplyLanguageFont(about, DialogLook());
  // Set a second time because ApplyLanguageFont gives the dialog's controls the language's font,
  // which would replace the larger bold title.
  title->setFont(big);
  ArrowCursor arrow;
  about.exec();
}

void TMDIForm::ConfigureFunctionKey(int k) {
  if (k < 1 || k > kFunctionKeys) return;
  MessageCatalog& messages = context_.store.messages;
  const std::string caption = messages.GetMessage(message_number::kButtonDialog);
  std::vector<std::string> labels;
  // The four labels are the lines that follow the caption in the message file, so no other message
  // may be read between GetMessage and this loop.
  for (int i = 0; i < 4; ++i) labels.push_back(text::Trim(messages.NextMessageLine()));
  ButtonDialog dialog(this, k, caption, labels, ShortNames(ReadMenuMessages(messages)),
                      context_.state.function_keys[size_t(k - 1)]);
  if (!dialog.has_entries()) return;
  dialog.on_help = [this](int context) { ShowHelp(context); };
  CentreDialog(dialog);
  ApplyLanguageFont(dialog, DialogLook());
  {
    // The inner block ends the arrow cursor's life before the key is bound or cleared.
    ArrowCursor arrow;
    dialog.exec();
  }
  // Any other choice leaves the key as it was.
  if (dialog.choice() == ButtonDialog::Choice::kBind)
    BindFunctionKey(k, dialog.chosen_command());
  else if (dialog.choice() == ButtonDialog::Choice::kClear)
    ClearFunctionKey(k);
}

void TMDIForm::ShowHelp(int context) {
  help_->Show(context);
}

void TMDIForm::CentreDialog(QWidget& dialog) {
  // Until the main window has been shown there is nothing to centre over, so null is passed. The
  // shell:: prefix is needed because the member function hides the free one of the same name.
  shell::CentreDialog(dialog, context_.state.shown ? this : nullptr, context_.state.dialog_scale);
}

// Built afresh on each call from the current fonts and colours, so a dialog already on screen does
// not follow later changes.
LanguageLook TMDIForm::DialogLook() const {
  auto colour = [](ColourRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); };
  const RtfWriter& writer = context_.writer;
  LanguageLook look;
  look.interface_family = FromDisplay(context_.store.config.dialog_font);
  look.display_font = QtFontOf(context_.state.fonts.display);
  look.text = colour(writer.Colour(writer.colours.text));
  look.background = colour(writer.background());
  return look;
}

void TMDIForm::StartHelpTest() {
  help_test_counter_ = 0;
  help_test_timer_.start(kHelpTestFirstMs);
}

// Ticks 1 to 94 show entries 0 to 93, closing the previous help first. Tick 95 only closes the
// last one and leaves the timer stopped, roughly 10 + 94 * 2000 ms = 188 seconds after the start.
void TMDIForm::HelpTestTick() {
  help_test_timer_.stop();
  ++help_test_counter_;
  help_->Quit();
  const std::array<int, 94>& contexts = HelpTestContexts();
  if (help_test_counter_ > int(contexts.size())) return;
  help_->Show(contexts[size_t(help_test_counter_ - 1)]);
  help_test_timer_.start(kHelpTestStepMs);
}

}  // namespace versara::shell

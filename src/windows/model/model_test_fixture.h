// Test support of the window models: a module store over a fixture version of the common
// canon, the process-wide writer and settings, the window registry, and a view that
// records what the models ask of it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "store/core/text.h"
#include "store/core/verse_limits.h"
#include "store/messages/message_catalog.h"
#include "store/store.h"
#include "testing/module_writer.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"
#include "windows/model/passage_window.h"
#include "windows/model/window_services.h"

namespace versara::testing {

// Absolute verses of the common canon (0-based books).
inline constexpr int kGenesis = 0, kExodus = 1, kLeviticus = 2, kPsalms = 18, kLuke = 41,
                     kJohn = 42;
inline constexpr int kRevelation = 65;
inline constexpr int kLastVerse = kCanonVerses;

// Keeps the latest value of each thing a model sets and counts the calls that carry no value, so a
// test can check the outcome without a real window. Geometry and show state are plain fields,
// which a test may also set beforehand to play the user's part.
class RecordingView : public WindowView {
 public:
  Rect geometry() const override { return rect; }
  void SetGeometry(const Rect& r) override { rect = r; }
  ShowState show_state() const override { return state; }
  void RestoreNormal() override { state = ShowState::kNormal; }
  // The colour is dropped. Counting the loads lets a test tell a reload of the same document from
  // no load at all.
  void SetRtf(std::string_view document, ColourRef) override {
    rtf.assign(document);
    ++loads;
  }
  void SetCaption(std::string_view text) override { caption.assign(text); }
  void SetScrollBar(const ScrollBarState& b) override { bar = b; }
  void PlaceCaret(int offset, bool to_top) override {
    caret = offset;
    caret_to_top = to_top;
  }
  void TakeFocus() override { ++focus; }
  void StartShowTimer() override { ++show_timers; }
  void SendToBack() override { z.push_back('b'); }
  void BringToFront() override { z.push_back('f'); }

  Rect rect;
  ShowState state = ShowState::kNormal;
  // The stacking calls are gathered in z in the order they came: "bf" means sent to the back, then
  // brought to the front.
  std::string rtf, caption, z;
  ScrollBarState bar;
  // The caret starts at -1, which tells a caret that was never placed from one placed at offset 0.
  int loads = 0, caret = -1, focus = 0, show_timers = 0;
  bool caret_to_top = false;
};

// The messages the window models show or read, in the catalogue's layout.
inline std::string ModelMessages() {
  // A line starting with $$ opens a message with its number and kind, and the lines up to the next
  // such line are its body. The order within a form matters to code that reads it line by line.
  const char* lines[] = {
      "$$232 list all ot nt",
      "$$240 form Go to Passage",
      "Reference:",
      "OK",
      "Cancel",
      "&Help",
      "Open &new window",
      "$$270 form Open a Topic",
      "Topic number:",
      "OK",
      "Cancel",
      "&Help",
      "Open &new window",
      "$$560 list kinds",
      "0 definition",
      "0 greek",
      "1 hebrew",
      "2 topic",
      "$$561 list link words",
      "0 see",
      "$$916 box  Strong's Number",
      "Not a Strong's number. You typed:",
      "$$917 box  Verse Note",
      "Not a verse. You typed:",
      "$$918 box  Reference",
      "Not a verse of this version. You typed:",
      "$$919 box  Topic Number",
      "Not a topic number. You typed:",
      "$$948 box  Passage",
      "The first verse of the passage does not exist in this version.",
      "$$953 box  Search Range",
      "The search range could not be read. You typed:",
  };
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return MessageCatalog::Seal(text);
}

class ModelTest : public ::testing::Test {
 protected:
  ModelTest() {
    // The path is lower-cased here, so tests build the paths they expect from config.hd_path and
    // not from dir.
    store.config.hd_path = text::Lower(dir.Dos());
    EXPECT_EQ(store.messages.LoadMessagesFromBytes(ModelMessages()), 0);
  }

  // The module as version 0, named `name`.
  void OpenVersion(const FixtureModule& module, const std::string& name = "KJV") {
    // The order matters: the module's files and the configuration must be in place before Fill
    // takes the names from it and SetVOpt selects version 0. ASSERT_EQ leaves just this helper
    // when it fails, so the calling test still goes on.
    WriteModule(dir.path() / "bible", module);
    store.config.directory_list[0] = dir.Dos("bible") + "\\";
    store.config.last_directory = 0;
    store.config.version_names = {{name, 0, 1}};
    settings.modules.Fill(store.config, store.versions);
    ASSERT_EQ(store.versions.SetVOpt(0, 0, 0, 0), 0);
  }
  int Verse(int book, int chapter, int verse) { return store.refs.VerseAt(book, chapter, verse); }

  // A passage window at verse v as OpenPassageWindow makes it, shown by `view`.
  PassageWindow& OpenPassage(int v, RecordingView& view) {
    // The view is attached before InitialiseWindow and Start, so what they show is already
    // recorded when the caller gets the window. The fixture owns the PassageWindow through a
    // unique_ptr, so the returned reference stays valid when later calls make the vector grow.
    StudyWindow& window = registry.CreateWindow();
    window.AttachView(&view);
    InitialiseArgs args;
    args.kind = WindowKind::kPassage;
    args.help_id = HelpIdOf(WindowKind::kPassage);
    args.content_type = ContentType::kVersion;
    args.item = v;
    window.state.NotePtr = 0;
    registry.InitialiseWindow(window, args);
    passages.push_back(std::make_unique<PassageWindow>(window, services));
    passages.back()->Start();
    return *passages.back();
  }

  // Members are constructed in this order and destroyed in reverse. The store takes host, ui and
  // spool, the writer takes parts of the store, and the registry and services take what stands
  // above them, so moving one up would hand it references to objects not yet constructed. The
  // passages come last and are destroyed first, while the services they were given still exist;
  // the directory outlives the store.
  TempDir dir;
  ScriptedUi ui;
  HostFiles host;
  PrintSpool spool;
  Store store{host, ui, spool};
  RtfWriter writer{store.versions, store.replacements};
  ModelSettings settings;
  WindowRegistry registry{writer, ui, settings};
  WindowServices services{store, writer, settings, registry};
  std::vector<std::unique_ptr<PassageWindow>> passages;
};

}  // namespace versara::testing

// Note windows over a small resource tree: the topic stack, stepping with it, the title,
// entries that cannot be opened or are too long, and the "#" chains of a cross-reference
// note set.
#include "windows/model/note_window.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "store/render/paragraph_map.h"
#include "store/resources/note_maps.h"
#include "testing/canon.h"
#include "windows/document/visible_length.h"
#include "windows/model/model_test_fixture.h"
#include "windows/model/topic_stack.h"

namespace versara {
namespace {

using namespace testing;  // verse constants

TEST(TopicStackTest, PushesAndPops) {
  WindowState s;
  ClearTopicStack(s);
  EXPECT_TRUE(IsEmptyTopic(s.topic_stack.back()));
  s.NoteType = TypeNumber(ContentType::kTopic);
  s.NoteNmbr = 10;
  PushTopic(s, 7);
  PushTopic(s, 9);  // the same entry again: still one slot
  EXPECT_EQ(s.NoteStack, 1);
  EXPECT_EQ(s.topic_stack[10].TopicType, kEmptyTopicType);
  EXPECT_EQ(s.topic_stack.back().TopicLine, 7);

  // Thirteen pushes keep the newest twelve; the depth counts all of them.
  ClearTopicStack(s);
  for (int n = 1; n <= 13; ++n) {
    s.NoteNmbr = int16_t(n);
    PushTopic(s, uint16_t(n));
  }
  EXPECT_EQ(s.NoteStack, 13);
  EXPECT_EQ(s.topic_stack.front().TopicNmbr, 2);
  EXPECT_EQ(s.topic_stack.back().TopicNmbr, 13);
  for (int n = 13; n >= 2; --n) EXPECT_EQ(PopTopic(s).TopicNmbr, n);
  // The thirteenth pop finds what the pops left behind: topic 0 of the first module.
  const TopicEntry last = PopTopic(s);
  EXPECT_EQ(last.TopicType, TypeNumber(ContentType::kTopic));
  EXPECT_EQ(last.TopicNmbr, 0);
  EXPECT_EQ(s.NoteStack, 0);
  PopTopic(s);
  EXPECT_EQ(s.NoteStack, 0);
}

class NoteWindowTest : public ModelTest {
 protected:
  void SetUp() override {
    OpenVersion(CanonModule());
    Configuration& config = store.config;
    const std::string home = text::Lower(dir.Dos());
    config.resource_dirs[0].directory = home + "greek";
    config.resource_dirs[2].directory = home + "hebrew";
    config.resource_dirs[4].directory = home + "topics";
    config.resource_dirs[kNoteSetSlot].directory = home + "tsk";
    WriteMap("tsk.map", {});
    settings.modules.Fill(config, store.versions);
  }

  // The entry file of (kind, module, number) with these lines after its header.
  void WriteEntry(ContentType type, int number, const std::vector<std::string>& lines,
                  std::string* file = nullptr) {
    const ResourceLocation at = store.resources.ResourceFile(TypeNumber(type), 0, number);
    std::string content = at.key + (at.note_ref.empty() ? "" : "-" + at.note_ref) + "\r\n";
    for (const std::string& line : lines) content += " " + line + "\r\n";
    const auto host = store.host.ToHost(at.path);
    ASSERT_TRUE(host);
    std::filesystem::create_directories(host->parent_path());
    std::string old;
    if (std::filesystem::exists(*host))
      old = dir.Read(std::filesystem::relative(*host, dir.path()).string());
    dir.Write(std::filesystem::relative(*host, dir.path()).string(), old + content);
    if (file != nullptr) *file = host->string();
  }
  void WriteMap(const std::string& name, const std::vector<int>& numbers) {
    std::vector<uint8_t> bytes(kNoteMapBytes + 2, 0);
    for (int n : numbers) bytes[size_t(n - 1) / 8] |= uint8_t(0x80 >> ((n - 1) % 8));
    bytes[kNoteMapBytes] = 50;
    dir.WriteBytes(name, bytes);
    store.resources.ForgetNoteMaps();
  }

  // A note window on the entry as OpenNoteWindow makes it.
  NoteWindow& Open(ContentType type, int item) {
    StudyWindow& window = registry.CreateWindow();
    window.AttachView(&view);
    InitialiseArgs args;
    args.kind = WindowKind::kNote;
    args.help_id = HelpIdOf(WindowKind::kNote);
    args.content_type = type;
    args.item = item;
    args.line = 1;
    args.character = 1;
    registry.InitialiseWindow(window, args);
    note = std::make_unique<NoteWindow>(window, services);
    note->open = [this](const NoteRequest& r) { requests.push_back(r); };
    note->Start(false);
    return *note;
  }
  // Puts the caret `skip` bytes into the first `what` of the window's document.
  void CaretOn(std::string_view what, size_t skip = 0) {
    ParagraphBuffer& buffer = note->window().buffer;
    for (int k = 1; k < buffer.last(); ++k) {
      const std::string paragraph(buffer.Paragraph(k));
      const size_t at = paragraph.find(what);
      if (at == std::string::npos) continue;
      buffer.caret =
          uint16_t(buffer.VisibleOffset(k) + VisibleLength(paragraph, at + skip, INT_MAX));
      return;
    }
    FAIL() << what << " is not in the document";
  }

  RecordingView view;
  std::unique_ptr<NoteWindow> note;
  std::vector<NoteRequest> requests;
};

TEST_F(NoteWindowTest, RightAndLeftStepTopicsWithTheStack) {
  WriteEntry(ContentType::kTopic, 10, {"TEN", "the tenth topic"});
  WriteEntry(ContentType::kTopic, 11, {"ELEVEN"});
  NoteWindow& w = Open(ContentType::kTopic, 10);
  const WindowState& s = w.window().state;
  EXPECT_EQ(view.caption, "10 (TOPICS)");
  EXPECT_EQ(w.line_count(), 2);
  w.window().buffer.caret = 5;
  ASSERT_TRUE(w.HandleKey(Key::kRight, {}));
  EXPECT_EQ(s.NoteNmbr, 11);
  EXPECT_EQ(s.NoteStack, 1);
  EXPECT_EQ(view.caption, "11 (TOPICS)");
  w.NoteStep(false, {false, true, false});  // nothing with Ctrl held
  EXPECT_EQ(s.NoteNmbr, 11);
  ASSERT_TRUE(w.HandleKey(Key::kLeft, {}));
  EXPECT_EQ(s.NoteNmbr, 10);
  EXPECT_EQ(s.NoteStack, 0);
  EXPECT_EQ(view.caret, 5);
  // Nothing after topic 11 within 500 steps: the window stays.
  w.NoteStep(true);
  w.NoteStep(true);
  EXPECT_EQ(s.NoteNmbr, 11);
}

TEST_F(NoteWindowTest, EscWalksBackWhatALexiconPaneWasShown) {
  for (int n : {24, 25, 5368}) WriteEntry(ContentType::kGreek, n, {"entry " + std::to_string(n)});
  NoteWindow& w = Open(ContentType::kGreek, 25);
  const WindowState& s = w.window().state;
  // The three-pane layout's pane takes the next entry and keeps the way back.
  w.TakeEntry("", ContentType::kGreek, 0, 5368);
  EXPECT_EQ(s.NoteNmbr, 5368);
  EXPECT_EQ(s.NoteStack, 1);
  EXPECT_EQ(SharedKey(w.window(), Key::kEscape, {}), SharedKeyAction::kTopicBack);
  w.GoBack();
  EXPECT_EQ(s.NoteNmbr, 25);
  EXPECT_EQ(s.NoteStack, 0);
  EXPECT_EQ(SharedKey(w.window(), Key::kEscape, {}), SharedKeyAction::kClose);
  // Left in a lexicon is the previous entry.
  w.HandleKey(Key::kLeft, {});
  EXPECT_EQ(s.NoteNmbr, 24);
}

TEST_F(NoteWindowTest, AnEntryThatCannotBeOpenedShowsItsTitleOnly) {
  NoteWindow& w = Open(ContentType::kHebrew, 1234);
  EXPECT_EQ(view.caption, "01234 (HEBREW)");
  EXPECT_EQ(w.line_count(), 0);
  EXPECT_EQ(w.window().buffer.last(), 1);  // the header and the trailer
  EXPECT_EQ(view.rtf, w.window().buffer.document());
}

TEST_F(NoteWindowTest, ALongEntryIsCutAndSaysSo) {
  std::vector<std::string> lines;
  for (int n = 1; n <= 1600; ++n) lines.push_back("line " + std::to_string(n));
  std::string file;
  WriteEntry(ContentType::kTopic, 20, lines, &file);
  const std::string before = dir.Read(std::filesystem::relative(file, dir.path()).string());
  NoteWindow& w = Open(ContentType::kTopic, 20);
  EXPECT_TRUE(w.cut());
  EXPECT_LE(w.line_count(), kShownNoteLines);
  EXPECT_GT(w.line_count(), 1400);
  EXPECT_NE(view.rtf.find("longer than the window can show"), std::string::npos);
  EXPECT_EQ(view.rtf.find("line 1600"), std::string::npos);
  EXPECT_EQ(dir.Read(std::filesystem::relative(file, dir.path()).string()), before);

  WriteEntry(ContentType::kTopic, 21, {"short"});
  w.NoteStep(true);
  EXPECT_FALSE(w.cut());
}

TEST_F(NoteWindowTest, AReferenceChainBecomesOneCrossReferenceList) {
  const int v = Verse(kGenesis, 1, 1);
  WriteMap("tsk.map",
           {CanonOrder(v, store.versions.record().first_nt_verse, store.refs.NumberOfVerses())});
  WriteEntry(ContentType::kNote, v,
             {"In the beginning", "  #Ge 1:2; 1:3", "  #Ex 1:1-2", "  see also"});
  NoteWindow& w = Open(ContentType::kNote, v);
  EXPECT_EQ(view.caption, "Genesis 1:1 (TSK)");
  CaretOn("#Ge 1:2", 2);
  ASSERT_TRUE(w.FollowLink());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, NoteRequest::Kind::kVerseList);
  EXPECT_EQ(requests[0].item, v);
  const VerseList expected{int16_t(Verse(kGenesis, 1, 2)), int16_t(Verse(kGenesis, 1, 3)),
                           int16_t(Verse(kExodus, 1, 1)), int16_t(Verse(kExodus, 1, 2))};
  EXPECT_EQ(requests[0].verses, expected);
  EXPECT_EQ(store.lists.current_verse_list, expected);

  // A text without a link is left to the passage windows' double click.
  CaretOn("In the beginning", 3);
  EXPECT_FALSE(w.FollowLink());
}

}  // namespace
}  // namespace versara

// The message file at start-up: the fall-back to English and its warnings.
#include "store/messages/startup_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/messages/messages_test_fixture.h"

namespace versara {
namespace {

// Checks which message file ends up loaded, which language the configuration is left with, and
// which warning boxes appear when a file is damaged, missing or of another revision. The tests
// write their files into the fixture's directory, call Load, then read back the status, the
// configuration, message 1 and the boxes. Box texts are compared whole and in order, so a
// reworded, extra or reordered warning fails a test.
const std::string kCorrupted = "Message File Corrupted, using English Message File Instead.";
const std::string kUnable = "Unable to Load Message File";
const std::string kEnglishCorrupted = "English Message File Corrupted, Attempting to Continue";
const std::string kContinue = "Message File Corrupted, Attempting to Continue.";
const std::string kRevision = "Wrong Revision of Message File, Requires (Rev 00030)";

std::string Catalogue(const std::string& title, bool current_revision = true) {
  return SealedMessages({"$$001 text " + title,
                         current_revision ? "catalogue (Rev 00030)" : "catalogue (Rev 00029)"});
}

std::string Damaged(const std::string& title) {
  std::string file = Catalogue(title);
  // Flips one bit just past the "$$999" marker, skipping its five characters and the one after.
  // Message 1 is untouched, so tests can still read the title of a damaged file.
  file[file.find("$$999") + 6] ^= 1;
  return file;
}

class StartupMessagesTest : public MessagesTest {
 protected:
  int Load(const std::string& language) {
    config.hd_path = Home();
    // Set anew at each call, because a fall-back overwrites it with ENG.
    config.language = language;
    return LoadStartupMessages(messages, io, ui, config);
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& b : ui.boxes) texts.push_back(b.text);
    return texts;
  }
  Configuration config;
  MessageCatalog messages;
};

TEST_F(StartupMessagesTest, GoodFileOfTheLanguage) {
  dir.Write("MESSAGES.GER", Catalogue("Deutsch"));
  EXPECT_EQ(Load("GER"), message_status::kLoaded);
  EXPECT_EQ(config.language, "GER");
  EXPECT_EQ(messages.GetMessage(1), "Deutsch");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(StartupMessagesTest, DamagedFileFallsBackToEnglish) {
  dir.Write("MESSAGES.GER", Damaged("Deutsch"));
  dir.Write("MESSAGES.ENG", Catalogue("English"));
  EXPECT_EQ(Load("GER"), message_status::kLoaded);
  EXPECT_EQ(config.language, "ENG");
  EXPECT_EQ(messages.GetMessage(1), "English");  // the damaged file was let go
  EXPECT_EQ(Boxes(), std::vector<std::string>{kCorrupted});
  EXPECT_EQ(ui.boxes[0].style, 48);
}

TEST_F(StartupMessagesTest, DamagedEnglishAfterADamagedLanguage) {
  dir.Write("MESSAGES.GER", Damaged("Deutsch"));
  dir.Write("MESSAGES.ENG", Damaged("English"));
  EXPECT_EQ(Load("GER"), message_status::kCheckFailed);
  EXPECT_EQ(messages.GetMessage(1), "English");
  // Damage in both files still leaves a usable catalogue: the English text is readable although
  // the status reports the failed check.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kCorrupted, kUnable, kEnglishCorrupted}));
}

TEST_F(StartupMessagesTest, NoEnglishKeepsTheDamagedLanguage) {
  dir.Write("MESSAGES.GER", Damaged("Deutsch"));
  EXPECT_EQ(Load("GER"), message_status::kCheckFailed);
  // With no English file to replace it, the damaged German one stays loaded and the language is
  // not switched.
  EXPECT_EQ(config.language, "GER");
  EXPECT_EQ(messages.GetMessage(1), "Deutsch");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kCorrupted, kUnable}));
}

TEST_F(StartupMessagesTest, DamagedOrMissingEnglish) {
  dir.Write("MESSAGES.ENG", Damaged("English"));
  EXPECT_EQ(Load("ENG"), message_status::kCheckFailed);
  EXPECT_EQ(messages.GetMessage(1), "English");
  EXPECT_EQ(Boxes(), std::vector<std::string>{kContinue});

  // Boxes and catalogue are emptied so the next load is judged alone. The damaged MESSAGES.ENG is
  // still in the directory, yet a missing Spanish file is expected to fail rather than switch to
  // it.
  ui.boxes.clear();
  messages.Release();
  EXPECT_EQ(Load("SPA"), message_status::kCannotOpen);  // no file at all: start-up fails
  EXPECT_EQ(config.language, "SPA");
  EXPECT_EQ(Boxes(), std::vector<std::string>{kContinue});
}

TEST_F(StartupMessagesTest, RevisionOfMessageOne) {
  dir.Write("MESSAGES.ENG", SealedMessages({"$$001 text Old", "catalogue (Rev 00029)"}));
  // An old revision only warns; the load itself counts as good.
  EXPECT_EQ(Load("ENG"), message_status::kLoaded);
  EXPECT_EQ(Boxes(), std::vector<std::string>{kRevision});
}

TEST_F(StartupMessagesTest, HelpAndManualFallBackToEnglish) {
  dir.Write("Help.Ger", "");
  EXPECT_EQ(HelpFileName(io, Home(), "Ger"), Home() + "Help.Ger");
  // Help.Eng was never written either: the English name is the answer even when that file is
  // absent.
  EXPECT_EQ(HelpFileName(io, Home(), "Spa"), Home() + "Help.Eng");
  EXPECT_EQ(ManualFileName(io, Home(), "Ger"), Home() + "Man00.Eng");
  EXPECT_EQ(MessageFileName(Home(), "Eng"), Home() + "MESSAGES.Eng");
}

}  // namespace
}  // namespace versara

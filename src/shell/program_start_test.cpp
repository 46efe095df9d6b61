/*
 * These tests start the engine on a library folder supplied by the fixture, with no main window,
 * and then check what the start left behind: the configuration, the boxes shown and the fate of
 * Bible.Win. The cases that damage or remove a file do so before calling Start(), because Begin
 * and StartEngine read the folder during that call. InstallerRequested is tested after Begin
 * alone, since it needs the source folder but not the engine.
 */
#include "shell/program_start.h"

#include <gtest/gtest.h>

#include "shell/shell_test_fixture.h"

namespace versara::shell {
namespace {

using testing::ShellTest;

class ProgramStartTest : public ShellTest {
 protected:
  // The ProgramStart is gone when this returns, so its problem text is copied to the fixture for
  // the assertion messages.
  bool Start() {
    ProgramStart start(context->store, context->settings);
    start.Begin({});
    const bool started = start.StartEngine();
    problem = start.problem();
    return started;
  }
  std::string problem;
};

TEST_F(ProgramStartTest, StartsOnTheLibrary) {
  ASSERT_TRUE(Start()) << problem;
  const Store& store = context->store;
  EXPECT_EQ(store.config.hd_path, library.Home());
  EXPECT_EQ(store.config.language, "ENG");
  EXPECT_TRUE(store.messages.loaded());
  EXPECT_EQ(store.versions.selected_name(), 0);
  EXPECT_EQ(context->settings.modules.ShortName(ContentType::kVersion, 0), "KJV");
  // "ge - re": the whole version.
  EXPECT_EQ(store.refs.search_range().from, 1);
  EXPECT_EQ(store.refs.search_range().to, 31102);
  EXPECT_EQ(context->settings.default_range, store.refs.search_range().text);
  EXPECT_FALSE(context->settings.default_range.empty());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(library.Exists("Bible.Win"));
}

TEST_F(ProgramStartTest, AConfigurationWithoutVersionsIsSetAside) {
  // A header and a language line but no version. The same bytes are expected in Bible.Old, since
  // the file is renamed and not rewritten.
  const std::string broken = "; VsrVersion=703\r\n; LANGUAGE ENG \"MS Sans Serif\" \"Courier\"\r\n";
  library.dir.Write("Bible.Win", broken);
  EXPECT_FALSE(Start());
  ASSERT_EQ(ui.boxes.size(), 1u);
  // This fixed text is the branch of Fail taken for message 0; a numbered message would show
  // catalogue text instead.
  EXPECT_EQ(ui.boxes[0].text, kInitialisationFailed);
  EXPECT_FALSE(library.Exists("Bible.Win"));
  EXPECT_EQ(library.dir.Read("Bible.Old"), broken);
}

TEST_F(ProgramStartTest, AFirstVersionThatCannotOpenShowsMessage968) {
  library.dir.Write("Bible.Win", library.BibleWin("missing|GONE"));
  // The folder exists but is empty, so the start gets as far as opening the version and fails
  // there.
  std::filesystem::create_directory(library.dir.path() / "missing");
  EXPECT_FALSE(Start());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "Start-up");
  EXPECT_NE(ui.boxes[0].text.find("first Bible version could not be opened"), std::string::npos);
  EXPECT_FALSE(library.Exists("Bible.Win"));
  EXPECT_TRUE(library.Exists("Bible.Old"));
}

TEST_F(ProgramStartTest, NoMessageFileFailsTheStart) {
  std::filesystem::remove(library.dir.path() / "MESSAGES.ENG");
  EXPECT_FALSE(Start());
  // OPTINIT finds no language and discards Bible.Win; the engine start then fails.
  ASSERT_FALSE(ui.boxes.empty());
  // Earlier steps may show boxes of their own, so just the last one is compared.
  EXPECT_EQ(ui.boxes.back().text, kInitialisationFailed);
  EXPECT_FALSE(library.Exists("Bible.Win"));
}

TEST_F(ProgramStartTest, ADamagedCatalogueWarnsAndGoesOn) {
  std::string messages = testing::SourceFile("data/MESSAGES.ENG");
  // One letter is replaced by another, so the length of the file and the place of each message
  // stay the same.
  messages[messages.find("Versara Bible Study")] = 'W';  // the check number no longer fits
  library.dir.Write("MESSAGES.ENG", messages);
  ASSERT_TRUE(Start()) << problem;
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Message File Corrupted, Attempting to Continue.");
}

TEST_F(ProgramStartTest, TheInstallerIsAskedForBySetupExeInTheSourceFolder) {
  ProgramStart start(context->store, context->settings);
  start.Begin({library.dir.path().string()});
  EXPECT_FALSE(start.InstallerRequested());
  library.dir.Write("setup.exe", "MZ");
  // The file is looked for on each call, so the same object changes its answer without a second
  // Begin.
  EXPECT_TRUE(start.InstallerRequested());
}

}  // namespace
}  // namespace versara::shell

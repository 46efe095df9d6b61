// Install.Msg: language entries, their translation and the installation messages.
#include "store/messages/install_messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "store/core/fatal_error.h"
#include "store/messages/messages_test_fixture.h"

namespace versara {
namespace {

// An entry line followed by its 19 messages "<tag> 1" .. "<tag> 19".
void AddLanguage(std::vector<std::string>& lines, const std::string& entry,
                 const std::string& tag) {
  lines.push_back(entry);
  // The leading space keeps a message from being read as a language entry.
  for (int k = 1; k <= kInstallMessageCount; ++k)
    lines.push_back(" " + tag + " " + std::to_string(k));
}

// Each language takes 20 lines, so the entries stand at 0, 20, 40 and 60. The French literal is
// split after \x87 because a hex escape would otherwise take in the "a" of "ais" as another digit.
std::vector<std::string> SampleLines() {
  std::vector<std::string> lines;
  // Not offered, before any offered entry: the flag is still set, so it is translated.
  AddLanguage(lines,
              "Fre FRA Fran\x87"
              "ais Arial Courier TranslateDosToWindows  ",
              "fr\x82");
  // The quotes keep the three-word font name in one field. With no sixth field this entry clears
  // the flag, so its \x82 bytes stay as they are.
  AddLanguage(lines, "Eng ENG English \"MS Sans Serif\" Courier", "en\x82");
  // The font name has 36 characters; the cut at 32 falls right after its comma.
  AddLanguage(lines,
              "Ger DEU \"Deutsch \x84\" \"A very long interface font name, cut\" \"Courier New\" "
              "TranslateDosToWindows",
              "de\x84");
  // Without the word after one with it: this entry and its lines are not translated.
  AddLanguage(lines, "Spa ESP Espa\xa4ol Arial Courier", "es\xa4");
  return lines;
}

// Plays the part of the file check: French is the one language whose files are missing.
bool Offered(std::string_view code) {
  return code != "Fre";
}

TEST(InstallMessagesTest, EntriesAndTheTranslationFlag) {
  LanguageTable table = ParseInstallMsg(SampleLines(), Offered);
  ASSERT_EQ(table.offered.size(), 3u);
  const LanguageEntry& eng = table.offered[0];
  EXPECT_EQ(eng.code, "Eng");
  EXPECT_EQ(eng.second_code, "ENG");
  EXPECT_EQ(eng.display_name, "English");
  EXPECT_EQ(eng.interface_font, "MS Sans Serif");
  EXPECT_EQ(eng.fixed_font, "Courier");
  EXPECT_FALSE(eng.translate_dos_to_windows);
  EXPECT_EQ(eng.line, 20);

  const LanguageEntry& ger = table.offered[1];
  EXPECT_TRUE(ger.translate_dos_to_windows);
  EXPECT_EQ(ger.display_name, "Deutsch \xe4");  // the entry line itself is translated
  EXPECT_EQ(ger.interface_font, std::string("A very long interface font name, cut").substr(0, 32));
  EXPECT_EQ(ger.fixed_font, "Courier New");

  const LanguageEntry& spa = table.offered[2];
  EXPECT_FALSE(spa.translate_dos_to_windows);
  EXPECT_EQ(spa.display_name, "Espa\xa4ol");

  // Lines follow the flag of the last offered entry; it starts set.
  EXPECT_EQ(table.lines[0],
            "Fre FRA Fran\xe7"
            "ais Arial Courier TranslateDosToWindows");
  EXPECT_EQ(table.lines[1], " fr\xe9 1");
  EXPECT_EQ(table.lines[21], " en\x82 1");
  EXPECT_EQ(table.lines[41], " de\xe4 1");
  EXPECT_EQ(table.lines[61], " es\xa4 1");
}

TEST(InstallMessagesTest, SelectionAndInstallationMessages) {
  LanguageTable table = ParseInstallMsg(SampleLines(), Offered);
  // Case is ignored, and the result is an index into the offered list, not a line of the file.
  EXPECT_EQ(DefaultLanguage(table, "GER"), 1);
  EXPECT_EQ(DefaultLanguage(table, "***"), 0);
  // With no callback nothing counts as available, so the table has lines but no offered entries.
  EXPECT_EQ(DefaultLanguage(ParseInstallMsg(SampleLines(), nullptr), "Eng"), -1);

  auto de = InstallationMessages(table, "Ger");
  EXPECT_EQ(de[0], " de\xe4 1");
  EXPECT_EQ(de[18], " de\xe4 19");
  // A file that ends early gives empty messages.
  std::vector<std::string> short_file = {"Eng ENG English Arial Courier", " one", " two"};
  // Two lines follow the entry, so the copy ends after the second message and the other 17 keep
  // their initial empty string.
  auto en = InstallationMessages(ParseInstallMsg(short_file, Offered), "ENG");
  EXPECT_EQ(en[1], " two");
  EXPECT_EQ(en[2], "");
  EXPECT_EQ(InstallationMessages(table, "Xyz")[0], "");

  EXPECT_TRUE(NeedsLanguageDialog(table));
  // The short file offers English alone, which leaves nothing to choose.
  EXPECT_FALSE(NeedsLanguageDialog(ParseInstallMsg(short_file, Offered)));
  Configuration config;
  ApplyLanguageChoice(table.offered[1], config);
  EXPECT_EQ(config.language, "Ger");
  EXPECT_EQ(config.second_font, "Courier New");
  EXPECT_TRUE(config.translate_dos_to_windows);
}

// The two copies differ in their third field, so the lines read back tell which folder was used.
// They come back without their CR LF.
TEST_F(MessagesTest, InstallMsgIsFoundInTheSourceFolderFirst) {
  dir.Write("src/Install.Msg", "Eng ENG Source Arial Courier\r\n");
  dir.Write("Install.Msg", "Eng ENG Home Arial Courier\r\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadInstallMsg(io, Home() + "src\\", Home(), lines));
  EXPECT_EQ(lines, std::vector<std::string>{"Eng ENG Source Arial Courier"});
  ASSERT_TRUE(ReadInstallMsg(io, "", Home(), lines));
  EXPECT_EQ(lines, std::vector<std::string>{"Eng ENG Home Arial Courier"});
  // No file was written under this folder, so the search goes on to the home folder.
  ASSERT_TRUE(ReadInstallMsg(io, Home() + "empty\\", Home(), lines));
  EXPECT_EQ(lines[0], "Eng ENG Home Arial Courier");

  // The copy under src is still there, but neither of the folders searched now is src, so the read
  // must fail.
  std::filesystem::remove(dir.path() / "Install.Msg");
  EXPECT_FALSE(ReadInstallMsg(io, Home() + "empty\\", Home(), lines));
  try {
    ReadInstallMsgOrFatal(io, ui, "c:\\cd\\", Home());
    FAIL() << "no fatal error";
  } catch (const FatalErrorException& e) {
    EXPECT_EQ(std::string(e.what()), "Installation Error, Missing File \"SP=(c:\\cd\\), HD=(" +
                                         Home() + ") Install.Msg\"");
  }
}

TEST_F(MessagesTest, LanguagesAreOfferedWhenTheirFilesArePresent) {
  dir.Write("src/LangGer.101", "");
  // The upper-case name is found when "messages.Spa" is asked for, so the lookup must ignore case.
  dir.Write("MESSAGES.SPA", "");
  const std::string source = Home() + "src\\";
  EXPECT_TRUE(LanguageFilesPresent(io, source, Home(), "Ger"));
  EXPECT_TRUE(LanguageFilesPresent(io, source, Home(), "Spa"));
  EXPECT_FALSE(LanguageFilesPresent(io, source, Home(), "Fre"));
  // With no source folder the "Lang" file is not looked for, and German has no file in the home
  // folder.
  EXPECT_FALSE(LanguageFilesPresent(io, "", Home(), "Ger"));
  EXPECT_FALSE(LanguageFilesPresent(io, source, Home(), ""));
  // The division truncates: (75 * 4 + 70) / 125 is 370 / 125, giving 2, and 630 / 125 gives 5.
  EXPECT_EQ(DialogScaleFactor(75), 2);
  EXPECT_EQ(DialogScaleFactor(140), 5);
}

}  // namespace
}  // namespace versara

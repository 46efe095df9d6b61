// Loading, fetching and composing messages of a message file.
#include "store/messages/message_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/messages/messages_test_fixture.h"

namespace versara {
namespace {

const std::vector<std::string> kSample = {
    "free text before the first marker is not read",
    "$$001 text Sample catalogue",
    "  line two (Rev 00030)  ",
    "line three",
    "$$010 menu Versara",
    "&Passage %Passage",
    "",
    "after an empty line",
    "%%020 form Caption written with percent signs",
    "OK",
    "$$030 box  12300Title after a second field",
    "  body one  ",
    "   body two",
    "",
    "not in the body",
    "$$040 list Link words",
    "0 see",
    "1 Refs",
    "x compare",
    "",
    "2",
    "$$050 ",
    "$$060",
    "last line",
};

TEST(MessageCatalogTest, GoodFileLoadsAndReadsLineByLine) {
  MessageCatalog m;
  EXPECT_EQ(m.LoadMessagesFromBytes(SealedMessages(kSample)), message_status::kLoaded);
  EXPECT_TRUE(m.problem().empty());
  EXPECT_TRUE(m.warnings().empty());
  EXPECT_EQ(m.numbers(), (std::vector<uint16_t>{1, 10, 20, 30, 40, 50, 60}));

  EXPECT_EQ(m.GetMessage(1), "Sample catalogue");
  EXPECT_FALSE(m.end_of_message());
  EXPECT_EQ(m.NextMessageLine(), "  line two (Rev 00030)  ");  // spaces kept
  EXPECT_EQ(m.NextMessageLine(), "line three");
  EXPECT_EQ(m.NextMessageLine(), "");
  EXPECT_TRUE(m.end_of_message());
  EXPECT_EQ(m.NextMessageLine(), "");  // stays at the end

  // A percent sign reads as a dollar sign, in text and in markers; empty lines stay inside
  // the message.
  EXPECT_EQ(m.MessageLines(10),
            (std::vector<std::string>{"&Passage $Passage", "", "after an empty line"}));
  EXPECT_EQ(m.GetMessage(20), "Caption written with percent signs");
  // "00" as the fourth and fifth characters after the tag: a second field goes too.
  EXPECT_EQ(m.GetMessage(30), "Title after a second field");
  // Marker lines without room for a tag or text give an empty first line; the last
  // message runs to the end marker.
  EXPECT_EQ(m.GetMessage(50), "");
  EXPECT_FALSE(m.end_of_message());
  EXPECT_EQ(m.NextMessageLine(), "");
  EXPECT_TRUE(m.end_of_message());
  EXPECT_EQ(m.MessageLines(60), std::vector<std::string>{"last line"});

  // Missing numbers, numbers below 1 and numbers past the last message.
  for (int n : {0, -1, 2, 15, 61, 999, 32767}) {
    EXPECT_EQ(m.GetMessage(n), "") << n;
    EXPECT_TRUE(m.end_of_message()) << n;
    EXPECT_EQ(m.NextMessageLine(), "") << n;
  }
}

TEST(MessageCatalogTest, LinesAreCutAtEightyCharacters) {
  std::string long_text(100, 'x');
  MessageCatalog m;
  ASSERT_EQ(m.LoadMessagesFromBytes(SealedMessages({"$$005 text " + long_text, long_text})),
            message_status::kLoaded);
  // 80 characters are read before the tag is removed.
  EXPECT_EQ(m.GetMessage(5), std::string(75, 'x'));
  EXPECT_EQ(m.NextMessageLine(), std::string(80, 'x'));
  EXPECT_EQ(m.NextMessageLine(), "");
  EXPECT_EQ(m.warnings().size(), 2u);
}

TEST(MessageCatalogTest, LineEndsOfEveryKind) {
  // LF only, and a lone CR, end lines like CR LF; the check number does not count CRs.
  std::string crlf = SealedMessages({"$$001 text A", "b", "$$002 text C"});
  std::string lf = crlf;
  std::erase(lf, '\r');
  MessageCatalog a, b;
  EXPECT_EQ(a.LoadMessagesFromBytes(lf), message_status::kLoaded);
  EXPECT_EQ(a.MessageLines(1), std::vector<std::string>{"b"});
  std::string cr = "$$001 text A\rb\r$$999 0000\r";
  EXPECT_EQ(b.LoadMessagesFromBytes(MessageCatalog::Seal(cr)), message_status::kLoaded);
  EXPECT_EQ(b.GetMessage(1), "A");
  EXPECT_EQ(b.NextMessageLine(), "b");
}

TEST(MessageCatalogTest, DamagedFilesAreUsedWithStatusThree) {
  const std::string good = SealedMessages(kSample);
  struct Case {
    const char* what;
    std::string bytes;
    int messages;  // indexed
    const char* problem;
  };
  std::string changed = good;
  changed[good.find("body one")] = 'B';
  std::string wrong_number = good;
  wrong_number.replace(good.find("$$999") + 6, 4, "1000");
  const std::vector<Case> cases = {
      {"changed byte", changed, 7, "does not match"},
      {"wrong number", wrong_number, 7, "does not match"},
      {"letters for a number", good.substr(0, good.find("$$999")) + "$$999 12ab\r\n", 7,
       "no check number"},
      {"cut inside the number", good.substr(0, good.find("$$999") + 8), 7, "no check number"},
      {"cut before the end marker", good.substr(0, good.size() / 2), 0, "no end marker"},
      {"empty", "", 0, "no end marker"},
  };
  for (const Case& c : cases) {
    MessageCatalog m;
    EXPECT_EQ(m.LoadMessagesFromBytes(c.bytes), message_status::kCheckFailed) << c.what;
    EXPECT_EQ(m.message_count(), c.messages) << c.what;
    EXPECT_NE(m.problem().find(c.problem), std::string::npos) << c.what << ": " << m.problem();
    EXPECT_TRUE(m.loaded()) << c.what;
  }
  // A damaged file is still read.
  MessageCatalog m;
  m.LoadMessagesFromBytes(changed);
  EXPECT_EQ(m.GetMessage(1), "Sample catalogue");
}

TEST(MessageCatalogTest, CheckNumberSeesEveryChangedByte) {
  const std::string text = "$$001 text Title\r\nA line with some words.\r\n";
  const int sealed = MessageCatalog::CheckNumber(text);
  EXPECT_GE(sealed, kMinCheckNumber);
  EXPECT_LE(sealed, kMaxCheckNumber);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') continue;
    for (int delta : {1, -1, 37, 128}) {
      std::string altered = text;
      altered[i] = char(uint8_t(altered[i]) + delta);
      if (altered[i] == '\r') continue;
      EXPECT_NE(MessageCatalog::CheckNumber(altered), sealed) << i << " " << delta;
    }
  }
  // Two neighbours swapped, and carriage returns added or dropped.
  std::string swapped = text;
  std::swap(swapped[20], swapped[21]);
  EXPECT_NE(MessageCatalog::CheckNumber(swapped), sealed);
  std::string lf = text;
  std::erase(lf, '\r');
  EXPECT_EQ(MessageCatalog::CheckNumber(lf), sealed);
}

TEST(MessageCatalogTest, SealWritesTheNumberWhereverTheMarkerStands) {
  const std::string body = "$$001 text T\r\nx\r\n";
  const std::string number = std::to_string(MessageCatalog::CheckNumber(body));
  struct Case {
    std::string input, output;
  };
  const std::vector<Case> cases = {
      {body, body + "$$999 " + number + "\r\n"},
      {"$$001 text T\r\nx", body + "$$999 " + number + "\r\n"},
      {body + "$$999 1234\r\ntrailing words", body + "$$999 " + number + "\r\ntrailing words"},
      {body + "$$999\r\n", body + "$$999 " + number + "\r\n"},
      {body + "$$999", body + "$$999 " + number},
      {body + "$$999 12 end\r\n", body + "$$999 " + number + " end\r\n"},
  };
  for (const Case& c : cases) {
    std::string sealed = MessageCatalog::Seal(c.input);
    EXPECT_EQ(sealed, c.output);
    MessageCatalog m;
    EXPECT_EQ(m.LoadMessagesFromBytes(sealed), message_status::kLoaded);
    EXPECT_EQ(MessageCatalog::Seal(sealed), sealed);  // sealing twice changes nothing
  }
}

TEST(MessageCatalogTest, OutOfOrderAndSurplusMarkersAreWarnedAbout) {
  MessageCatalog m;
  ASSERT_EQ(m.LoadMessagesFromBytes(
                SealedMessages({"$$020 text Twenty", "$$010 text Ten", "$$030 text Thirty",
                                "$$030 text Again", "$$abc not a marker", "a $$ in a line"})),
            message_status::kLoaded);
  // A message after a higher number cannot be found; a repeated number finds the first.
  EXPECT_EQ(m.GetMessage(10), "");
  EXPECT_EQ(m.GetMessage(20), "Twenty");
  EXPECT_EQ(m.GetMessage(30), "Thirty");
  EXPECT_EQ(m.warnings().size(), 4u);

  std::vector<std::string> lines;
  for (int n = 1; n <= 300; ++n)
    lines.push_back("$$" +
                    std::string(n < 10    ? "00"
                                : n < 100 ? "0"
                                          : "") +
                    std::to_string(n % 1000) + " text M" + std::to_string(n));
  MessageCatalog many;
  ASSERT_EQ(many.LoadMessagesFromBytes(SealedMessages(lines)), message_status::kLoaded);
  EXPECT_EQ(many.message_count(), kMaxIndexedMessages);
  EXPECT_EQ(many.GetMessage(255), "M255");
  EXPECT_EQ(many.GetMessage(256), "");
  // The 256th message is not indexed, so message 255 runs into its lines.
  EXPECT_EQ(many.NextMessageLine(), "");
  ASSERT_EQ(many.warnings().size(), 1u);
  EXPECT_NE(many.warnings()[0].find("45 messages"), std::string::npos);
}

TEST(MessageCatalogTest, OversizedFileIsRefusedWithoutIndexing) {
  std::string big = SealedMessages({"$$001 text Big", std::string(70000, 'x')});
  MessageCatalog m;
  EXPECT_EQ(m.LoadMessagesFromBytes(big), message_status::kCheckFailed);
  EXPECT_EQ(m.message_count(), 0);
  EXPECT_FALSE(m.loaded());
  EXPECT_NE(m.problem().find("larger than 65535"), std::string::npos);
  // The largest size that still loads.
  std::string body = "$$001 text Fits\r\n";
  body += std::string(kMaxMessageFileSize - body.size() - 14, 'y') + "\r\n";
  std::string fits = MessageCatalog::Seal(body);
  ASSERT_EQ(fits.size(), kMaxMessageFileSize);
  EXPECT_EQ(m.LoadMessagesFromBytes(fits), message_status::kLoaded);
  EXPECT_EQ(m.GetMessage(1), "Fits");
}

TEST(MessageCatalogTest, LookupInMessageMatchesTheSecondField) {
  MessageCatalog m;
  ASSERT_EQ(m.LoadMessagesFromBytes(SealedMessages(kSample)), message_status::kLoaded);
  EXPECT_EQ(m.LookupInMessage("see", 40), 0);
  EXPECT_EQ(m.LookupInMessage("REFS", 40), 1);     // both sides in lower case
  EXPECT_EQ(m.LookupInMessage("compare", 40), 0);  // a first field that is no number
  EXPECT_EQ(m.LookupInMessage("link", 40), -1);    // the first line is not searched
  EXPECT_EQ(m.LookupInMessage("missing", 40), -1);
  EXPECT_EQ(m.LookupInMessage("see", 41), -1);  // no such message
  // An empty word matches nothing, not the empty line or the line without a second field.
  EXPECT_EQ(m.LookupInMessage("", 40), -1);
}

TEST(MessageCatalogTest, NumberedMessageJoinsBodyAndExtra) {
  MessageCatalog m;
  ASSERT_EQ(m.LoadMessagesFromBytes(SealedMessages(kSample)), message_status::kLoaded);
  NumberedMessage w = m.ComposeNumberedMessage(30, "  Ge 1:1 ");
  EXPECT_EQ(w.title, "Title after a second field");
  EXPECT_EQ(w.body, "body one body two <Ge 1:1>");
  EXPECT_EQ(w.style, 48);

  NumberedMessage info = m.ComposeNumberedMessage(-30, " ");
  EXPECT_EQ(info.body, "body one body two");  // a single space is no extra text
  EXPECT_EQ(info.style, 64);

  EXPECT_EQ(m.ComposeNumberedMessage(1, "").body, "line two (Rev 00030) line three");
  // A missing message gives empty texts; the extra text still shows.
  NumberedMessage missing = m.ComposeNumberedMessage(2, "x");
  EXPECT_EQ(missing.title, "");
  EXPECT_EQ(missing.body, " <x>");
}

TEST_F(MessagesTest, LoadsAFileOnceAndReportsAMissingOne) {
  dir.Write("MESSAGES.ENG", SealedMessages({"$$001 text First"}));
  dir.Write("other.msg", SealedMessages({"$$001 text Second"}));
  MessageCatalog m;
  EXPECT_EQ(m.LoadMessages(io, Home() + "nothing.msg"), message_status::kCannotOpen);
  EXPECT_FALSE(m.loaded());
  EXPECT_EQ(m.GetMessage(1), "");
  EXPECT_EQ(m.LoadMessages(io, Home() + "messages.eng"), message_status::kLoaded);
  EXPECT_EQ(m.LoadMessages(io, Home() + "other.msg"), message_status::kLoaded);  // not reread
  EXPECT_EQ(m.GetMessage(1), "First");
  m.Release();
  EXPECT_EQ(m.LoadMessages(io, Home() + "other.msg"), message_status::kLoaded);
  EXPECT_EQ(m.GetMessage(1), "Second");
  EXPECT_EQ(io.OpenFileCount(), 0);
  EXPECT_TRUE(ui.boxes.empty());

  // A huge file is recognised without being read whole; a folder cannot be opened.
  dir.Write("huge.msg", std::string(200000, 'z'));
  MessageCatalog huge;
  EXPECT_EQ(huge.LoadMessages(io, Home() + "huge.msg"), message_status::kCheckFailed);
  EXPECT_EQ(huge.LoadMessages(io, Home()), message_status::kCannotOpen);
  EXPECT_EQ(io.OpenFileCount(), 0);
}

}  // namespace
}  // namespace versara

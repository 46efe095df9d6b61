/*
 * Checks the layout limits, the presets and the routing of output names. The model tests call
 * several setters on one object, so each expected value rests on the calls before it. The output
 * tests run through tables of independent cases and print the input when one fails.
 */
#include "windows/model/print_options.h"

#include <gtest/gtest.h>

namespace versara {
namespace {

TEST(PrintOptionsModel, KeepsPageAndTopMarginApart) {
  PrintOptionsModel m;
  m.SetTopMargin(16);
  EXPECT_EQ(m.layout().top_margin, 16);
  m.SetPageSize(20);  // at least top margin + 16
  EXPECT_EQ(m.layout().page_size, 32);
  // Clearing the margin first lets the page shrink to its fixed minimum of 16; with the margin
  // still at 16 it would stop at 32.
  m.SetTopMargin(0);
  m.SetPageSize(10);
  EXPECT_EQ(m.layout().page_size, 16);
  m.SetTopMargin(5);  // at most page size - 16
  EXPECT_EQ(m.layout().top_margin, 0);
  m.SetPageSize(999);
  m.SetLineSize(10);
  m.SetLeftMargin(500);
  EXPECT_EQ(m.layout().page_size, 255);
  EXPECT_EQ(m.layout().line_size, 40);
  EXPECT_EQ(m.layout().left_margin, 128);
  // The expected name is exactly the first 16 characters.
  m.SetPort("a-very-long-port-name-indeed");
  EXPECT_EQ(m.layout().port, "a-very-long-port");
}

TEST(PrintOptionsModel, PresetsSetAndRecogniseTheirValues) {
  PrintOptionsModel m;
  EXPECT_EQ(m.preset(), PaperPreset::kEnglish);  // the defaults
  m.ChoosePreset(PaperPreset::kMetric);
  EXPECT_EQ(m.layout().page_size, 70);
  EXPECT_EQ(m.preset(), PaperPreset::kMetric);
  // A single value off the preset is enough to lose it; choosing English below brings the margin
  // back from 7 to 6.
  m.SetLeftMargin(7);
  EXPECT_EQ(m.preset(), PaperPreset::kNone);
  m.ChoosePreset(PaperPreset::kEnglish);
  // The preset's own port is empty, so finding "PRN" here shows that ChoosePreset leaves the port
  // alone.
  EXPECT_EQ(m.layout(), (PrinterLayout{59, 65, 6, 6, "PRN"}));
}

TEST(PrintOutput, RtfNames) {
  struct Case {
    const char* name;
    const char* rtf;
  } cases[] = {
      {"report.txt", "report.RTF"},
      {"report", "report.RTF"},
      {"a.b.c", "a.RTF"},
      {"/tmp/my.dir/out", "/tmp/my.dir/out.RTF"},  // the folder's dot is not the extension
      {"/tmp/my.dir/out.txt", "/tmp/my.dir/out.RTF"},
  };
  for (const Case& c : cases) EXPECT_EQ(RtfOutputName(c.name), c.rtf) << c.name;
}

TEST(PrintOutput, QueueNames) {
  for (const char* good : {"office", "HP_LaserJet-4.2", "lab@host"})
    EXPECT_TRUE(ValidQueueName(good)) << good;
  // Covers the empty name, the leading "-", and characters outside the permitted set, including a
  // blank inside a name and a line feed at its end.
  for (const char* bad : {"", "-d", "two words", "a;rm -rf", "a/b", "$(x)", "q\n"})
    EXPECT_FALSE(ValidQueueName(bad)) << bad;
  // One character above the limit of 127.
  EXPECT_FALSE(ValidQueueName(std::string(128, 'q')));
}

TEST(PrintOutput, Destinations) {
  const std::vector<std::string> ports = {"PRN", "LPT1", "COM1"};
  // "-evil" is listed as a queue so that its row gets past the name comparison and depends on
  // ValidQueueName alone.
  const std::vector<std::string> queues = {"office", "-evil"};
  struct Case {
    const char* output;
    bool plain;
    PrintTarget target;
    const char* name;
    const char* queue;
  } cases[] = {
      {"  ", true, PrintTarget::kNothing, "", ""},
      {" prn ", true, PrintTarget::kPrinter, "prn", ""},
      {"PRN", false, PrintTarget::kPrinter, "PRN", ""},
      {"lpt1", true, PrintTarget::kPort, "lpt1", ""},  // no queue of that name: the default
      {"office", true, PrintTarget::kPort, "office", "office"},
      {"-evil", true, PrintTarget::kFile, "-evil", ""},  // a queue name the spool is not given
      {"office", false, PrintTarget::kFile, "office.RTF", ""},
      {"report.txt", true, PrintTarget::kFile, "report.txt", ""},
      {"report.txt", false, PrintTarget::kFile, "report.RTF", ""},
  };
  for (const Case& c : cases) {
    const PrintDestination d = ResolveOutput(c.output, c.plain, ports, queues);
    // The name is checked as well as the target, because it keeps the case typed by the user but
    // loses the surrounding blanks.
    EXPECT_EQ(d.target, c.target) << c.output;
    EXPECT_EQ(d.name, c.name) << c.output;
    EXPECT_EQ(d.queue, c.queue) << c.output;
  }
  EXPECT_EQ(SpoolArguments("office", "Title"),
            (std::vector<std::string>{"-s", "-d", "office", "-t", "Title"}));
  // An empty queue or title drops the option together with its value.
  EXPECT_EQ(SpoolArguments("", ""), std::vector<std::string>{"-s"});
}

}  // namespace
}  // namespace versara

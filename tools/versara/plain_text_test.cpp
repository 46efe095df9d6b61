#include "plain_text.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/scripted_ui.h"

namespace versara::tool {
namespace {

// Lines as lexicon and note entries store them: Greek and Hebrew runs inside Latin text.
TEST(PlainTextTest, ScriptRunsLeaveComposedAndInReadingOrder) {
  testing::ScriptedUi ui;
  Replacements replacements(ui);
  InstallPlainTextRows(replacements);
  CharTables tables;
  ResetToIdentity(tables);
  ApplyDefaultCase(tables);

  const struct {
    const char* line;
    const char* plain;
    const char* marked;
  } cases[] = {
      {" \\~lo/gov\\~ logos", "~\u03bb\u03cc\u03b3\u03bf\u03c2~ logos",
       " \\~\u03bb\u03cc\u03b3\u03bf\u03c2\\~ logos"},
      // The Hebrew run turns round in its place; the Latin text around it stays.
      {" from \\^Myhla\\^, gods 430", "from ^\u05d0\u05dc\u05d4\u05d9\u05dd^, gods 430",
       " from \\^\u05d0\u05dc\u05d4\u05d9\u05dd\\^, gods 430"},
      {" \\^hrwt\\^ and \\^Myhla\\^",
       "^\u05ea\u05d5\u05e8\u05d4^ and ^\u05d0\u05dc\u05d4\u05d9\u05dd^",
       " \\^\u05ea\u05d5\u05e8\u05d4\\^ and \\^\u05d0\u05dc\u05d4\u05d9\u05dd\\^"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainLineToUtf8(c.line, replacements, 0, tables), c.plain) << c.line;
    EXPECT_EQ(MarkedLineToUtf8(c.line, 0, tables), c.marked) << c.line;
  }
}

}  // namespace
}  // namespace versara::tool

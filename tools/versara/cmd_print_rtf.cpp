// versara print-rtf: prints an RTF document (as versara rtf writes it) with a page header on
// every page, into a PDF file or on a printer. The printing needs Qt, which this tool does
// not link: it runs versara-rtfprint from its own folder with the arguments passed through.
#include "command_registry.h"
#include "companion_program.h"

namespace versara::tool {

namespace {

int RunPrintRtf(ToolContext&, std::vector<std::string>& args) {
  return RunCompanion("versara-rtfprint", "print-rtf", args);
}

const CommandRegistration kPrintRtf{
    "print-rtf", RunPrintRtf,
    "print-rtf [--pdf OUT.pdf | --printer NAME] [--title TEXT] [--page-size N] [--line-size N] "
    "[--top-margin N] [--left-margin N] [--font NAME] [--font-size N] [--line-spacing N] "
    "[--script-type N] [--right-to-left] FILE.rtf"};

}  // namespace

}  // namespace versara::tool

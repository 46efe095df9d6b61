#include "import/import_commands.h"

namespace versara::import {

const std::vector<ImportCommand>& ImportCommands() {
  static const std::vector<ImportCommand> commands = {
      {"bible", RunImportBible, "--source FILE_OR_MODULE --out DIR [--name NAME] [--strongs]"},
      // lexicon, topics and commentary rows go here.
  };
  return commands;
}

}  // namespace versara::import

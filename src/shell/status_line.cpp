/*
 * Builds the status line in two steps: the selected module numbers become short names in a
 * StatusLineParts, and those parts are then joined into one string. Formatting needs no module
 * lists, so it can be tested with literal parts.
 */
#include "shell/status_line.h"

#include "store/core/text.h"
#include "windows/model/module_lists.h"

namespace versara::shell {

namespace {

std::string Abbreviation(const std::string& name) {
  return text::Cut(name, kShortNameCapacity);
}

// Cuts first and lowers afterwards: "STRONGGR" gives "Stronggr". The size check also keeps
// substr(1) away from an empty name, where it would throw.
std::string Capitalised(const std::string& name) {
  std::string cut = Abbreviation(name);
  if (cut.size() > 1) cut = cut.substr(0, 1) + text::Lower(cut.substr(1));
  return cut;
}

}  // namespace

std::string StatusLineText(const StatusLineParts& parts) {
  std::string line = "(" + Abbreviation(parts.version);
  line += parts.synchronised ? "* / " : " / ";
  line += Capitalised(parts.notes) + " | " + Capitalised(parts.topics) + " | " +
          Capitalised(parts.greek) + " | " + Capitalised(parts.hebrew) + ")";
  line = "<" + parts.range + ">    " + line;
  line += "    [" + parts.desktop_title + "]";
  return text::Trim(line);
}

StatusLineParts StatusLinePartsOf(const ModuleLists& modules, const ModulePresent& present,
                                  const std::string& range, bool synchronised,
                                  const std::string& desktop_title) {
  // The version is named without asking whether it is present. For the other kinds an empty
  // present function means no check, and the name is used as it is.
  auto selected = [&](ContentType kind) {
    const int n = modules.of(kind).selected;
    if (kind != ContentType::kVersion && present && !present(TypeNumber(kind), n))
      return std::string();
    return modules.ShortName(kind, n);
  };
  StatusLineParts parts;
  parts.range = range;
  parts.version = selected(ContentType::kVersion);
  parts.synchronised = synchronised;
  parts.notes = selected(ContentType::kNote);
  parts.topics = selected(ContentType::kTopic);
  parts.greek = selected(ContentType::kGreek);
  parts.hebrew = selected(ContentType::kHebrew);
  parts.desktop_title = desktop_title;
  return parts;
}

}  // namespace versara::shell

/*
 * Keeps the dialog's message and help numbers in one table and lists the modules it can offer. The
 * content types with a row in the table are the ones the dialog accepts.
 */
#include "windows/model/note_transfer_form.h"

#include "store/config/configuration.h"

namespace versara {

namespace {

struct FormRow {
  int content_type;
  TransferForm exporting;
  TransferForm importing;
};
// Greek and Hebrew carry equal numbers, so either definition type sets up the same dialog.
constexpr FormRow kForms[] = {
    {resource_kind::kGreek, {80, 10}, {40, 6}},
    {resource_kind::kHebrew, {80, 10}, {40, 6}},
    {resource_kind::kTopics, {70, 9}, {30, 5}},
    {resource_kind::kNotes, {60, 8}, {20, 4}},
};

bool Definitions(int content_type) {
  return content_type == resource_kind::kGreek || content_type == resource_kind::kHebrew;
}

}  // namespace

bool TransferContentType(int content_type) {
  for (const FormRow& row : kForms)
    if (row.content_type == content_type) return true;
  return false;
}

TransferForm TransferFormOf(int content_type, TransferDirection direction) {
  for (const FormRow& row : kForms)
    if (row.content_type == content_type)
      return direction == TransferDirection::kExport ? row.exporting : row.importing;
  // A type without a row gets message 0 and help 0.
  return {};
}

std::vector<TransferModule> TransferModules(const ModuleLists& modules, int content_type) {
  std::vector<TransferModule> listed;
  auto add = [&](int kind) {
    const ModuleList& list = modules.of(ContentType(kind));
    for (int sub = 0; sub < list.count(); ++sub)
      listed.push_back({list.names[size_t(sub)], kind, sub});
  };
  // Either definition type lists both lexicons. With two Greek modules and one Hebrew, position 2
  // is Hebrew sub-index 0.
  if (Definitions(content_type)) {
    add(resource_kind::kGreek);
    add(resource_kind::kHebrew);
  } else if (TransferContentType(content_type)) {
    add(content_type);
  }
  return listed;
}

int DefaultTransferModule(const ModuleLists& modules, int content_type) {
  const int kind = Definitions(content_type) ? resource_kind::kGreek : content_type;
  const std::vector<TransferModule> listed = TransferModules(modules, content_type);
  const int selected = modules.of(ContentType(kind)).selected;
  // Kind and sub-index are compared together because sub-indexes start at 0 again for the Hebrew
  // modules.
  for (size_t p = 0; p < listed.size(); ++p)
    if (listed[p].kind == kind && listed[p].sub == selected) return int(p);
  // A default that is not listed falls back to the first line; -1 means the list is empty.
  return listed.empty() ? -1 : 0;
}

void MakeDefaultModule(ModuleLists& modules, const TransferModule& module) {
  modules.of(ContentType(module.kind)).selected = module.sub;
}

}  // namespace versara

// Compress Images and Expand Images: every bitmap of the source folder into its chunked
// compressed form (".VSR") and back, one file at a time, stopping at the first failure.
#include <filesystem>
#include <optional>

#include "builder/builder_run.h"
#include "builder/codec/image_files.h"

namespace versara {

namespace {

using Conversion = builder::ImageConversion (*)(const std::filesystem::path&,
                                                const std::filesystem::path&);
using Renaming = std::string (*)(std::string_view);

struct ImageCommand {
  const char* name;     // "Compress Images"
  const char* pattern;  // the inputs, "*.BMP"
  const char* showing;  // status line of a file, "Crushing "
  Renaming output_name;
  Conversion convert;
};

constexpr ImageCommand kCompress{"Compress Images", "*.BMP", "Crushing ",
                                 builder::CompressedImageName, builder::CompressImageFile};
constexpr ImageCommand kExpand{"Expand Images", "*.VSR", "Expanding ", builder::ExpandedImageName,
                               builder::ExpandImageFile};

constexpr unsigned kFilesOnly = attr::kAnyFile & ~attr::kDirectory;

// Runs one image command over the run's source folder.
bool ConvertImages(BuilderRun& run, const ImageCommand& command) {
  IoLib& io = run.store.io;
  // These commands use the source folder only.
  run.destination_folder.clear();
  run.LogLine(std::string(command.name) + " Starting");
  const std::string& folder = run.source_folder;
  bool ok = true;
  for (std::string name = io.ListFiles(folder + command.pattern, kFilesOnly, true); !name.empty();
       name = io.ListFiles("", 0, false)) {
    const std::string input = folder + name;
    // The output takes the place of the extension. (A name cut at its first dot instead
    // could give two bitmaps one output, and the first one would be lost with its bitmap.)
    const std::string output = folder + command.output_name(name);
    run.ShowStatus(command.showing + input);
    std::optional<std::filesystem::path> input_host = run.store.host.ToHost(input);
    std::optional<std::filesystem::path> output_host = run.store.host.ToHost(output);
    if (!input_host || !output_host ||
        command.convert(*input_host, *output_host) != builder::ImageConversion::kDone) {
      run.LogLine("Conversion failed for " + input);
      ok = false;
      break;
    }
  }
  // Whatever is left of the listing is not needed.
  while (!io.ListFiles("", 0, false).empty()) continue;
  if (ok) run.LogLine(std::string(command.name) + " Finished");
  return ok;
}

}  // namespace

bool BuilderRun::CompressImages() {
  return ConvertImages(*this, kCompress);
}

bool BuilderRun::ExpandImages() {
  return ConvertImages(*this, kExpand);
}

}  // namespace versara

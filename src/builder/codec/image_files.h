// Compressed images: a bitmap file and its chunked compressed form (extension "VSR"), and
// the Compress Images and Expand Images commands over one folder. The file layout is in
// doc/formats/vsr-image.md.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace versara::builder {

inline constexpr size_t kImagePieceSize = 30720;   // bitmap bytes compressed into one chunk
inline constexpr size_t kImageChunkSpace = 32760;  // most bytes one chunk holds or expands to

enum class ImageConversion {
  kDone = 0,
  kCannotRead,   // the input could not be opened or read
  kCannotWrite,  // the output could not be created or written
  kDoesNotFit,   // a piece did not compress into one chunk
  kDamaged,      // the compressed file is cut short or its stream is damaged
};

// The output of both conversions is written beside its name and renamed over it when
// complete (AtomicFileWriter): until then a file of that name stays as it was, and an
// interrupted conversion never leaves a cut one. Conversions in one folder hold its lock
// file ".images.lock" (FileLock), which also clears what killed ones left.
//
// Compresses a bitmap into `compressed`. On success the output takes the input's date and
// the bitmap is deleted; on failure the bitmap and any older compressed file stay.
ImageConversion CompressImageFile(const std::filesystem::path& bitmap,
                                  const std::filesystem::path& compressed);
// Expands a compressed image into `bitmap`. On success the output takes the input's date
// and the compressed file is deleted; on failure (a cut or damaged stream) the compressed
// file and any bitmap already there stay. An empty compressed file gives an empty bitmap,
// but is taken as cut (kDamaged) when a bitmap with content is already there.
ImageConversion ExpandImageFile(const std::filesystem::path& compressed,
                                const std::filesystem::path& bitmap);

// The output names: the name up to and including the dot of its extension, then "VSR"
// or "BMP" ("map1.bmp" -> "map1.VSR", "map1.VSR" -> "map1.BMP").
std::string CompressedImageName(std::string_view bitmap_name);
std::string ExpandedImageName(std::string_view compressed_name);

// Where the folder commands report: the run log and the status line of the tool that runs
// them, and how a file's path is shown there.
class ImageToolReport {
 public:
  virtual ~ImageToolReport() = default;
  virtual void LogLine(std::string_view text) = 0;
  virtual void ShowStatus(std::string_view text) = 0;
  virtual std::string DisplayPath(const std::filesystem::path& path) { return path.string(); }
};

// Compress Images: every "*.BMP" file of the folder (any letter case), in name order, into
// its ".VSR" file. Stops at the first failed conversion; false then.
bool CompressImages(const std::filesystem::path& folder, ImageToolReport& report);
// Expand Images: every "*.VSR" file of the folder into its ".BMP" file, likewise.
bool ExpandImages(const std::filesystem::path& folder, ImageToolReport& report);

}  // namespace versara::builder

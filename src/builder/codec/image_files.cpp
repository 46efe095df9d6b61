#include "builder/codec/image_files.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

#include "builder/codec/chunk_codec.h"
#include "platform/atomic_file_writer.h"
#include "platform/file_lock.h"
#include "platform/host_files.h"
#include "store/core/bytes.h"

namespace versara::builder {

namespace fs = std::filesystem;

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const fs::path& path, const char* mode) {
  return File(std::fopen(path.c_str(), mode));
}

bool ReadExactly(std::FILE* f, uint8_t* data, size_t count) {
  return std::fread(data, 1, count, f) == count;
}

bool WriteAll(AtomicFileWriter& out, const uint8_t* data, size_t count) {
  return out.Write(std::string_view(reinterpret_cast<const char*>(data), count));
}

// The output is complete: it replaces the file of its name in one rename, takes the input's
// date, and the input goes. False (input kept, old output untouched) when it cannot be put
// in place.
bool HandOver(const fs::path& input, AtomicFileWriter& out) {
  std::error_code ec;
  const auto time = fs::last_write_time(input, ec);
  if (!out.Commit().ok()) return false;
  if (!ec) fs::last_write_time(out.target(), time, ec);
  fs::remove(input, ec);
  return true;
}

// The conversions of one folder run one at a time across processes: they hold the lock
// of the folder's images (".images.lock", one file for the folder), under which the
// temporary files that killed conversions left beside an output are cleared.
class ImageFolderLock {
 public:
  explicit ImageFolderLock(const fs::path& output) : lock_(output.parent_path() / "images") {
    if (lock_.held()) AtomicFileWriter::RemoveLeftovers(output);
  }
  bool held() const { return lock_.held(); }

 private:
  FileLock lock_;
};

std::string Renamed(std::string_view name, std::string_view extension) {
  size_t dot = name.rfind('.');
  std::string base(dot == std::string_view::npos ? name : name.substr(0, dot));
  return base + "." + std::string(extension);
}

std::vector<fs::path> Matching(const fs::path& folder, std::string_view pattern) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code type_ec;
    if (name.empty() || name[0] == '.' || !it->is_regular_file(type_ec)) continue;
    if (HostFiles::WildcardMatch(pattern, name)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::string CompressedImageName(std::string_view bitmap_name) {
  return Renamed(bitmap_name, "VSR");
}

std::string ExpandedImageName(std::string_view compressed_name) {
  return Renamed(compressed_name, "BMP");
}

ImageConversion CompressImageFile(const fs::path& bitmap, const fs::path& compressed) {
  std::error_code ec;
  File in = Open(bitmap, "rb");
  if (!in) return ImageConversion::kCannotRead;
  uintmax_t size = fs::file_size(bitmap, ec);
  if (ec) return ImageConversion::kCannotRead;
  // Written beside its name and renamed over it when complete: a conversion that fails or
  // is killed leaves any older compressed file as it was, and never a cut one.
  ImageFolderLock lock(compressed);
  AtomicFileWriter out(compressed);
  if (!lock.held() || !out.status().ok()) return ImageConversion::kCannotWrite;

  auto state = std::make_unique<CompressorState>();
  std::vector<uint8_t> piece(kImagePieceSize);
  std::vector<uint8_t> chunk(2 + kImageChunkSpace);
  ImageConversion result = ImageConversion::kDone;
  for (uintmax_t left = size; left > 0;) {
    size_t n = size_t(std::min<uintmax_t>(left, kImagePieceSize));
    left -= n;
    if (!ReadExactly(in.get(), piece.data(), n)) {
      result = ImageConversion::kCannotRead;
      break;
    }
    uint16_t consumed = uint16_t(n);
    uint16_t produced = uint16_t(kImageChunkSpace);
    bool finished =
        CompressChunk(piece.data(), consumed, chunk.data() + 2, produced, *state, left == 0);
    if (consumed != n || (left == 0 && !finished)) {
      result = ImageConversion::kDoesNotFit;
      break;
    }
    bytes::Put16(chunk.data(), produced);
    if (!WriteAll(out, chunk.data(), 2 + size_t(produced))) {
      result = ImageConversion::kCannotWrite;
      break;
    }
  }
  if (result != ImageConversion::kDone) return result;
  in.reset();
  return HandOver(bitmap, out) ? ImageConversion::kDone : ImageConversion::kCannotWrite;
}

ImageConversion ExpandImageFile(const fs::path& compressed, const fs::path& bitmap) {
  std::error_code ec;
  File in = Open(compressed, "rb");
  if (!in) return ImageConversion::kCannotRead;
  uintmax_t size = fs::file_size(compressed, ec);
  if (ec) return ImageConversion::kCannotRead;
  // An empty compressed file stands for an empty bitmap, but next to a bitmap with content
  // it is what a compression cut short left: that bitmap is the image.
  if (size == 0 && fs::file_size(bitmap, ec) > 0 && !ec) return ImageConversion::kDamaged;
  // The bitmap is written beside its name and renamed over it only once the whole stream
  // has expanded without damage: a bitmap already there stays until then.
  ImageFolderLock lock(bitmap);
  AtomicFileWriter out(bitmap);
  if (!lock.held() || !out.status().ok()) return ImageConversion::kCannotWrite;

  auto state = std::make_unique<ExpanderState>();
  std::vector<uint8_t> chunk(65535);
  std::vector<uint8_t> buffer(kImageChunkSpace);
  ImageConversion result = ImageConversion::kDone;
  uintmax_t position = 0;
  while (position < size && !state->ended()) {
    uint8_t header[2];
    if (size - position < 2) {
      result = ImageConversion::kDamaged;
      break;
    }
    if (!ReadExactly(in.get(), header, 2)) {
      result = ImageConversion::kCannotRead;
      break;
    }
    size_t length = bytes::Get16(header);
    position += 2;
    if (length > size - position) {
      result = ImageConversion::kDamaged;
      break;
    }
    if (!ReadExactly(in.get(), chunk.data(), length)) {
      result = ImageConversion::kCannotRead;
      break;
    }
    position += length;
    bool last = position == size;
    // A chunk may expand to more than one buffer: expand until it is used up.
    for (size_t offset = 0;;) {
      uint16_t consumed = uint16_t(length - offset);
      uint16_t produced = uint16_t(buffer.size());
      bool finished =
          ExpandChunk(chunk.data() + offset, consumed, buffer.data(), produced, *state, last);
      if (!WriteAll(out, buffer.data(), produced)) {
        result = ImageConversion::kCannotWrite;
        break;
      }
      offset += consumed;
      if (finished || (offset == length && produced < buffer.size())) break;
      if (consumed == 0 && produced == 0) break;
    }
    if (result != ImageConversion::kDone) break;
  }
  if (result == ImageConversion::kDone && size > 0 && (!state->ended() || state->damaged()))
    result = ImageConversion::kDamaged;
  if (result != ImageConversion::kDone) return result;
  in.reset();
  return HandOver(compressed, out) ? ImageConversion::kDone : ImageConversion::kCannotWrite;
}

bool CompressImages(const fs::path& folder, ImageToolReport& report) {
  report.LogLine("Compress Images Starting");
  for (const fs::path& input : Matching(folder, "*.BMP")) {
    fs::path output = folder / CompressedImageName(input.filename().string());
    report.ShowStatus("Crushing " + report.DisplayPath(input));
    if (CompressImageFile(input, output) != ImageConversion::kDone) {
      report.LogLine("Conversion failed for " + report.DisplayPath(input));
      return false;
    }
  }
  report.LogLine("Compress Images Finished");
  return true;
}

bool ExpandImages(const fs::path& folder, ImageToolReport& report) {
  report.LogLine("Expand Images Starting");
  for (const fs::path& input : Matching(folder, "*.VSR")) {
    fs::path output = folder / ExpandedImageName(input.filename().string());
    report.ShowStatus("Expanding " + report.DisplayPath(input));
    if (ExpandImageFile(input, output) != ImageConversion::kDone) {
      report.LogLine("Conversion failed for " + report.DisplayPath(input));
      return false;
    }
  }
  report.LogLine("Expand Images Finished");
  return true;
}

}  // namespace versara::builder

// Reads an archive entry by entry, volume after volume (NextVolume), expanding compressed
// data and checking every file's check value. The reader never trusts the archive: a header
// cut by the end of a volume, a read past the last volume, a chunk longer than the codec's
// buffer or one that expands past its file, and names that could not be stored are failures
// that say what failed; nothing it reads is written anywhere but into the caller's sink.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "builder/codec/chunk_codec.h"
#include "install/archive_format.h"
#include "store/io/iolib.h"
#include "store/messages/message_catalog.h"

namespace versara::install {

inline constexpr int kFatalVolumeOpen = 70;

struct ArchiveEntry {
  EntryHeader header;
  std::optional<StoredKind> kind;  // nullopt for the codes that restore nothing
  std::string name;                // stored name (named files) or letter + five digits
  bool name_safe = true;           // the name may be joined to the module's folder
};

enum class DataResult { kOk, kCheckDiffers, kFailed };

class ArchiveReader {
 public:
  ArchiveReader(IoLib& io, MessageCatalog& messages);
  ~ArchiveReader();

  // A volume is not where it should be: given that path, returns where the user put it (the
  // volume itself, or the folder that holds it), or an empty text to stop. By default
  // message 976 is shown with the name and the volume is looked for once more.
  std::function<std::string(std::string_view expected)> missing_volume;
  // A volume has been opened.
  std::function<void(std::string_view volume, int number)> volume_opened;

  // Opens the first volume (a ".101" or ".801" file). False when it is not there and the
  // user gave up.
  bool Open(std::string_view first_volume);
  // Reads the next entry header and name. False at the end of the archive (complete() is
  // then true) or on failure (failure says what).
  bool NextEntry(ArchiveEntry& entry);
  // Reads the data of the entry just read and its check value, handing the uncompressed
  // bytes to sink (which may refuse them: a failed write). The computed check value is in
  // computed_check afterwards, the stored one in stored_check.
  DataResult ReadData(const ArchiveEntry& entry,
                      const std::function<bool(const uint8_t*, size_t)>& sink);
  // The last volume has been read to its end.
  bool complete() const { return left_ == 0 && counter_ > kLastVolumeSeen; }
  void Close();

  const std::string& volume() const { return volume_path_; }
  // The user was asked for a missing volume and gave up.
  bool gave_up() const { return gave_up_; }
  uint16_t computed_check = 0;
  uint16_t stored_check = 0;
  std::string failure;

 private:
  bool NextVolume();
  bool Read(uint8_t* data, size_t count);  // across volumes
  bool Fail(std::string what);

  IoLib& io_;
  MessageCatalog& messages_;
  IoFile* file_ = nullptr;
  std::string volume_path_;
  std::string first_folder_;
  int counter_ = kCounterStart;
  int64_t left_ = 0;
  bool gave_up_ = false;
  std::unique_ptr<builder::ExpanderState> codec_;
  std::vector<uint8_t> input_;
  std::vector<uint8_t> output_;
};

}  // namespace versara::install

// Writes one archive: the entries of a module's files into volumes base.101, base.102, ...
// of a destination folder, the last renamed to base.8nn. Headers never span two volumes;
// file data and chunks are split exactly at the volume capacity; a chunk's length, a stored
// name and a check value always stay in the volume they begin in.
//
// Errors: a source that cannot be opened (IoFatal 30) or a volume that cannot be created
// (IoFatal 31) are fatal, as for every store file; a destination without room asks through
// `ask_for_space` and, when the user gives up, sends the rest to "NUL".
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

inline constexpr int kFatalSourceOpen = 30;
inline constexpr int kFatalVolumeCreate = 31;

class ArchiveWriter {
 public:
  ArchiveWriter(IoLib& io, MessageCatalog& messages);
  ~ArchiveWriter();

  // A volume has been created (its name as written, before the last one is renamed).
  std::function<void(std::string_view volume)> volume_begun;
  // A file is about to be archived (its name).
  std::function<void(std::string_view name)> file_begun;
  // The destination has less room than one volume: true to look again, false to give up.
  // By default the message box 511/513 with OK and Cancel asks the user.
  std::function<bool()> ask_for_space;
  // Free bytes at the destination; by default the host's figure (-1, unknown, passes).
  std::function<int64_t(std::string_view folder)> free_space;

  // destination: a DOS folder with its trailing backslash; base: the archive name (at most 8
  // characters, lower case). Deletes the earlier volumes of the base there and shows
  // message 978.
  void Start(std::string destination, std::string base, bool compress);
  // Archives one file. stored_name: for named files, the lower-case name stored after the
  // header. False when the file's size changed while it was read (its entry is then
  // incomplete, and the archive unusable) or the set reached its last possible volume.
  bool AddFile(std::string_view path, int number, StoredKind kind, int sub, bool from_cd,
               std::string_view stored_name = {});
  // Closes the current volume and renames it to its last-volume name (unless nothing was
  // written, or the rest went to "NUL").
  void Finish();

  // The user gave up in the free-space prompt.
  bool cancelled() const { return cancelled_; }
  // The volumes written, under their final names once Finish ran.
  const std::vector<std::string>& volumes() const { return volumes_; }
  std::string error;

 private:
  void NewVolume();
  void CloseVolume();
  void Put(const uint8_t* data, size_t count);  // into the current volume, unsplit
  void PutSplit(const uint8_t* data, size_t count);
  bool CopyData(IoFile* source, uint32_t size, const std::string& name, uint16_t& crc);

  IoLib& io_;
  MessageCatalog& messages_;
  std::string destination_;
  std::string base_;
  bool compress_ = true;
  bool cancelled_ = false;
  int counter_ = kCounterStart;
  uint32_t count_ = kVolumeCapacity;
  std::string volume_name_;
  IoFile* volume_ = nullptr;
  std::vector<std::string> volumes_;
  std::unique_ptr<builder::CompressorState> codec_;
  std::vector<uint8_t> piece_;
  std::vector<uint8_t> output_;
};

}  // namespace versara::install

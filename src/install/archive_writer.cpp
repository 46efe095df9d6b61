/*
 * Turns a run of files into a set of volumes of limited size. Start clears the state and the old
 * volumes, AddFile is then called once per file, and Finish closes the set and gives the last
 * volume its final name. Everything written goes through Put, which keeps count_ at the fill of
 * the current volume; AddFile and PutSplit compare it with the capacity and call NewVolume. Once
 * the set is cancelled there is no open volume, and Put counts bytes without writing them.
 */
#include "install/archive_writer.h"

#include <algorithm>

#include "install/archive_messages.h"
#include "install/crc16.h"
#include "store/core/bytes.h"
#include "store/messages/message_box.h"

namespace versara::install {

ArchiveWriter::ArchiveWriter(IoLib& io, MessageCatalog& messages)
    : io_(io),
      messages_(messages),
      codec_(std::make_unique<builder::CompressorState>()),
      piece_(kBufferBytes),
      output_(kBufferBytes) {
  ask_for_space = [this] {
    const std::string text = messages_.GetMessage(archive_message::kNoRoom);
    const std::string title = messages_.GetMessage(archive_message::kBackupTitle);
    return io_.ui().ShowMessageBox(text, box::kOkCancel, title) != box::kAnswerCancel;
  };
  free_space = [this](std::string_view folder) { return io_.host().FreeSpace(folder); };
}

// Closes a volume left open when Finish did not run; that volume keeps its ordinary number.
ArchiveWriter::~ArchiveWriter() {
  CloseVolume();
}

void ArchiveWriter::Start(std::string destination, std::string base, bool compress) {
  destination_ = std::move(destination);
  base_ = std::move(base);
  compress_ = compress;
  cancelled_ = false;
  counter_ = kCounterStart;
  count_ = kVolumeCapacity;  // the first header opens volume 101
  volume_name_.clear();
  volumes_.clear();
  error.clear();
  io_.ui().SetBusyCursor(true);
  // Only the volumes of the base go: other files that share its name stay.
  for (const std::string& name : io_.host().List(destination_ + base_ + ".*", attr::kAnyFile)) {
    // The min keeps substr from throwing on a name shorter than the base. For base "greek",
    // "greek.101" has 5 + 4 characters and a numeric suffix and is deleted, while "greek.txt" and
    // "greek.1012" stay.
    const std::string suffix = name.substr(std::min(name.size(), base_.size() + 1));
    if (name.size() == base_.size() + 4 &&
        std::all_of(suffix.begin(), suffix.end(), [](char c) { return c >= '0' && c <= '9'; }))
      io_.DeleteFile(destination_ + name);
  }
  ShowNumberedMessage(messages_, io_.ui(), archive_message::kTakesTime, "");
}

void ArchiveWriter::CloseVolume() {
  if (volume_) io_.VBClose(volume_);
  volume_ = nullptr;
}

void ArchiveWriter::NewVolume() {
  CloseVolume();
  count_ = 0;
  while (!cancelled_) {
    // A negative figure means the room is unknown and lets the volume be created. Otherwise the
    // question is repeated, with the room measured afresh, until one full volume fits or the user
    // gives up.
    const int64_t free = free_space ? free_space(destination_) : -1;
    if (free < 0 || free >= int64_t(kVolumeCapacity)) break;
    if (!ask_for_space()) cancelled_ = true;
  }
  ++counter_;
  if (cancelled_ || counter_ > kCounterMax) {
    if (!cancelled_) error = "the archive needs more volumes than a set can have";
    cancelled_ = true;
    // This name tells Finish that there is no volume to rename.
    volume_name_ = "NUL";
    return;
  }
  volume_name_ = destination_ + base_ + "." + VolumeSuffix(counter_, false);
  io_.IoFatal(kFatalVolumeCreate, io_.VBOpen(volume_name_, io_kind::kBinaryCreate, volume_));
  volumes_.push_back(volume_name_);
  if (volume_begun) volume_begun(volume_name_);
}

void ArchiveWriter::Put(const uint8_t* data, size_t count) {
  if (volume_ && count > 0)
    io_.IoFatal(kFatalVolumeCreate, io_.VBPutBlock(volume_, data, uint32_t(count)));
  count_ += uint32_t(count);
}

// Splits at most once, so what is left after the first part must fit into one volume. With 100
// bytes free, a block of 300 puts 100 here and 200 into the next volume.
void ArchiveWriter::PutSplit(const uint8_t* data, size_t count) {
  if (count_ + count > kVolumeCapacity) {
    // Lengths, names and check values are put unsplit and may carry count_ past the capacity; the
    // test keeps the unsigned subtraction from wrapping round.
    const size_t fits = count_ < kVolumeCapacity ? kVolumeCapacity - count_ : 0;
    Put(data, fits);
    NewVolume();
    data += fits;
    count -= fits;
  }
  Put(data, count);
}

// An entry is the header, the name for named files, the data and a two-byte check value. The size
// is taken once and stored ahead of the data, so CopyData must deliver exactly that many bytes.
bool ArchiveWriter::AddFile(std::string_view path, int number, StoredKind kind, int sub,
                            bool from_cd, std::string_view stored_name) {
  const int64_t size = io_.FileSizeOf(path);
  IoFile* source = nullptr;
  io_.IoFatal(kFatalSourceOpen, size >= 0 && io_.VBOpen(path, io_kind::kBinaryRead, source));

  // The header is never split: when it would reach the capacity it opens the next volume.
  if (count_ + kHeaderBytes >= kVolumeCapacity) NewVolume();
  EntryHeader header;
  // A negative number marks a stored name and gives its length: "text.dat" is written as -8.
  header.number =
      kind == StoredKind::kNamedFiles ? int16_t(-int(stored_name.size())) : int16_t(number);
  header.descriptor = Descriptor(sub, kind, compress_, from_cd);
  header.date = uint32_t(io_.FileDate(path).value_or(0));
  header.size = uint32_t(size);
  uint8_t head[kHeaderBytes];
  EncodeHeader(header, head);
  Put(head, kHeaderBytes);
  const std::string name =
      kind == StoredKind::kNamedFiles ? std::string(stored_name) : NumberedFileName(kind, number);
  if (kind == StoredKind::kNamedFiles)
    Put(reinterpret_cast<const uint8_t*>(stored_name.data()), stored_name.size());
  if (file_begun) file_begun(name);

  uint16_t crc = kCrc16Start;
  const bool complete = CopyData(source, header.size, name, crc);
  io_.VBClose(source);
  uint8_t check[2];
  bytes::Put16(check, crc);
  Put(check, 2);
  io_.ui().ProcessEvents();
  if (!complete && error.empty())
    error = "the file changed while it was read: " + std::string(path);
  return complete && counter_ <= kCounterMax;
}

bool ArchiveWriter::CopyData(IoFile* source, uint32_t size, const std::string& name,
                             uint16_t& crc) {
  // Each file starts with a fresh compressor, so nothing carries over from the file before.
  builder::ResetCompressor(*codec_);
  uint32_t left = size;
  while (left > 0) {
    int got = int(std::min<uint32_t>(left, kPieceBytes));
    const int wanted = got;
    if (!io_.VBGetBlock(source, piece_.data(), got) || got != wanted) return false;
    left -= uint32_t(got);
    // The check value covers the bytes as read, before compression, so it is the same for raw and
    // compressed archives.
    crc = Crc16Update(crc, {piece_.data(), size_t(got)});
    if (!compress_) {
      PutSplit(piece_.data(), size_t(got));
      continue;
    }
    uint16_t in = uint16_t(got);
    // On entry this is the room for the chunk; afterwards it is the length produced, which is
    // written ahead of the chunk.
    uint16_t out = uint16_t(kChunkLimit);
    builder::CompressChunk(piece_.data(), in, output_.data(), out, *codec_, left == 0);
    if (out >= kChunkLimit || in < got)
      ShowNumberedMessage(messages_, io_.ui(), archive_message::kChunkFull, name);
    uint8_t length[2];
    bytes::Put16(length, out);
    Put(length, 2);
    PutSplit(output_.data(), out);
  }
  return true;
}

void ArchiveWriter::Finish() {
  CloseVolume();
  io_.ui().SetBusyCursor(false);
  if (volume_name_.empty() || volume_name_ == "NUL") return;
  const std::string last = LastVolumeName(volume_name_);
  // The list follows the rename only when it succeeds, so volumes() keeps the old name after a
  // failed one.
  if (io_.RenameFile(volume_name_, last, true) && !volumes_.empty()) volumes_.back() = last;
}

}  // namespace versara::install

/*
 * Reads a set of volumes as one run of bytes and splits it into entries. Open starts the set; then
 * NextEntry and ReadData take turns, and ReadData has to reach the check value, or the next
 * NextEntry would take data for a header. Both get their bytes from Read, which calls NextVolume
 * when left_, the unread bytes of the open volume, is 0. counter_ tells which volume is open and
 * whether it is the last. The first error stays in failure until Open clears it.
 */
#include "install/archive_reader.h"

#include <algorithm>

#include "install/archive_messages.h"
#include "install/crc16.h"
#include "store/core/bytes.h"
#include "store/core/text.h"
#include "store/messages/message_box.h"

namespace versara::install {

namespace {

// The folder part of a DOS path, with its trailing backslash.
std::string FolderOf(std::string_view path) {
  // The colon counts too, so "c:kjv.101" has the folder "c:".
  const size_t slash = path.find_last_of("\\:");
  return slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
}

std::string FileNameOf(std::string_view path) {
  const size_t slash = path.find_last_of("\\:");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// The default missing_volume shows a message and returns an empty string, which NextVolume takes
// as giving up. It holds this object's address; an owner that can ask for a folder may set another
// callback.
ArchiveReader::ArchiveReader(IoLib& io, MessageCatalog& messages)
    : io_(io),
      messages_(messages),
      codec_(std::make_unique<builder::ExpanderState>()),
      input_(kBufferBytes),
      output_(kBufferBytes) {
  missing_volume = [this](std::string_view expected) {
    ShowNumberedMessage(messages_, io_.ui(), archive_message::kInsertVolume, FileNameOf(expected));
    return std::string();
  };
}

ArchiveReader::~ArchiveReader() {
  Close();
}

void ArchiveReader::Close() {
  if (file_) io_.VBClose(file_);
  file_ = nullptr;
}

// Keeps the first message, which is closest to the cause: after a missing volume, Read's own "ends
// in the middle" is dropped. The result is false so that callers can return it directly.
bool ArchiveReader::Fail(std::string what) {
  if (failure.empty()) failure = std::move(what);
  return false;
}

// The digits of the given name do not matter: for "ver.801" the counter goes to 1101, and
// NextVolume looks for "ver.101" and then "ver.801".
bool ArchiveReader::Open(std::string_view first_volume) {
  Close();
  volume_path_ = std::string(first_volume);
  first_folder_ = FolderOf(first_volume);
  counter_ = kCounterStart;
  left_ = 0;
  gave_up_ = false;
  failure.clear();
  return NextVolume();
}

bool ArchiveReader::NextVolume() {
  Close();
  // Nothing follows the last volume. No failure is set here, so Read can report the early end in
  // its own words.
  if (counter_ > kLastVolumeSeen) {
    left_ = 0;
    return false;
  }
  ++counter_;
  std::string stem = volume_path_.substr(0, volume_path_.size() - 3);
  for (;;) {
    const std::string candidate = stem + VolumeSuffix(counter_, false);
    const std::string alternative = stem + VolumeSuffix(counter_, true);
    if (io_.FileExists(candidate)) {
      volume_path_ = candidate;
      break;
    }
    if (io_.FileExists(alternative)) {
      volume_path_ = alternative;
      // Marks the set as finished: 1103 becomes 1903, above kLastVolumeSeen, while the last two
      // digits stay the same.
      counter_ += kLastVolumeMark;
      break;
    }
    // A volume that the user found elsewhere leaves the others where they were.
    if (FolderOf(candidate) != first_folder_) {
      stem = first_folder_ + FileNameOf(stem);
      if (io_.FileExists(stem + VolumeSuffix(counter_, false)) ||
          io_.FileExists(stem + VolumeSuffix(counter_, true)))
        continue;
      // Not in the first folder either, so the search goes back to the folder used last and the
      // question names that one.
      stem = candidate.substr(0, candidate.size() - 3);
    }
    std::string answer = missing_volume ? missing_volume(candidate) : std::string();
    if (answer.empty()) {
      // Steps back so that a further call looks for this same volume and does not skip it.
      --counter_;
      gave_up_ = true;
      return Fail("volume " + FileNameOf(candidate) + " is missing");
    }
    if (io_.host().IsDirectory(answer))
      answer = text::WithBackslash(answer) + FileNameOf(candidate);
    const std::string folder = FolderOf(answer);
    // An existing file with a different name is refused and the question asked again; upper and
    // lower case are equal here.
    if (io_.FileExists(answer) &&
        text::Lower(FileNameOf(answer)) != text::Lower(FileNameOf(candidate)) &&
        text::Lower(FileNameOf(answer)) != text::Lower(FileNameOf(alternative))) {
      continue;  // another file than the volume asked for
    }
    const std::string name = FileNameOf(candidate);
    // Only the folder of the answer is used. For "d:\kjv.803" when "kjv.103" was asked for, the
    // stem becomes "d:\kjv." and the next round finds the last volume there.
    volume_path_ = folder + name;  // later volumes are looked for in the folder given
    stem = volume_path_.substr(0, volume_path_.size() - 3);
  }
  left_ = io_.FileSizeOf(volume_path_);
  io_.ui().SetBusyCursor(true);
  io_.IoFatal(kFatalVolumeOpen,
              left_ >= 0 && io_.VBOpen(volume_path_, io_kind::kBinaryRead, file_));
  if (volume_opened) volume_opened(volume_path_, counter_);
  return true;
}

bool ArchiveReader::Read(uint8_t* data, size_t count) {
  while (count > 0) {
    if (left_ == 0 && !NextVolume())
      return Fail("the archive ends in the middle of a file (after " + FileNameOf(volume_path_) +
                  ")");
    // A request may cross volumes: with 1000 bytes left, 4096 are read as 1000 here and 3096 from
    // the next volume.
    const int wanted = int(std::min<int64_t>(int64_t(count), left_));
    int got = wanted;
    if (!io_.VBGetBlock(file_, data, got) || got != wanted)
      return Fail("volume " + FileNameOf(volume_path_) + " cannot be read");
    left_ -= got;
    data += got;
    count -= size_t(got);
  }
  return true;
}

// Returns false both at the end of the set and on an error; failure is empty only at the proper
// end.
bool ArchiveReader::NextEntry(ArchiveEntry& entry) {
  if (left_ == 0) {
    if (counter_ > kLastVolumeSeen) return false;  // the end of the set
    if (!NextVolume()) return Fail(failure.empty() ? "volume missing" : failure);
  }
  // Headers never span two volumes. Without this test Read would fill up the header with bytes of
  // the next volume.
  if (left_ < int64_t(kHeaderBytes))
    return Fail("volume " + FileNameOf(volume_path_) + " ends inside an entry header");
  uint8_t head[kHeaderBytes];
  if (!Read(head, kHeaderBytes)) return false;
  entry = ArchiveEntry{};
  entry.header = DecodeHeader(head);
  // An unknown code is no failure here: the entry is returned without a kind, and the caller has
  // to decide.
  entry.kind = KindOfCode(entry.header.kind_code());
  if (entry.kind == StoredKind::kNamedFiles) {
    const size_t length = size_t(-int(entry.header.number));
    // Has to come before the string is made, since a number above 0 turns into a huge length.
    if (entry.header.number >= 0) return Fail("an entry without its stored name");
    std::string name(length, '\0');
    if (!Read(reinterpret_cast<uint8_t*>(name.data()), length)) return false;
    entry.name = name;
    // An unsafe name is only marked, so the caller must look at name_safe before using the name in
    // a path.
    entry.name_safe = SafeName(name, kStoredNameLimit) && text::Lower(name) == name;
  } else if (entry.kind) {
    if (entry.header.number < 0) return Fail("an entry with a negative file number");
    entry.name = NumberedFileName(*entry.kind, entry.header.number);
  } else {
    entry.name = "kind " + std::to_string(entry.header.kind_code());
  }
  return true;
}

// The sink gets the uncompressed bytes piece by piece, before the check value has been read. What
// it wrote may count as good only once the result is kOk.
DataResult ArchiveReader::ReadData(const ArchiveEntry& entry,
                                   const std::function<bool(const uint8_t*, size_t)>& sink) {
  builder::ResetExpander(*codec_);
  uint16_t crc = kCrc16Start;
  uint32_t left = entry.header.size;
  auto deliver = [&](const uint8_t* data, size_t count) {
    crc = Crc16Update(crc, {data, count});
    left -= uint32_t(count);
    return sink(data, count);
  };
  while (left > 0) {
    // Each chunk holds one piece of 4096 bytes, so for 8192 bytes the first chunk is not the last
    // and the second is.
    const bool last = left <= kPieceBytes;
    if (!entry.header.compressed()) {
      const size_t piece = std::min<size_t>(left, kPieceBytes);
      if (!Read(input_.data(), piece)) return DataResult::kFailed;
      // After Fail has noted the message, the comma operator drops its false and returns kFailed.
      if (!deliver(input_.data(), piece))
        return Fail("cannot write " + entry.name), DataResult::kFailed;
      continue;
    }
    uint8_t length_bytes[2];
    if (!Read(length_bytes, 2)) return DataResult::kFailed;
    const uint16_t length = bytes::Get16(length_bytes);
    // Two bytes can say up to 65535, more than input_ holds, so the length is tested before the
    // read.
    if (length > kChunkLimit) return Fail(entry.name + ": a damaged chunk"), DataResult::kFailed;
    if (!Read(input_.data(), length)) return DataResult::kFailed;
    uint16_t in = length;
    uint16_t out = uint16_t(kChunkLimit);
    builder::ExpandChunk(input_.data(), in, output_.data(), out, *codec_, last);
    // Bytes that did not fit the buffer wait in the state; they belong to this chunk.
    for (;;) {
      // Tested before deliver, which subtracts the count from left: more bytes than the header
      // promised would wrap it around and reach the sink.
      if (out > left || codec_->damaged())
        return Fail(entry.name + ": a damaged chunk"), DataResult::kFailed;
      if (!deliver(output_.data(), out))
        return Fail("cannot write " + entry.name), DataResult::kFailed;
      // A full buffer of 30720 may mean that more is waiting, so the expander is called again with
      // no input until it returns less.
      if (out < kChunkLimit) break;
      in = 0;
      out = uint16_t(kChunkLimit);
      builder::ExpandChunk(input_.data(), in, output_.data(), out, *codec_, last);
    }
    // The expander met its end although bytes of the file are still due.
    if (left > 0 && codec_->ended())
      return Fail(entry.name + ": a damaged chunk"), DataResult::kFailed;
  }
  // An entry of size 0 comes straight here, and its check value is compared with kCrc16Start.
  uint8_t check[2];
  if (!Read(check, 2)) return DataResult::kFailed;
  computed_check = crc;
  stored_check = bytes::Get16(check);
  io_.ui().ProcessEvents();
  return computed_check == stored_check ? DataResult::kOk : DataResult::kCheckDiffers;
}

}  // namespace versara::install

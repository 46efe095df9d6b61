/*
 * Computes check values for the files of a medium, writes them beside a sorted path list, and
 * later recomputes them to find differences. Writer and verifier both go through FileCheckValue,
 * which runs one CRC over name and content and folds it at the end, so they cannot drift apart.
 * The two check files are matched by position alone: entry i of one belongs to line i of the
 * other. WriteMediumChecks computes every value before it opens an output, so an unreadable file
 * leaves earlier check files untouched. Verify loads all values first and then reads the list line
 * by line, reporting through its callbacks as it goes.
 */
#include "install/medium_checks.h"

#include <algorithm>
#include <memory>

#include "install/crc16.h"
#include "store/config/bible_ctl.h"
#include "store/core/text.h"

namespace versara::install {

namespace {

// The block size does not affect the result, because the CRC is carried from block to block. A
// file of 20000 bytes is read as 8193, 8193 and 3614.
constexpr int kReadBlock = 8193;
constexpr size_t kStatusLimit = 80;

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = text::AsciiLower(c);
  return out;
}

std::string NameOf(std::string_view path) {
  const size_t slash = path.find_last_of('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Every file below folder (DOS, with a trailing backslash), as paths from prefix on.
bool ListBelow(IoLib& io, const std::string& folder, const std::string& relative,
               std::vector<std::string>& paths) {
  // There is no filter here for names beginning with "."; they stay out because List does not
  // return them.
  for (const std::string& name : io.host().List(folder + "*", attr::kAnyFile)) {
    const std::string dos = folder + name;
    if (io.host().IsDirectory(dos)) {
      if (!ListBelow(io, dos + "\\", relative + name + "\\", paths)) return false;
    } else {
      paths.push_back(relative + name);
    }
  }
  return true;
}

}  // namespace

uint16_t FoldToDosTime(uint16_t r) {
  unsigned hours = r & 0xF800u;
  unsigned minutes = r & 0x07E0u;
  unsigned seconds = r & 0x001Fu;
  if (hours >= 0xC000u) hours -= 0x8000u;
  if (minutes >= 0x0780u) minutes -= 0x0400u;
  if (seconds > 29u) seconds -= 16u;
  return uint16_t(hours | minutes | seconds);
}

// The result is the raw CRC, not folded, because the file's bytes continue from it.
uint16_t NameCrc(std::string_view name) {
  const std::string lower = LowerAscii(name.substr(0, std::min(name.size(), kCheckNameLimit)));
  return Crc16Update(kCrc16Start,
                     std::span(reinterpret_cast<const uint8_t*>(lower.data()), lower.size()));
}

uint16_t CheckValue(std::string_view name, std::span<const uint8_t> bytes) {
  return FoldToDosTime(Crc16Update(NameCrc(name), bytes));
}

std::optional<uint16_t> FileCheckValue(IoLib& io, std::string_view dos, std::string_view name) {
  if (dos.empty() || io.host().IsDirectory(dos)) return std::nullopt;
  IoFile* file = nullptr;
  if (!io.VBOpen(dos, io_kind::kBinaryRead, file)) {
    io.VBClose(file);
    return std::nullopt;
  }
  // An empty file skips the loop and gets the folded CRC of its name alone.
  int64_t left = io.FileSizeOf(dos);
  uint16_t crc = NameCrc(name);
  auto buffer = std::make_unique<uint8_t[]>(kReadBlock);
  bool ok = true;
  while (left > 0) {
    int count = int(std::min<int64_t>(left, kReadBlock));
    // VBGetBlock may lower count to what it really read. A short block is accepted and the loop
    // goes on; a block of zero bytes counts as a failure, since otherwise left would never shrink.
    if (!io.VBGetBlock(file, buffer.get(), count) || count <= 0) {
      ok = false;
      break;
    }
    crc = Crc16Update(crc, std::span(buffer.get(), size_t(count)));
    left -= count;
  }
  io.VBClose(file);
  if (!ok) return std::nullopt;
  return FoldToDosTime(crc);
}

bool ValidNameCharacter(unsigned char c) {
  // The range '0' to ':' takes in the colon, which follows '9' in ASCII and is needed for a drive
  // such as "d:".
  return c == '.' || (c >= '0' && c <= ':') || (c >= 'A' && c <= 'Z') || c == '\\' || c == '_' ||
         (c >= 'a' && c <= 'z') || c == 132 || c == 135;
}

CheckWriteResult WriteMediumChecks(IoLib& io, std::string_view medium_root,
                                   std::string_view cd_folder) {
  CheckWriteResult result;
  const std::string root = text::WithBackslash(medium_root);
  const std::string cd = text::WithBackslash(cd_folder);
  if (!io.host().IsDirectory(root) || !io.host().IsDirectory(cd)) {
    result.failure = "no such folder: " + (io.host().IsDirectory(root) ? cd : root);
    return result;
  }
  std::vector<std::string> paths;
  ListBelow(io, root, "\\", paths);
  // The comparison is on lower-case full paths, so the check files are recognised however their
  // names are spelled on the medium.
  const std::string list_path = LowerAscii(cd + kCheckListFile);
  const std::string value_path = LowerAscii(cd + kCheckValueFile);
  // Check files from an earlier run must not be listed: they are about to be rewritten, so values
  // taken from them now would be wrong at once. The root loses its backslash because each path
  // begins with one: "d:" + "\setup".
  std::erase_if(paths, [&](const std::string& p) {
    const std::string full = LowerAscii(root.substr(0, root.size() - 1) + p);
    return full == list_path || full == value_path;
  });
  // Must come before the values are computed, since their order is the only link between the two
  // files.
  std::sort(paths.begin(), paths.end());

  std::vector<uint8_t> values;
  for (const std::string& path : paths) {
    // Verify cuts each line to this limit, so a longer path would be looked up under a shortened
    // name. Exactly 64 characters, the leading backslash included, still pass.
    if (path.size() > kCheckLineLimit) {
      result.failure =
          "path longer than " + std::to_string(kCheckLineLimit) + " characters: " + path;
      return result;
    }
    const std::string dos = root.substr(0, root.size() - 1) + path;
    const std::optional<uint16_t> value = FileCheckValue(io, dos, NameOf(path));
    if (!value) {
      result.failure = "cannot read " + dos;
      return result;
    }
    // Low byte first: 0x6B70 is stored as 70 6B, and Verify puts it together the same way.
    values.push_back(uint8_t(*value));
    values.push_back(uint8_t(*value >> 8));
  }

  IoFile* file = nullptr;
  bool ok = io.VBOpen(cd + kCheckValueFile, io_kind::kBinaryCreate, file);
  // Written in blocks of at most 65534 bytes, so 40000 files (80000 bytes) take blocks of 65534
  // and 14466.
  for (size_t at = 0; ok && at < values.size(); at += 65534)
    ok = io.VBPutBlock(file, values.data() + at,
                       uint32_t(std::min<size_t>(values.size() - at, 65534)));
  // VBClose stands first so that it runs even after a failed write; a non-zero result from it also
  // fails the whole operation.
  ok = io.VBClose(file) == 0 && ok;
  std::string error;
  if (ok) ok = BibleCtl::WriteLines(io, cd + kCheckListFile, paths, &error);
  if (!ok) {
    result.failure = "cannot write the check files in " + cd + (error.empty() ? "" : ": " + error);
    return result;
  }
  result.written = true;
  result.files = int(paths.size());
  return result;
}

MediumVerifier::MediumVerifier(IoLib& io) : io_(io) {}

VerifyResult MediumVerifier::Verify(std::string_view cd_folder, std::string_view medium_root) {
  VerifyResult result;
  const std::string cd = text::WithBackslash(cd_folder);
  // Without a medium root the first two characters of cd_folder serve, so "d:\bible\" gives "d:".
  // A trailing backslash is dropped because the listed paths bring their own.
  std::string root(medium_root.empty() ? cd_folder.substr(0, std::min<size_t>(2, cd_folder.size()))
                                       : medium_root);
  if (!root.empty() && root.back() == '\\') root.pop_back();
  bool stop = false;
  // All errors pass through here. The error that reaches the limit is still stored and reported;
  // later ones are dropped. Setting stop does not interrupt the current file: the loop finishes it
  // and then ends.
  auto add = [&](CheckStatus status, std::string text) {
    if (int(result.errors.size()) >= kCheckErrorLimit) return;
    result.errors.push_back({status, std::move(text)});
    if (int(result.errors.size()) >= kCheckErrorLimit) stop = true;
    if (error_found) error_found(result.errors.back());
    if (yield && yield()) stop = result.cancelled = true;
  };

  IoFile* list = nullptr;
  if (!io_.VBOpen(cd + kCheckListFile, io_kind::kTextRead, list)) {
    io_.VBClose(list);
    add(CheckStatus::kCannotOpen, cd + kCheckListFile);
    result.outcome = CheckStatus::kErrorsFound;
    return result;
  }
  IoFile* values = nullptr;
  if (!io_.VBOpen(cd + kCheckValueFile, io_kind::kBinaryRead, values)) {
    io_.VBClose(values);
    io_.VBClose(list);
    add(CheckStatus::kCannotOpen, cd + kCheckValueFile);
    result.outcome = CheckStatus::kErrorsFound;
    return result;
  }
  // Whole pairs count, so an odd last byte is ignored: 9 bytes give 4 values. A short read below
  // lowers the count to the pairs that arrived.
  result.count = int(std::max<int64_t>(io_.FileSizeOf(cd + kCheckValueFile), 0) / 2);
  std::vector<uint8_t> stored(size_t(result.count) * 2);
  int got = int(stored.size());
  if (got > 0 && (!io_.VBGetBlock(values, stored.data(), got) || got != int(stored.size())))
    result.count = got / 2;
  io_.VBClose(values);

  bool lines_left = true;
  for (int i = 1; i <= result.count && !stop; ++i) {
    std::string line;
    // The number of values decides the number of rounds. If the list runs out first, the remaining
    // rounds have an empty line and report kCannotOpen; surplus list lines are not read.
    if (lines_left) lines_left = io_.VBGetLine(list, line);
    if (!lines_left) line.clear();
    line = LowerAscii(text::Cut(text::Trim(line), kCheckLineLimit));
    const uint16_t expected =
        uint16_t(stored[size_t(i - 1) * 2] | stored[size_t(i - 1) * 2 + 1] << 8);
    const std::string full = root + line;
    const std::string status = text::Cut(
        std::to_string(i) + "/" + std::to_string(result.count) + " " + full, kStatusLimit);
    if (file_begun) file_begun(i, result.count, status);
    std::vector<CheckStatus> statuses;
    const size_t slash = line.find_last_of('\\');
    const size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    // Adds one status per invalid character, so a name with two spaces earns two. The content is
    // checked all the same.
    for (size_t at = 0; at < line.size(); ++at)
      if (!ValidNameCharacter(static_cast<unsigned char>(line[at])))
        statuses.push_back(at >= name_at ? CheckStatus::kBadFileName : CheckStatus::kBadFolderName);
    for (CheckStatus s : statuses) add(s, status);
    const std::optional<uint16_t> value =
        line.empty() ? std::nullopt : FileCheckValue(io_, full, line.substr(name_at));
    if (!value) {
      statuses.push_back(CheckStatus::kCannotOpen);
      add(CheckStatus::kCannotOpen, status);
    } else if (*value != expected) {
      statuses.push_back(CheckStatus::kValueDiffers);
      add(CheckStatus::kValueDiffers, status);
    }
    result.checked = i;
    if (file_checked) file_checked(i, full, statuses);
    if (i % 10 == 0 && yield && yield()) stop = result.cancelled = true;
  }
  io_.VBClose(list);
  // Depends on the errors alone, so a run stopped early without any also ends as kAllCorrect;
  // cancelled tells the two apart.
  result.outcome = result.errors.empty() ? CheckStatus::kAllCorrect : CheckStatus::kErrorsFound;
  return result;
}

}  // namespace versara::install

/*
 * Opens the data files of a module by slot number and serves byte ranges from them. Index-like
 * slots are copied whole into memory on opening; the others, and a copy that finds no memory, are
 * read through a stdio stream. DREAD chooses between the two by the slot's in_memory flag, and for
 * a stream it positions first and then calls ReadModuleFile, which reads on from wherever the
 * stream stands. Bytes past the end of a file come back as zeros without an error, while a failed
 * seek is fatal.
 */
#include "store/io/module_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "store/core/fatal_error.h"

namespace versara {

namespace {

// Indexed by slot number, so the order must follow module_slot. A slot added there without a name
// here would leave a null pointer.
constexpr const char* kFileNames[module_slot::kCount] = {
    "id.dat",      "text.dat", "textndx.dat", "tokens.dat",
    "version.dat", "xref.dat", "xrefndx.dat", "xrefndxs.dat"};

// Reads up to count bytes, however many calls that takes; the number read.
size_t ReadWhole(int fd, uint8_t* buffer, size_t count) {
  size_t got = 0;
  while (got < count) {
    const ssize_t n = ::read(fd, buffer + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    // The end of the file and a real error both stop here, so a short count is all the caller
    // learns.
    if (n <= 0) break;
    got += size_t(n);
  }
  return got;
}

bool ValidSlot(int slot) {
  return slot >= 0 && slot < module_slot::kCount;
}

}  // namespace

ModuleFiles::ModuleFiles(HostFiles& host, UiServices& ui) : host_(&host), ui_(&ui) {}

ModuleFiles::~ModuleFiles() {
  CloseModuleFiles();
}

ModuleFiles::ModuleFiles(ModuleFiles&& other) noexcept
    : host_(other.host_), ui_(other.ui_), slots_(std::move(other.slots_)) {
  // Moving a plain stream pointer only copies it. Without this, the destructor of other would
  // close streams that now belong here.
  other.slots_ = {};
}

ModuleFiles& ModuleFiles::operator=(ModuleFiles&& other) noexcept {
  if (this != &other) {
    // Overwriting the slots without closing them first would leak their streams.
    CloseModuleFiles();
    host_ = other.host_;
    ui_ = other.ui_;
    slots_ = std::move(other.slots_);
    other.slots_ = {};
  }
  return *this;
}

const char* ModuleFiles::FileName(int slot) {
  return ValidSlot(slot) ? kFileNames[slot] : "";
}

// Tells what OpenModuleFile tries, not what it achieved: after a failed allocation such a slot has
// in_memory false and is read from its stream.
bool ModuleFiles::HeldInMemory(int slot) {
  return slot == module_slot::kTextIndex || slot == module_slot::kTokens ||
         slot == module_slot::kXrefIndex || slot == module_slot::kStrongsIndex;
}

// The slot is closed before the new path is tried, so a failed opening leaves it closed, not on
// its former file.
bool ModuleFiles::OpenModuleFile(int slot, std::string_view path) {
  if (!ValidSlot(slot)) return false;
  CloseModuleFile(slot);
  Slot& s = slots_[slot];
  auto host = host_->ToHost(path);
  if (!host) return false;
  if (!HeldInMemory(slot)) {
    std::FILE* handle = std::fopen(host->c_str(), "rbe");
    struct stat st;
    if (!handle) return false;
    // A folder can be opened for reading on Linux, so the file type is checked separately.
    if (fstat(fileno(handle), &st) != 0 || !S_ISREG(st.st_mode)) {
      std::fclose(handle);
      return false;
    }
    s.handle = handle;
    s.size = int64_t(st.st_size);
    s.open = true;
    return true;
  }
  const int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  s.size = int64_t(st.st_size);
  // The copy is read without being cleared first; when it cannot be had the file is served
  // from disk.
  s.memory.reset(new (std::nothrow) uint8_t[size_t(s.size)]);
  // An empty file still gets a non-null pointer from new, so null here means only that memory ran
  // out.
  if (!s.memory) {
    // On success the stream takes over the descriptor and fclose will close both. On failure it
    // must be closed by hand.
    s.handle = ::fdopen(fd, "rb");
    if (!s.handle) {
      ::close(fd);
      s = Slot();
      return false;
    }
    s.open = true;
    return true;
  }
  s.in_memory = true;
  const size_t got = ReadWhole(fd, s.memory.get(), size_t(s.size));
  ::close(fd);
  if (got != size_t(s.size)) {
    // Emptied before the fatal error, which does not return here, so that no half-filled copy
    // stays in the slot.
    s = Slot();
    FatalError(*ui_, "Cache Read Error");
  }
  s.open = true;
  return true;
}

void ModuleFiles::CloseModuleFile(int slot) {
  if (!ValidSlot(slot)) return;
  Slot& s = slots_[slot];
  if (!s.open) return;
  if (s.handle) std::fclose(s.handle);
  s = Slot();
}

void ModuleFiles::CloseModuleFiles() {
  for (int slot = 0; slot < module_slot::kCount; ++slot) CloseModuleFile(slot);
}

void ModuleFiles::DREAD(int slot, uint32_t count, uint8_t* buffer, uint32_t offset) {
  if (!ValidSlot(slot) || !slots_[slot].in_memory) {
    // A slot that is not open has no file to seek in.
    std::FILE* handle = ValidSlot(slot) ? slots_[slot].handle : nullptr;
    if (!handle) FatalError(*ui_, "Seek Error");
    // Reads that follow on from the one before (verse lists of neighbouring words) keep the
    // stream's buffer: a seek would drop it and ask the system again.
    if ((std::feof(handle) || std::ferror(handle) || ftello(handle) != off_t(offset)) &&
        (fseeko(handle, off_t(offset), SEEK_SET) != 0 || ftello(handle) != off_t(offset)))
      FatalError(*ui_, "Seek Error");
    ReadModuleFile(slot, count, buffer);
    return;
  }
  const Slot& s = slots_[slot];
  if (s.memory == nullptr) FatalError(*ui_, "DREAD - Windows Lock Failed");
  uint64_t size = uint64_t(s.size);
  uint64_t n = count;
  // The sum is taken in 64 bits so that a large offset cannot wrap. With size 100, offset 90 and
  // count 20, the buffer is cleared and 10 bytes are copied; from offset 100 on, it stays all
  // zeros.
  if (uint64_t(offset) + count > size) {
    if (count) std::memset(buffer, 0, count);
    n = offset < size ? size - offset : 0;
  }
  if (n) std::memcpy(buffer, s.memory.get() + offset, size_t(n));
}

void ModuleFiles::ReadModuleFile(int slot, uint32_t count, uint8_t* buffer) {
  if (count == 0) return;
  std::FILE* handle = ValidSlot(slot) ? slots_[slot].handle : nullptr;
  size_t got = handle ? std::fread(buffer, 1, count, handle) : 0;
  // A slot without a stream, including one held in memory, gives only zeros here.
  if (got < count) std::memset(buffer + got, 0, count - got);
}

// The view points into the slot's own copy and ends with its closing or reopening. It is also
// empty when a slot meant for memory had to stay on disk, where DREAD still works.
std::span<const uint8_t> ModuleFiles::Memory(int slot) const {
  if (!ValidSlot(slot) || !slots_[slot].in_memory) return {};
  return {slots_[slot].memory.get(), size_t(slots_[slot].size)};
}

}  // namespace versara

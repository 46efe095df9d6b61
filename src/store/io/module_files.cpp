#include "store/io/module_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "store/core/fatal_error.h"

namespace versara {

namespace {

constexpr const char* kFileNames[module_slot::kCount] = {
    "id.dat",      "text.dat", "textndx.dat", "tokens.dat",
    "version.dat", "xref.dat", "xrefndx.dat", "xrefndxs.dat"};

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
  other.slots_ = {};
}

ModuleFiles& ModuleFiles::operator=(ModuleFiles&& other) noexcept {
  if (this != &other) {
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

bool ModuleFiles::HeldInMemory(int slot) {
  return slot == module_slot::kTextIndex || slot == module_slot::kTokens ||
         slot == module_slot::kXrefIndex || slot == module_slot::kStrongsIndex;
}

bool ModuleFiles::OpenModuleFile(int slot, std::string_view path) {
  if (!ValidSlot(slot)) return false;
  CloseModuleFile(slot);
  Slot& s = slots_[slot];
  auto host = host_->ToHost(path);
  std::FILE* handle = host ? std::fopen(host->c_str(), "rb") : nullptr;
  if (!handle) return false;
  struct stat st;
  if (fstat(fileno(handle), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(handle);
    return false;
  }
  s.handle = handle;
  s.size = int64_t(st.st_size);
  s.in_memory = false;

  if (HeldInMemory(slot)) {
    // When the copy cannot be had the file is served from disk.
    try {
      s.memory.resize(size_t(s.size));
      s.in_memory = true;
    } catch (const std::bad_alloc&) {
      s.memory = {};
    } catch (const std::length_error&) {
      s.memory = {};
    }
    if (s.in_memory) {
      size_t got = s.size ? std::fread(s.memory.data(), 1, s.memory.size(), handle) : 0;
      std::fclose(handle);
      s.handle = nullptr;
      if (got != s.memory.size()) {
        s = Slot();
        FatalError(*ui_, "Cache Read Error");
      }
    }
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
  if (s.memory.data() == nullptr && s.size != 0) FatalError(*ui_, "DREAD - Windows Lock Failed");
  uint64_t size = s.memory.size();
  uint64_t n = count;
  if (uint64_t(offset) + count > size) {
    if (count) std::memset(buffer, 0, count);
    n = offset < size ? size - offset : 0;
  }
  if (n) std::memcpy(buffer, s.memory.data() + offset, size_t(n));
}

void ModuleFiles::ReadModuleFile(int slot, uint32_t count, uint8_t* buffer) {
  if (count == 0) return;
  std::FILE* handle = ValidSlot(slot) ? slots_[slot].handle : nullptr;
  size_t got = handle ? std::fread(buffer, 1, count, handle) : 0;
  if (got < count) std::memset(buffer + got, 0, count - got);
}

std::span<const uint8_t> ModuleFiles::Memory(int slot) const {
  if (!ValidSlot(slot) || !slots_[slot].in_memory) return {};
  return slots_[slot].memory;
}

}  // namespace versara

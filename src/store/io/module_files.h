// The eight fixed files of one open version. Four are read whole into memory and served
// from there; the others are read at offsets from disk. DREAD gives a byte range of any.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

#include "platform/host_files.h"
#include "platform/ui_services.h"

namespace versara {

namespace module_slot {
inline constexpr int kId = 0;
inline constexpr int kText = 1;
inline constexpr int kTextIndex = 2;
inline constexpr int kTokens = 3;
inline constexpr int kVersion = 4;
inline constexpr int kXref = 5;
inline constexpr int kXrefIndex = 6;
inline constexpr int kStrongsIndex = 7;
inline constexpr int kCount = 8;
}  // namespace module_slot

class ModuleFiles {
 public:
  ModuleFiles(HostFiles& host, UiServices& ui);
  ~ModuleFiles();
  ModuleFiles(ModuleFiles&& other) noexcept;
  ModuleFiles& operator=(ModuleFiles&& other) noexcept;
  ModuleFiles(const ModuleFiles&) = delete;
  ModuleFiles& operator=(const ModuleFiles&) = delete;

  // "id.dat", "text.dat", ... by slot.
  static const char* FileName(int slot);
  // Whether the slot's file is read whole into memory when opened.
  static bool HeldInMemory(int slot);

  bool OpenModuleFile(int slot, std::string_view path);
  void CloseModuleFile(int slot);
  void CloseModuleFiles();
  // count bytes at offset into buffer; the part past the end of the file reads as zeros.
  void DREAD(int slot, uint32_t count, uint8_t* buffer, uint32_t offset);
  // From the current position of an on-disk slot, zero-filling what the file lacks.
  void ReadModuleFile(int slot, uint32_t count, uint8_t* buffer);

  bool IsOpen(int slot) const { return slots_[slot].open; }
  int64_t Size(int slot) const { return slots_[slot].size; }
  // The memory copy of a slot; empty when the slot is served from disk.
  std::span<const uint8_t> Memory(int slot) const;

 private:
  struct Slot {
    bool open = false;
    std::FILE* handle = nullptr;
    bool in_memory = false;
    // The memory copy, filled by the read without being cleared first.
    std::unique_ptr<uint8_t[]> memory;
    int64_t size = 0;
  };
  HostFiles* host_;
  UiServices* ui_;
  std::array<Slot, module_slot::kCount> slots_;
};

}  // namespace versara

/*
 * Makes a folder with a random number in its name under the system's temporary folder and deletes
 * it with its contents on destruction. Write and Read take names relative to it, and Dos gives the
 * same names in the form the store uses.
 */
#include "testing/temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace versara::testing {

namespace {
std::string ToDosSeparators(std::string s) {
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}
}  // namespace

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("versara-test-" + std::to_string(rd()));
    // False means that the name already exists, so another number is tried; other failures throw.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  // With an error code the removal does not throw, which a destructor must not do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Dos() const {
  // "/tmp/x" becomes "c:\tmp\x\"; the final backslash lets a relative name be appended directly.
  return "c:" + ToDosSeparators(path_.string()) + "\\";
}

std::string TempDir::Dos(std::string_view relative) const {
  return Dos() + ToDosSeparators(std::string(relative));
}

std::filesystem::path TempDir::Write(std::string_view relative, std::string_view content) const {
  auto p = path_ / std::filesystem::path(std::string(relative));
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(content.data(), std::streamsize(content.size()));
  return p;
}

std::filesystem::path TempDir::WriteBytes(std::string_view relative,
                                          const std::vector<uint8_t>& content) const {
  return Write(relative,
               std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

std::string TempDir::Read(std::string_view relative) const {
  std::ifstream in(path_ / std::filesystem::path(std::string(relative)), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace versara::testing

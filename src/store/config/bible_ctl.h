// TBibleCtl: Bible.Win as a list of lines, for the installer and reconfiguration, with the
// facts its special lines record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/io/iolib.h"

namespace versara {

class BibleCtl {
 public:
  explicit BibleCtl(IoLib& io);

  void Load(std::string_view directory);
  bool Save(std::string_view directory);
  void InsertLine(std::string_view line);
  void Clear();

  const std::string& DialogFont() const { return dialog_font_; }
  const std::string& SecondFont() const { return second_font_; }
  bool TranslateDosToWindows() const { return translate_; }
  std::string DirectoryLine(int n);
  const std::string& LastVersionName() const { return last_version_name_; }

  std::vector<std::string> lines;
  std::string cd_path;
  std::string hd_path;
  std::string revision;
  std::string language = "***";
  // Fonts used when the file does not name them (the current display settings).
  std::string default_dialog_font = "MS Sans Serif";
  std::string default_second_font = "Courier";

 private:
  IoLib& io_;
  std::string dialog_font_;
  std::string second_font_;
  bool translate_ = true;
  std::string last_version_name_;
};

}  // namespace versara

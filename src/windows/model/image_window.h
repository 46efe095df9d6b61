// The model of a picture window (kind 3): the picture of an image module's entry, found in
// the module's folders as a plain bitmap or as a compressed ".VSR" file, which is expanded
// into a temporary folder of this window alone (two windows never share a file) and removed
// once the picture is loaded or the window goes; the caption; how the window fits the
// picture; and the panning offset the mouse asks for.
#pragma once

#include <filesystem>
#include <string>

#include "windows/model/study_window.h"
#include "windows/model/window_services.h"

namespace versara {

inline constexpr int kImageHelp = 99;
inline constexpr char kExpandedPictureName[] = "TMP.BMP";

class ImageWindow {
 public:
  ImageWindow(StudyWindow& window, WindowServices& services);
  ~ImageWindow();
  ImageWindow(const ImageWindow&) = delete;
  ImageWindow& operator=(const ImageWindow&) = delete;

  // Finds the picture of (NotePtr, NoteNmbr) and sets the caption; false when the entry
  // names no picture or no file of it exists anywhere: the window closes.
  bool ShowImage();
  // The file to load the picture from (valid after ShowImage succeeded).
  const std::filesystem::path& picture_file() const { return picture_; }
  // The picture is loaded: an expanded temporary file is removed.
  void ReleasePicture();
  const std::string& caption() const { return caption_; }
  // Whether the picture came from a compressed file.
  bool expanded() const { return !temporary_.empty(); }

 private:
  bool Expand(const std::filesystem::path& compressed);

  StudyWindow& window_;
  WindowServices& services_;
  std::filesystem::path picture_;
  std::filesystem::path temporary_;  // the window's own folder, while it exists
  std::string caption_;
};

// The file of picture `item` of image module `module`: each place the module may lie is
// tried for the name itself, the name with ".VSR" (compressed) and with ".BMP". False when
// the entry names no picture or none of these files exists.
struct PictureFile {
  std::filesystem::path path;
  bool compressed = false;
};
bool FindPictureFile(Store& store, int module, int item, PictureFile& file);

// How a picture fits the client area: the client size the window takes (shrunk to the
// picture where it is smaller) and whether it scrolls each way. A scroll bar that appears
// takes `bar` pixels of the other direction, so the fit runs twice.
struct PictureFit {
  int client_width = 0;
  int client_height = 0;
  bool scroll_horizontal = false;
  bool scroll_vertical = false;
  friend bool operator==(const PictureFit&, const PictureFit&) = default;
};
PictureFit FitPicture(int picture_width, int picture_height, int client_width, int client_height,
                      int bar);

// Panning: the picture's new left (or top) offset for the mouse at x (or y) over a client
// area of `client` pixels, the picture's current offset being `offset` (0 or negative).
// Unchanged when the picture is not larger than the client area.
int PanOffset(int picture, int client, int mouse, int offset);

}  // namespace versara

/*
 * Finds the picture file of an image entry, readies it for display and computes window size and
 * panning. ShowImage uses an uncompressed file where it lies; a compressed one is expanded into a
 * temporary folder, and picture_ then points in there. The object owns that folder until
 * ReleasePicture or the destructor removes it, so the path must not be used longer.
 */
#include "windows/model/image_window.h"

#include <stdlib.h>

#include <system_error>

#include "builder/codec/image_files.h"
#include "store/core/text.h"

namespace versara {

namespace fs = std::filesystem;

ImageWindow::ImageWindow(StudyWindow& window, WindowServices& services)
    : window_(window), services_(services) {}

ImageWindow::~ImageWindow() {
  ReleasePicture();
}

// Clearing the path makes a second call harmless; a removal error is ignored.
void ImageWindow::ReleasePicture() {
  if (temporary_.empty()) return;
  std::error_code ec;
  fs::remove_all(temporary_, ec);
  temporary_.clear();
}

bool ImageWindow::Expand(const fs::path& compressed) {
  // mkdtemp overwrites the X characters in place, hence the modifiable string, which afterwards
  // holds the real folder name.
  std::string pattern = (fs::temp_directory_path() / "versara-picture-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  // Set before the copy so that ReleasePicture can remove the folder if a later step fails.
  temporary_ = pattern;
  // The module's file stays as it is: the expansion works on a copy, which it consumes.
  const fs::path copy = temporary_ / "TMP.VSR";
  const fs::path bitmap = temporary_ / kExpandedPictureName;
  std::error_code ec;
  fs::copy_file(compressed, copy, ec);
  if (ec || builder::ExpandImageFile(copy, bitmap) != builder::ImageConversion::kDone) {
    ReleasePicture();
    return false;
  }
  picture_ = bitmap;
  return true;
}

// The first candidate name with a file wins, tried bare, then with .VSR, then with .BMP.
// `compressed` depends on the appended extension, so a file found under its bare name counts as
// uncompressed.
bool FindPictureFile(Store& store, int module, int item, PictureFile& file) {
  const int kind = TypeNumber(ContentType::kImage);
  if (!store.resources.ResourceValid(kind, module, item)) return false;
  for (const std::string& name : store.resources.ResourceFileCandidates(kind, module, item)) {
    for (const char* extension : {"", ".VSR", ".BMP"}) {
      const std::string dos = name + extension;
      if (!store.io.FileExists(dos)) continue;
      const std::optional<fs::path> host = store.host.ToHost(dos);
      if (!host) continue;
      file = {*host, std::string_view(extension) == ".VSR"};
      return true;
    }
  }
  return false;
}

bool ImageWindow::ShowImage() {
  const WindowState& s = window_.state;
  PictureFile file;
  if (!FindPictureFile(services_.store, s.NotePtr, s.NoteNmbr, file)) return false;
  caption_ = std::to_string(s.NoteNmbr) + " (" +
             services_.settings.modules.ShortName(ContentType::kImage, s.NotePtr) + ")";
  window_.view().SetCaption(caption_);
  if (!file.compressed) {
    picture_ = file.path;
    return true;
  }
  return Expand(file.path);
}

PictureFit FitPicture(int picture_width, int picture_height, int client_width, int client_height,
                      int bar) {
  PictureFit fit{client_width, client_height, false, false};
  // One bar takes room that may force the other. Picture 95 x 120, client 100 x 100, bar 10: the
  // first pass sets the vertical bar, the second finds 95 > 90 and sets the horizontal one.
  for (int pass = 0; pass < 2; ++pass) {
    const int width = client_width - (fit.scroll_vertical ? bar : 0);
    const int height = client_height - (fit.scroll_horizontal ? bar : 0);
    fit.scroll_horizontal = picture_width > width;
    fit.scroll_vertical = picture_height > height;
  }
  // Without a horizontal bar the width shrinks to the picture: 80 wide beside a vertical bar of 10
  // gives 90.
  fit.client_width =
      fit.scroll_horizontal ? client_width : picture_width + (fit.scroll_vertical ? bar : 0);
  fit.client_height =
      fit.scroll_vertical ? client_height : picture_height + (fit.scroll_horizontal ? bar : 0);
  return fit;
}

// Picture 300, client 100, mouse 50, offset 0 gives -200 * 50 / 100 = -100. Mouse 150 at offset
// -100 sums to 50 again, so the result holds still. The early return also prevents a division by
// zero.
int PanOffset(int picture, int client, int mouse, int offset) {
  if (picture <= client || client <= 0) return offset;
  return -(picture - client) * (mouse + offset) / client;
}

}  // namespace versara

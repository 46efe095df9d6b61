// Picture files are stored by number only ("i" + five digits), but a picture set holds them
// as bitmaps ("i00001") or as compressed images ("i00001.vsr", doc/formats/vsr-image.md),
// and the image window tells the two apart by that extension. A backup therefore takes both
// names, and a restore gives a picture back its ".vsr" when its bytes are a whole compressed
// image stream and not a bitmap.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace versara::install {

// The number of a picture file name ("i00200", "i00200.vsr", "i00200.bmp"), or -1.
int PictureFileNumber(std::string_view name);
// ".vsr" when the file is a compressed image, else "".
std::string RestoredPictureExtension(const std::filesystem::path& file);

}  // namespace versara::install

// Picture windows: finding a module's picture plain or compressed, the window's own
// expanded copy, and how a picture fits and pans.
#include "windows/model/image_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "builder/codec/image_files.h"
#include "windows/model/model_test_fixture.h"

namespace versara {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ImageWindowTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    store.config.resource_dirs[8] = {text::Lower(dir.Dos()) + "image", 1, 200};
    settings.modules.Fill(store.config, store.versions);
  }
  StudyWindow& Window(int item) {
    StudyWindow& window = registry.CreateWindow();
    InitialiseArgs args;
    args.kind = WindowKind::kImage;
    args.content_type = ContentType::kImage;
    args.item = item;
    registry.InitialiseWindow(window, args);
    return window;
  }
  // Picture 19 as "image00/i00019.VSR", compressed from these bytes.
  fs::path WriteCompressed(const std::string& bitmap) {
    const fs::path plain = dir.Write("image00/i00019.bmp", bitmap);
    const fs::path compressed = dir.path() / "image00" / "i00019.VSR";
    EXPECT_EQ(builder::CompressImageFile(plain, compressed), builder::ImageConversion::kDone);
    return compressed;
  }
};

TEST_F(ImageWindowTest, ACompressedPictureIsExpandedForEachWindowAlone) {
  const std::string bitmap = "BM" + std::string(5000, 'x');
  const fs::path module_file = WriteCompressed(bitmap);
  StudyWindow& a = Window(19);
  StudyWindow& b = Window(19);
  auto first = std::make_unique<ImageWindow>(a, services);
  auto second = std::make_unique<ImageWindow>(b, services);
  ASSERT_TRUE(first->ShowImage());
  ASSERT_TRUE(second->ShowImage());
  EXPECT_EQ(first->caption(), "19 (IMAGE)");
  EXPECT_TRUE(first->expanded());
  const fs::path one = first->picture_file(), two = second->picture_file();
  EXPECT_NE(one, two);
  EXPECT_EQ(one.filename(), kExpandedPictureName);
  EXPECT_EQ(ReadFile(one), bitmap);
  // Each window's copy goes with it (or once the picture is loaded); the module keeps its file.
  first->ReleasePicture();
  EXPECT_FALSE(fs::exists(one.parent_path()));
  EXPECT_TRUE(fs::exists(two));
  second.reset();
  EXPECT_FALSE(fs::exists(two.parent_path()));
  EXPECT_TRUE(fs::exists(module_file));
}

TEST_F(ImageWindowTest, APlainPictureIsUsedInPlaceAndAMissingOneIsNoWindow) {
  const fs::path plain = dir.Write("image00/i00020.bmp", "BM");
  ImageWindow shown(Window(20), services);
  ASSERT_TRUE(shown.ShowImage());
  EXPECT_FALSE(shown.expanded());
  EXPECT_TRUE(fs::equivalent(shown.picture_file(), plain));
  ImageWindow missing(Window(21), services);
  EXPECT_FALSE(missing.ShowImage());
  ImageWindow invalid(Window(2000), services);  // no picture number
  EXPECT_FALSE(invalid.ShowImage());
}

TEST(PictureFitTest, ShrinksToSmallPicturesAndScrollsLargeOnes) {
  struct Case {
    int width, height;
    PictureFit fit;
  } cases[] = {
      {300, 200, {300, 200, false, false}},  // smaller: the window shrinks to it
      {900, 200, {800, 216, true, false}},   // wider: scrolls across, room for the bar
      {300, 700, {316, 600, false, true}},
      {795, 610, {800, 600, true, true}},  // the tall one's bar makes it too wide
      {2000, 2000, {800, 600, true, true}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitPicture(c.width, c.height, 800, 600, 16), c.fit) << c.width << "x" << c.height;
}

TEST(PictureFitTest, PanningFollowsTheMouseAcrossTheClientArea) {
  EXPECT_EQ(PanOffset(1000, 500, 0, 0), 0);
  EXPECT_EQ(PanOffset(1000, 500, 500, 0), -500);     // the right edge shows the picture's end
  EXPECT_EQ(PanOffset(1000, 500, 350, -100), -250);  // the mouse at client x 250
  EXPECT_EQ(PanOffset(400, 500, 300, 0), 0);         // no room to pan
}

}  // namespace
}  // namespace versara

// Test support of the Qt study windows: the window models' fixture (a store over a fixture
// version of the common canon, the writer, settings and registry) with an MDI area on the
// offscreen platform and the study windows over it.
#pragma once

#include <QMdiArea>
#include <memory>

#include "windows/rtfview/gui_test_app.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"
#include "windows/study/window_models.h"

#pragma push_macro("slots")
#undef slots
#include "windows/model/model_test_fixture.h"
#pragma pop_macro("slots")

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace versara::testing {

// The fixture version: Strong's numbers and footnotes, no variants; a few verses with text.
inline FixtureModule StudyCanon() {
  FixtureModule base = CanonModule();
  base.flags |= version_flag::kStrongs | version_flag::kFootnotes;
  WordModule w(base);
  w.Verse(1, "In the beginning God %430 created")
      .Verse(31, "God saw every thing")
      .Verse(32, "Thus the heavens and the earth were finished")
      .Verse(26137, "For God so loved %25 the world");
  // Exodus 1 (verses 1534 to 1555) in verses long enough to wrap anew at every width.
  for (int v = 1534; v <= 1555; ++v)
    w.Verse(v,
            "Now these are the names of the children of Israel which came into Egypt every "
            "man and his household came with Jacob and the land was filled with them");
  return w.Build();
}

class StudyTest : public ModelTest {
 protected:
  static void SetUpTestSuite() { GuiTestApp(); }
  void SetUp() override {
    OpenVersion(StudyCanon());
    settings.VersionSelection.MoveToFront(0);
    area.resize(804, 604);
    area.show();
    windows = std::make_unique<StudyWindows>(area, services);
  }
  void TearDown() override { windows.reset(); }

  MdiChild* Open(int book, int chapter, int verse) {
    return windows->OpenPassageWindow(Verse(book, chapter, verse), 0);
  }

  QMdiArea area;
  std::unique_ptr<StudyWindows> windows;
};

}  // namespace versara::testing

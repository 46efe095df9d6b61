// Test support of the main window: a library folder (one fixture version of the common canon
// with a few verses, Bible.Win and the English message catalogue of data/) made the home
// folder of a fresh program context with a scripted UI.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "shell/launch.h"
#include "shell/shell_context.h"
#include "store/core/text.h"
#include "store/versions/version_record.h"
#include "testing/module_writer.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"
#include "windows/rtfview/gui_test_app.h"

#ifndef VERSARA_SOURCE_DIR
#define VERSARA_SOURCE_DIR "."
#endif

namespace versara::testing {

inline std::string SourceFile(const std::string& relative) {
  std::ifstream in(std::string(VERSARA_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline FixtureModule ShellCanon() {
  FixtureModule base = CanonModule();
  base.flags |= version_flag::kStrongs | version_flag::kFootnotes;
  WordModule w(base);
  w.Verse(1, "In the beginning God %430 created")
      .Verse(26137, "For God so loved %25 the world")
      .Verse(26138, "For God sent not his Son");
  return w.Build();
}

// A library folder: "kjv" holds the version named KJV.
class Library {
 public:
  Library() {
    WriteModule(dir.path() / "kjv", ShellCanon());
    dir.Write("MESSAGES.ENG", SourceFile("data/MESSAGES.ENG"));
    dir.Write("Bible.Win", BibleWin("kjv|KJV"));
  }
  // The home folder as the store names it (lower case, trailing backslash).
  std::string Home() const { return text::Lower(dir.Dos()); }
  std::string BibleWin(const std::string& version_line) const {
    const std::string home = Home();
    return "; VsrVersion=703\r\n; HDPATH " + home +
           "\r\n; LANGUAGE ENG \"MS Sans Serif\" \"Courier\" TranslateDosToWindows\r\n l=\"" +
           home + "\"\r\n2d=\"" + home + version_line + "\"\r\n n=\"" + home + "notes\"\r\n";
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir.path() / name); }

  TempDir dir;
};

// Runs `answer` on the modal dialog that the next call opens.
inline void AnswerModal(std::function<void(QWidget&)> answer) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr && ++*tries < 300) return;
    timer->stop();
    timer->deleteLater();
    if (modal != nullptr) answer(*modal);
  });
  timer->start(10);
}

// The program's context over a library, with the home folder entered.
class ShellTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GuiTestApp(); }
  void SetUp() override { Enter(); }
  void Enter() {
    context = std::make_unique<shell::ShellContext>(ui, DriveMap());
    std::string problem;
    ASSERT_TRUE(shell::EnterHomeFolder(
        context->host, QString::fromStdString(library.dir.path().string()), problem))
        << problem;
  }

  Library library;
  ScriptedUi ui;
  std::unique_ptr<shell::ShellContext> context;
};

}  // namespace versara::testing

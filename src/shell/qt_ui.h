// The UI seam over Qt: modal message boxes whose kind and buttons come from the style
// number, the busy cursor, event pumping, status texts and the request to close the main
// window.
#pragma once

#include <QString>
#include <functional>

#include "platform/ui_services.h"

class QWidget;

namespace versara::shell {

class QtUi : public UiServices {
 public:
  int ShowMessageBox(std::string_view text, int style, std::string_view title) override;
  void ShowStatus(std::string_view text) override;
  void SetBusyCursor(bool busy) override;
  void ProcessEvents() override;
  void CloseMainWindow() override;

  // The window boxes are shown over (null: none).
  void set_parent(QWidget* parent) { parent_ = parent; }
  // Where status texts go, and what closing the main window means.
  std::function<void(const QString&)> on_status;
  std::function<void()> on_close_main_window;

  // The caption of a box of a dialog kind (16, 32, 48, 64).
  static QString KindCaption(int kind);

 private:
  QWidget* parent_ = nullptr;
  bool busy_ = false;
};

}  // namespace versara::shell

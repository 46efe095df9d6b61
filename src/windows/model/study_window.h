// One study window as the models see it: its state fields, guard flags, creation serial
// number and signature, and its paragraph buffer. The widget that shows it is reached
// through a WindowView; the kind's model fills in how the window follows a verse.
#pragma once

#include <functional>
#include <string>

#include "platform/ui_services.h"
#include "windows/document/paragraph_buffer.h"
#include "windows/document/rtf_writer.h"
#include "windows/model/window_kinds.h"
#include "windows/model/window_state.h"
#include "windows/model/window_view.h"

namespace versara {

class StudyWindow {
 public:
  StudyWindow(const RtfWriter& writer, UiServices& ui) : buffer(writer, ui) {}
  StudyWindow(const StudyWindow&) = delete;
  StudyWindow& operator=(const StudyWindow&) = delete;

  WindowKind kind() const { return WindowKindOf(state.FormId); }
  ContentType content_type() const { return ContentTypeOf(state.NoteType); }
  // Live windows take part in enumerations; closing ones do not.
  bool live() const { return !flags.closing; }

  WindowView& view() { return view_ != nullptr ? *view_ : null_view_; }
  const WindowView& view() const { return view_ != nullptr ? *view_ : null_view_; }
  void AttachView(WindowView* view) { view_ = view; }

  WindowState state;
  WindowFlags flags;
  int32_t serial = 0;
  std::string signature = kWindowSignature;
  ParagraphBuffer buffer;
  // Makes this window show verse v when another window moves there (synchronised
  // scrolling); set by the model of the window's kind.
  std::function<void(int v)> follow_verse;

 private:
  WindowView* view_ = nullptr;
  WindowView null_view_;
};

}  // namespace versara

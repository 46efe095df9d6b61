// What the selection and note-set dialogs ask of the main window: the help file at a
// context, and the text viewer shown modally in the main window's way.
#pragma once

#include <functional>

#include "windows/model/module_texts.h"

namespace versara::shell {

struct SelectionHooks {
  std::function<void(int context)> help;
  std::function<void(const ShownText& shown)> show_text;
};

}  // namespace versara::shell

// The window models the Qt views are built on.
#pragma once

#include "windows/model/image_window.h"
#include "windows/model/input_dialog.h"
#include "windows/model/model_settings.h"
#include "windows/model/module_lists.h"
#include "windows/model/note_window.h"
#include "windows/model/passage_window.h"
#include "windows/model/study_window.h"
#include "windows/model/tiling.h"
#include "windows/model/verse_double_click.h"
#include "windows/model/window_keys.h"
#include "windows/model/window_kinds.h"
#include "windows/model/window_placement.h"
#include "windows/model/window_registry.h"
#include "windows/model/window_services.h"
#include "windows/model/window_view.h"

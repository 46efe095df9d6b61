// The font metrics the RTF font table asks for, answered from the fonts installed here
// (fontconfig through Qt): the family class and pitch bits of the pitch-and-family byte and
// a Windows character set. A font that is not installed has no metrics, so the writer lists
// it by name only.
#pragma once

#include "windows/document/font_metrics.h"

namespace versara {

class QtFontMetrics : public FontMetrics {
 public:
  // Needs a QGuiApplication.
  std::optional<FontTextMetrics> MetricsOf(std::string_view font_name) const override;
};

}  // namespace versara

/*
 * Looks up an installed font by name and describes it in the terms of a Windows font table. The
 * name is matched first, and the family's installed spelling then drives the queries for pitch,
 * scalability and writing systems. A name without a match gives no metrics at all, not a default.
 */
#include "windows/rtfview/qt_font_metrics.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace versara {

namespace {

// Windows character sets.
constexpr uint8_t kAnsiCharset = 0;
constexpr uint8_t kSymbolCharset = 2;
constexpr uint8_t kGreekCharset = 161;
constexpr uint8_t kVietnameseCharset = 163;
constexpr uint8_t kHebrewCharset = 177;
constexpr uint8_t kRussianCharset = 204;

// The order decides for fonts with several scripts: one that covers Latin and Greek reports ANSI,
// and the other sets are reached only without Latin.
uint8_t CharsetOf(const QString& family) {
  const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
  if (systems.contains(QFontDatabase::Latin)) return kAnsiCharset;
  if (systems.contains(QFontDatabase::Greek)) return kGreekCharset;
  if (systems.contains(QFontDatabase::Hebrew)) return kHebrewCharset;
  if (systems.contains(QFontDatabase::Cyrillic)) return kRussianCharset;
  if (systems.contains(QFontDatabase::Vietnamese)) return kVietnameseCharset;
  if (systems.contains(QFontDatabase::Symbol)) return kSymbolCharset;
  return kAnsiCharset;
}

// Fontconfig does not tell the family class; the name usually does.
uint8_t FamilyOf(const QString& family, bool fixed) {
  // Fixed pitch outranks the name, so a fixed font with "sans" in its name is still modern.
  if (fixed) return font_family::kModern;
  const QString name = family.toLower();
  // Tested before "serif", since a name such as "Sans Serif" contains both words.
  if (name.contains("sans")) return font_family::kSwiss;
  if (name.contains("serif") || name.contains("roman") || name.contains("times")) {
    return font_family::kRoman;
  }
  if (name.contains("script")) return font_family::kScript;
  return font_family::kDontCare;
}

}  // namespace

std::optional<FontTextMetrics> QtFontMetrics::MetricsOf(std::string_view font_name) const {
  const QString wanted = QString::fromUtf8(font_name.data(), qsizetype(font_name.size()));
  if (wanted.trimmed().isEmpty()) return std::nullopt;
  QString family;
  for (const QString& installed : QFontDatabase::families()) {
    if (installed.compare(wanted, Qt::CaseInsensitive) == 0) {
      family = installed;
      break;
    }
  }
  if (family.isEmpty()) return std::nullopt;
  const bool fixed = QFontDatabase::isFixedPitch(family);
  uint8_t pitch = 0;
  if (fixed) pitch |= font_pitch::kFixed;
  if (QFontDatabase::isSmoothlyScalable(family))
    pitch |= font_pitch::kTrueType | font_pitch::kVector;
  FontTextMetrics metrics;
  // Class and pitch share one byte, each in its own bits, so OR keeps both.
  metrics.pitch_and_family = uint8_t(FamilyOf(family, fixed) | pitch);
  metrics.char_set = CharsetOf(family);
  return metrics;
}

}  // namespace versara

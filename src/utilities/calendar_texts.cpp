/*
 * Fills the calculator's texts in one pass through a message, each group reading on where the last
 * one stopped, so the calls must keep the catalogue's order.
 */
#include "utilities/calendar_texts.h"

namespace versara::calendar {

namespace {

template <size_t N>
void ReadLines(MessageCatalog& messages, std::array<std::string, N>& texts) {
  for (std::string& text : texts) {
    std::string line = messages.NextMessageLine();
    if (messages.end_of_message()) return;
    // An empty line still uses up its place, so the texts after it stay aligned.
    if (!line.empty()) text = std::move(line);
  }
}

}  // namespace

CalendarTexts ReadCalendarTexts(MessageCatalog& messages) {
  CalendarTexts texts;
  std::string caption = messages.GetMessage(kCalendarMessage);
  if (messages.end_of_message() && caption.empty()) return texts;
  if (!caption.empty()) texts.caption = std::move(caption);
  ReadLines(messages, texts.months);
  ReadLines(messages, texts.weekdays);
  ReadLines(messages, texts.labels);
  ReadLines(messages, texts.eras);
  ReadLines(messages, texts.buttons);
  return texts;
}

}  // namespace versara::calendar

// libFuzzer target over the RTF reader of the view: the input, after a first byte that picks
// the script type, is read as RTF and as raw text, laid into a text document as the view
// shows it, and its caret map asked both ways. Damaged RTF may read as any text but never
// crash.
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "windows/rtfview/gui_test_app.h"
#include "windows/rtfview/rtf_reader.h"
#include "windows/rtfview/rtf_text_document.h"

namespace {

using namespace versara;

void Show(const RtfDocument& doc) {
  QTextDocument text;
  FillTextDocument(doc, text);
  const CaretMap& map = doc.caret_map;
  for (int p = -1; p <= map.document_length() + 1; p += 1 + map.document_length() / 64)
    map.PositionAt(map.VisibleAt(p));
  map.PositionAt(map.visible_length() + 1);
  doc.PlainText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  versara::testing::GuiTestApp();
  const std::string_view rtf(reinterpret_cast<const char*>(data + 1), size - 1);
  Show(ReadRtf(rtf, RtfReadOptions{int(data[0] % 9) - 1}));
  Show(ReadRawText(rtf));
  return 0;
}

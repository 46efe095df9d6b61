// Showing the document: the RTF view, or the diagnostic raw view with its dump files.
#include "windows/document/paragraph_buffer.h"

namespace versara {

namespace {

void WriteDiagnosticFile(IoLib& io, const std::string& name, std::string_view content) {
  IoFile* file = nullptr;
  if (!io.VBOpen(name, io_kind::kBinaryCreate, file)) {
    io.VBClose(file);
    return;
  }
  io.VBPutBlock(file, content.data(), uint32_t(content.size()));
  io.VBClose(file);
}

}  // namespace

void ParagraphBuffer::LoadIntoBox(RichTextTarget& box, IoLib* io, std::string_view directory) {
  const ColourRef background = writer_.background();
  if (raw_view) {
    // The raw view shows every character of the document.
    for (int i = 0; i <= last_; ++i) visible_lengths_[size_t(i)] = rtf_lengths_[size_t(i)];
    if (io != nullptr) {
      const std::string folder(directory);
      WriteDiagnosticFile(*io, folder + kDiagnosticDocumentFile, std::string(document()) + "\r\n");
      WriteDiagnosticFile(*io, folder + kDiagnosticLogFile,
                          "DMPINIT =================================\r\n");
    }
    box.SetRawText(document(), background);
  } else {
    box.SetRtf(document(), background);
  }
  box.HideFormScrollBars();
}

}  // namespace versara

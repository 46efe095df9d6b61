// The numbered message file of the user's language: every caption, menu line and message
// box text of the program. The whole file is held as one text with an index of its
// messages; a shared read cursor walks the lines of the message last fetched.
//
// File layout (see doc/formats/message-file.md): blocks introduced by "$$" + three digits +
// one character, the first line of a block being the rest of its marker line; the end
// marker "$$999" + one character + a four-digit check number. "%" stands for "$" before the
// end marker. The file is DOS text (code page 437); the held text is Windows (1252) bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/io/iolib.h"

namespace versara {

// Results of LoadMessages.
namespace message_status {
inline constexpr int kLoaded = 0;       // loaded now, or already loaded
inline constexpr int kCannotOpen = 1;   // the file cannot be opened or read
inline constexpr int kCheckFailed = 3;  // check number wrong or missing; see `problem`
}  // namespace message_status

inline constexpr int kMaxIndexedMessages = 255;
inline constexpr size_t kMaxMessageFileSize = 65535;  // offsets into the text are 16-bit
inline constexpr size_t kMaxMessageLine = 80;         // characters GetMessage/NextMessageLine keep
inline constexpr int kNoMessageNumber = 32767;        // an unused slot of the number table
inline constexpr std::string_view kEndMarker = "$$999";
inline constexpr int kMinCheckNumber = 1000;
inline constexpr int kMaxCheckNumber = 9999;

// A numbered message box as ShowNumberedMessage shows it.
struct NumberedMessage {
  std::string title;  // the message's first line
  std::string body;   // its following lines joined by single spaces, then " <extra>"
  int style = 48;     // 48 warning, 64 information (negative message number)
};

class MessageCatalog {
 public:
  // Reads the whole file `path` (a DOS path) through io. A file that is already loaded is
  // not read again (0). A file larger than kMaxMessageFileSize cannot be indexed with 16-bit
  // offsets: it is not read and the result is kCheckFailed with no message indexed.
  int LoadMessages(IoLib& io, std::string_view path);
  // The same over the bytes of a file already read (the command-line tool, tests, fuzzing).
  int LoadMessagesFromBytes(std::string_view file_bytes);
  // Forgets the text and its index, so that another file can be loaded (start-up falls
  // back to English this way; shutdown releases it).
  void Release();

  bool loaded() const { return loaded_; }
  // Called by the first GetMessage (or LookupInMessage) while nothing is loaded, and then
  // forgotten: a caller that skips loading the file for speed has it loaded here once a
  // message is wanted after all, such as the text of a failure.
  std::function<void()> load_when_needed;
  int message_count() const { return int(numbers_.size()); }
  // Message numbers in stored order (an out-of-order file keeps its order here).
  const std::vector<uint16_t>& numbers() const { return numbers_; }
  // Why the last load did not give 0: empty, or a short English sentence.
  const std::string& problem() const { return problem_; }
  // The check number stored after the end marker (-1 when there is none) and the one the
  // text before the marker yields (-1 without an end marker), as the last load found them.
  int stored_check_number() const { return stored_check_; }
  int computed_check_number() const { return computed_check_; }
  // Faults the reader tolerates but a message file should not have, found by the last
  // load: numbers out of ascending order, repeated numbers, "$$" without three digits,
  // markers past the 255th, lines longer than 80 characters (cut when read). The loading
  // result does not depend on them.
  const std::vector<std::string>& warnings() const { return warnings_; }

  // The first line of message n (n from 1) with its leading fields removed, at most 80
  // characters read; moves the cursor to the next line and clears the end flag. Empty with
  // the end flag set when nothing is loaded or message n does not exist.
  std::string GetMessage(int n);
  // The next line of the current message as stored (spaces kept, at most 80 characters).
  // Empty with the end flag set at the next marker, at the end marker or when the flag
  // is already set.
  std::string NextMessageLine();
  bool end_of_message() const { return end_of_message_; }

  // The first field (as a number, 0 when it is none) of the first line after the first
  // line of message n whose second field equals name, both compared in lower case; -1 when
  // no line matches or message n does not exist. Fields are split as in Install.Msg.
  int LookupInMessage(std::string_view name, int n);

  // The title, body and style of ShowNumberedMessage(n, extra): the body joins the lines
  // after the first, each trimmed, up to the first empty one; a non-blank extra text
  // follows as " <extra>". A negative n takes message -n as information (style 64).
  NumberedMessage ComposeNumberedMessage(int n, std::string_view extra);

  // Every following line of message n up to the end of the message (the first empty line
  // is included as ""; reading stops only at the message's end). For lists such as the
  // 100 menu lines after message 10. Uses the shared cursor.
  std::vector<std::string> MessageLines(int n);

  // The check number of the text before the end marker: every byte except CR counts,
  // weighted by its position among the counted bytes, see the format document. Always in
  // 1000..9998.
  static int CheckNumber(std::string_view text_before_marker);
  // The file bytes with the check number after the end marker replaced by the one of
  // its text. A file without an end marker gets one (CR LF, "$$999", a space, the number,
  // CR LF) appended; a marker without room for the number is completed. The result loads
  // with status 0 unless it is too large.
  static std::string Seal(std::string_view file_bytes);

 private:
  struct Entry {
    uint16_t number;
    uint16_t offset;  // of the message's first line in text_
  };
  std::string ReadLineAt(size_t& pos) const;

  bool loaded_ = false;
  std::string text_;  // Windows bytes, CRs removed, up to the end marker's first "$"
  std::vector<uint16_t> numbers_;
  std::vector<Entry> entries_;
  size_t cursor_ = 0;
  bool end_of_message_ = true;
  std::string problem_;
  std::vector<std::string> warnings_;
  int stored_check_ = -1;
  int computed_check_ = -1;
};

}  // namespace versara

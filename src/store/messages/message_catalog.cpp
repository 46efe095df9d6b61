#include "store/messages/message_catalog.h"

#include <algorithm>
#include <limits>

#include "store/config/startup.h"
#include "store/core/text.h"
#include "store/messages/char_translation.h"

namespace versara {

namespace {

// The check number's modulus: a prime, so that a change of one byte (by less than the
// modulus) always changes the number, and a weight that is never a multiple of it.
constexpr uint64_t kCheckModulus = 8999;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The four digits at offset p of the file, or -1.
int FourDigitsAt(std::string_view bytes, size_t p) {
  if (p > bytes.size() || bytes.size() - p < 4) return -1;
  int value = 0;
  for (size_t i = p; i < p + 4; ++i) {
    if (!IsDigit(bytes[i])) return -1;
    value = value * 10 + (bytes[i] - '0');
  }
  return value;
}

// CR LF and a lone CR become one LF: every line ends in LF.
std::string WithLineFeeds(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

}  // namespace

int MessageCatalog::CheckNumber(std::string_view text_before_marker) {
  // Each term is below 2^22, so the sum cannot overflow for any text below terabytes and
  // is reduced once at the end; the weight k mod (modulus - 1) + 1 is kept as a counter.
  uint64_t sum = 0;
  uint64_t weight = 1;
  for (char c : text_before_marker) {
    if (c == '\r') continue;
    sum += uint64_t(uint8_t(c)) * weight;
    if (++weight == kCheckModulus) weight = 1;
  }
  return int(kMinCheckNumber + sum % kCheckModulus);
}

std::string MessageCatalog::Seal(std::string_view file_bytes) {
  std::string out(file_bytes);
  size_t marker = out.find(kEndMarker);
  if (marker == std::string::npos) {
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
    marker = out.size();
    out += std::string(kEndMarker) + " 0000\r\n";
  }
  size_t separator = marker + kEndMarker.size();
  if (separator >= out.size() || out[separator] == '\r' || out[separator] == '\n') {
    out.insert(separator, " ");
  }
  size_t digits = separator + 1;
  size_t run = 0;
  while (digits + run < out.size() && IsDigit(out[digits + run])) ++run;
  out.erase(digits, run);
  out.insert(digits, std::to_string(CheckNumber(std::string_view(out).substr(0, marker))));
  return out;
}

void MessageCatalog::Release() {
  loaded_ = false;
  text_.clear();
  numbers_.clear();
  entries_.clear();
  cursor_ = 0;
  end_of_message_ = true;
  problem_.clear();
  warnings_.clear();
  stored_check_ = -1;
  computed_check_ = -1;
}

int MessageCatalog::LoadMessages(IoLib& io, std::string_view path) {
  if (loaded_) return message_status::kLoaded;
  IoFile* file = nullptr;
  if (!io.VBOpen(path, io_kind::kBinaryRead, file)) {
    io.VBClose(file);  // takes the pending result of the failed open
    problem_ = "cannot open " + std::string(path);
    return message_status::kCannotOpen;
  }
  // Read at most one byte more than a message file may hold, so that a huge file is
  // recognised without reading it whole.
  std::string bytes(kMaxMessageFileSize + 1, '\0');
  size_t filled = 0;
  bool failed = false;
  while (filled < bytes.size()) {
    int count = int(bytes.size() - filled);
    if (!io.VBGetBlock(file, bytes.data() + filled, count)) {
      failed = IoLib::LastResult(file) != 0;
      break;
    }
    if (count <= 0) break;
    filled += size_t(count);
  }
  io.VBClose(file);
  if (failed) {
    problem_ = "cannot read " + std::string(path);
    return message_status::kCannotOpen;
  }
  bytes.resize(filled);
  return LoadMessagesFromBytes(bytes);
}

int MessageCatalog::LoadMessagesFromBytes(std::string_view file_bytes) {
  if (loaded_) return message_status::kLoaded;
  Release();
  if (file_bytes.size() > kMaxMessageFileSize) {
    problem_ = "the file is larger than " + std::to_string(kMaxMessageFileSize) +
               " bytes; its messages cannot be indexed";
    return message_status::kCheckFailed;
  }
  loaded_ = true;
  int status = message_status::kLoaded;

  size_t marker = file_bytes.find(kEndMarker);
  if (marker == std::string_view::npos) {
    problem_ = "no end marker $$999";
    return message_status::kCheckFailed;
  }
  std::string_view before = file_bytes.substr(0, marker);
  computed_check_ = CheckNumber(before);
  stored_check_ = FourDigitsAt(file_bytes, marker + kEndMarker.size() + 1);
  if (stored_check_ != computed_check_) {
    status = message_status::kCheckFailed;
    problem_ = stored_check_ < 0 ? "no check number after the end marker"
                                 : "check number " + std::to_string(stored_check_) +
                                       " does not match " + std::to_string(computed_check_);
  }

  std::string text(before);
  TranslateText(text, translate_kind::kDosToWindows);
  for (char& c : text) {
    if (c == '%') c = '$';
  }
  text_ = WithLineFeeds(text);

  int previous = -1;
  int extra_markers = 0;
  size_t i = 0;
  while (i + 1 < text_.size()) {
    if (text_[i] != '$' || text_[i + 1] != '$') {
      ++i;
      continue;
    }
    if (i + 4 >= text_.size() || !IsDigit(text_[i + 2]) || !IsDigit(text_[i + 3]) ||
        !IsDigit(text_[i + 4])) {
      warnings_.push_back("\"$$\" without a message number at offset " + std::to_string(i));
      i += 2;
      continue;
    }
    int number = (text_[i + 2] - '0') * 100 + (text_[i + 3] - '0') * 10 + (text_[i + 4] - '0');
    // The first line starts six characters after the marker's first "$", or at the line
    // end when the marker line is shorter than that.
    size_t first = i + 6;
    size_t line_end = text_.find('\n', i + 2);
    if (line_end != std::string::npos && line_end < first) first = line_end;
    if (first > text_.size()) first = text_.size();
    i = first;
    if (int(entries_.size()) >= kMaxIndexedMessages) {
      ++extra_markers;
      continue;
    }
    if (number == previous) {
      warnings_.push_back("message " + std::to_string(number) + " appears twice");
    } else if (number < previous) {
      warnings_.push_back("message " + std::to_string(number) + " follows message " +
                          std::to_string(previous) + " and cannot be found");
    }
    previous = std::max(previous, number);
    entries_.push_back({uint16_t(number), uint16_t(first)});
    numbers_.push_back(uint16_t(number));
  }
  if (!entries_.empty()) {
    // Lines are read at most 80 characters long; a longer line is cut when it is read.
    size_t start = text_.rfind('\n', entries_.front().offset);
    start = start == std::string::npos ? 0 : start + 1;
    int line_number = 1 + int(std::count(text_.begin(), text_.begin() + start, '\n'));
    for (size_t pos = start; pos < text_.size(); ++line_number) {
      size_t end = text_.find('\n', pos);
      if (end == std::string::npos) end = text_.size();
      size_t length = end - pos;
      // A marker line's text begins after the marker's six characters.
      if (text_.compare(pos, 2, "$$") == 0) length = length > 6 ? length - 6 : 0;
      if (length > kMaxMessageLine) {
        warnings_.push_back("line " + std::to_string(line_number) + " is longer than " +
                            std::to_string(kMaxMessageLine) + " characters");
      }
      pos = end + 1;
    }
  }
  if (extra_markers > 0) {
    warnings_.push_back(std::to_string(extra_markers) + " messages past the " +
                        std::to_string(kMaxIndexedMessages) + "th are not indexed");
  }
  return status;
}

std::string MessageCatalog::ReadLineAt(size_t& pos) const {
  if (pos >= text_.size()) return {};
  size_t end = text_.find('\n', pos);
  if (end == std::string::npos) end = text_.size();
  std::string line = text_.substr(pos, std::min(end - pos, kMaxMessageLine));
  pos = end < text_.size() ? end + 1 : end;
  return line;
}

std::string MessageCatalog::GetMessage(int n) {
  if (!loaded_ && load_when_needed) {
    const std::function<void()> load = std::move(load_when_needed);
    load_when_needed = nullptr;
    load();
  }
  end_of_message_ = true;
  if (!loaded_ || n < 1) return {};
  const Entry* found = nullptr;
  for (const Entry& e : entries_) {
    if (e.number >= n) {
      if (e.number == n) found = &e;
      break;
    }
  }
  if (!found) return {};
  size_t pos = found->offset;
  std::string line = ReadLineAt(pos);
  cursor_ = pos;
  end_of_message_ = false;
  line.erase(0, std::min<size_t>(5, line.size()));
  if (line.size() >= 5 && line[3] == '0' && line[4] == '0') line.erase(0, 5);
  return line;
}

std::string MessageCatalog::NextMessageLine() {
  if (end_of_message_) return {};
  if (cursor_ >= text_.size() || text_.compare(cursor_, 2, "$$") == 0) {
    end_of_message_ = true;
    return {};
  }
  return ReadLineAt(cursor_);
}

int MessageCatalog::LookupInMessage(std::string_view name, int n) {
  // An empty name would match every line without a second field, blank lines included.
  if (name.empty()) return -1;
  GetMessage(n);
  const std::string wanted = text::Lower(name);
  while (true) {
    std::string line = NextMessageLine();
    if (end_of_message_) return -1;
    line = text::Lower(line);
    if (Startup::NthWord(line, 2) != wanted) continue;
    long value = 0;
    if (!text::ParseInt(Startup::NthWord(line, 1), value) ||
        value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      value = 0;
    }
    return int(value);
  }
}

NumberedMessage MessageCatalog::ComposeNumberedMessage(int n, std::string_view extra) {
  NumberedMessage m;
  m.style = 48;
  if (n < 0) {
    n = n == std::numeric_limits<int>::min() ? 0 : -n;
    m.style = 64;
  }
  m.title = GetMessage(n);
  while (true) {
    std::string line = text::Trim(NextMessageLine());
    if (end_of_message_ || line.empty()) break;
    m.body = text::Trim(m.body + " " + line);
  }
  if (!extra.empty() && extra != " ") m.body += " <" + text::Trim(extra) + ">";
  return m;
}

std::vector<std::string> MessageCatalog::MessageLines(int n) {
  std::vector<std::string> lines;
  GetMessage(n);
  while (true) {
    std::string line = NextMessageLine();
    if (end_of_message_) break;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace versara

// What the numbered fatal errors of the store ("Fatal Error No. 51") were doing, so that the
// tool can say what failed.
#pragma once

#include <string>
#include <string_view>

namespace versara::tool {

// The meaning of a fatal message of the form "Fatal Error No. N" (possibly with more text
// after the number), such as "the note map cannot be written"; empty for any other message
// and for a number without one.
std::string FatalNumberMeaning(std::string_view message);

}  // namespace versara::tool

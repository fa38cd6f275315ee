// UTF-8 and UTF-16 transcoding for the conversions at the Linux boundary.
// Malformed input becomes U+FFFD, one per maximal ill-formed subsequence.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Each returns false when the input held anything malformed.
bool Utf8ToUtf16(std::string_view utf8, std::u16string& out);
bool Utf16ToUtf8(std::u16string_view utf16, std::string& out);

}  // namespace platform

// Lines of an FTP directory listing (the Unix "ls -l" form and the DOS form)
// read into entries, and the other answers of a server that the layer reads.
// The text comes from the server: every field is checked and a line that
// does not parse is left out.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace platform::inet {

struct FtpListEntry {
  std::string name;
  bool directory = false;
  uint64_t size = 0;
  // Seconds since 1970 in UTC; 0 when the line gives no time.
  int64_t modified = 0;
};

// `now` (seconds since 1970, UTC) gives the year of Unix lines that show a
// time of day instead of a year: the latest year that puts the date no more
// than a day after `now`.
std::vector<FtpListEntry> ParseFtpListing(std::string_view text, int64_t now);

// An MDTM answer's "YYYYMMDDhhmmss[.fff]" as seconds since 1970 (UTC); -1
// when malformed.
int64_t ParseFtpTimeValue(std::string_view text);

// True when a FEAT answer (RFC 2389: one feature a line, each after a
// blank) lists UTF8, in any case.
bool FtpFeaturesListUtf8(std::string_view reply);

}  // namespace platform::inet

/*
 * Turns the text answers of an FTP server into entries, times and a yes or no. ParseFtpListing
 * cuts a listing into lines and picks DosLine or UnixLine by the first character; both split
 * columns with Fields, check them with Number and ClockTime, and get seconds through Seconds and
 * DaysFromCivil. A column that cannot be read comes back as an empty optional or -1 and drops its
 * line, while the lines around it still count. Nothing is kept between calls, and the views point
 * into the caller's text until an entry copies its name.
 */
#include "inet/ftp_listing.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>

namespace platform::inet {
namespace {

// Runs of blanks separate fields, and a short line gives fewer than count, so callers test the
// size before indexing. For "a  b  c" and a count of 2 the fields are "a" and "b", and rest is "
// c".
std::vector<std::string_view> Fields(std::string_view line, size_t count, std::string_view* rest) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (fields.size() < count) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at >= line.size()) break;
    size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    fields.push_back(line.substr(at, end - at));
    at = end;
  }
  // The name is what follows the last field after one blank; names may hold
  // further blanks, including leading ones.
  if (at < line.size()) ++at;
  *rest = at < line.size() ? line.substr(at) : std::string_view();
  return fields;
}

std::optional<uint64_t> Number(std::string_view text) {
  uint64_t value = 0;
  if (text.empty()) return std::nullopt;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: "12a", "-1" and a value over 64 bits are refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Counts from 0, so "Jan" is 0 and UnixLine adds 1; -1 also tells it that a column is not the
// month.
int Month(std::string_view text) {
  static constexpr std::array<std::string_view, 12> names{"jan", "feb", "mar", "apr", "may", "jun",
                                                          "jul", "aug", "sep", "oct", "nov", "dec"};
  if (text.size() != 3) return -1;
  for (size_t i = 0; i < names.size(); ++i) {
    bool same = true;
    for (size_t c = 0; c < 3; ++c)
      if (std::tolower(static_cast<unsigned char>(text[c])) != names[i][c]) same = false;
    if (same) return static_cast<int>(i);
  }
  return -1;
}

int64_t DaysFromCivil(int64_t year, int month, int day) {
  // The year is taken to start in March, which puts the leap day at its end; January and February
  // belong to the year before.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // Days before a month counted from March: April is 1, and (153 * 1 + 2) / 5 = 31.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years hold 146097 days, and 719468 moves day 0 to 1970-01-01: that date gives 4 * 146097 +
  // 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

std::optional<int64_t> Seconds(int64_t year, int month, int day, int hour, int minute, int second) {
  // The lower bound of 1970 keeps results from going negative, which leaves -1 free as
  // ParseFtpTimeValue's failure mark. Second 60 admits a leap second.
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 60)
    return std::nullopt;
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

int64_t YearOf(int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t year = 1970;
  while (DaysFromCivil(year + 1, 1, 1) <= days) ++year;
  return year;
}

std::optional<std::pair<int, int>> ClockTime(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto hour = Number(text.substr(0, colon));
  auto minute = Number(text.substr(colon + 1));
  if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  return std::pair{static_cast<int>(*hour), static_cast<int>(*minute)};
}

std::optional<FtpListEntry> UnixLine(std::string_view line, int64_t now) {
  std::string_view name;
  std::vector<std::string_view> fields = Fields(line, 8, &name);
  // A "total 24" line has too few fields and falls out here; the mode needs its type letter and
  // nine permission characters.
  if (fields.size() < 8 || fields[0].size() < 10) return std::nullopt;
  char kind = fields[0][0];
  if (kind != '-' && kind != 'd' && kind != 'l') return std::nullopt;
  // Some servers leave out the group: the size is then the fourth field.
  size_t sizeField = 4;
  // With "-rw-r--r-- 1 ftp 120 Jan 5 2020 a.txt" eight fields would take in the name and put "Jan"
  // at index 4, so the line is split again into seven.
  if (Month(fields[5]) < 0 && Month(fields[4]) >= 0) {
    sizeField = 3;
    fields = Fields(line, 7, &name);
  }
  if (name.empty()) return std::nullopt;
  auto size = Number(fields[sizeField]);
  int month = Month(fields[sizeField + 1]);
  auto day = Number(fields[sizeField + 2]);
  std::string_view yearOrTime = fields[sizeField + 3];
  if (!size || month < 0 || !day) return std::nullopt;
  std::optional<int64_t> when;
  if (auto clock = ClockTime(yearOrTime)) {
    // In mid-January 2024, "Dec 31 23:00" is too late for 2025 and 2024 and becomes 2023. Starting
    // a year ahead lets "Jan 1 00:30", read at noon on December 31, fall in the new year.
    for (int64_t year = YearOf(now) + 1; year >= YearOf(now) - 1 && !when; --year) {
      auto candidate = Seconds(year, month + 1, static_cast<int>(*day), clock->first, clock->second, 0);
      if (candidate && *candidate <= now + 86400) when = candidate;
    }
  } else if (auto year = Number(yearOrTime)) {
    when = Seconds(static_cast<int64_t>(*year), month + 1, static_cast<int>(*day), 0, 0, 0);
  }
  if (!when) return std::nullopt;
  FtpListEntry entry;
  entry.directory = kind == 'd';
  // "latest -> v2" is stored as "latest", and a link is not marked as a directory.
  if (kind == 'l') {
    size_t arrow = name.find(" -> ");
    if (arrow != std::string_view::npos) name = name.substr(0, arrow);
    if (name.empty()) return std::nullopt;
  }
  entry.name = std::string(name);
  entry.size = *size;
  entry.modified = *when;
  return entry;
}

// "12-18-26  12:43AM       <DIR>          name" or with a size in place of <DIR>.
std::optional<FtpListEntry> DosLine(std::string_view line) {
  std::string_view name;
  std::vector<std::string_view> fields = Fields(line, 3, &name);
  if (fields.size() < 3 || name.empty()) return std::nullopt;
  // Names are padded to a column: blanks before the name are not part of it.
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  if (name.empty()) return std::nullopt;
  std::string_view date = fields[0];
  // Tested first because the indexing and substr below need at least eight characters.
  if (date.size() != 8 && date.size() != 10) return std::nullopt;
  if (date[2] != '-' || date[5] != '-') return std::nullopt;
  auto month = Number(date.substr(0, 2));
  auto day = Number(date.substr(3, 2));
  auto year = Number(date.substr(6));
  if (!month || !day || !year) return std::nullopt;
  int64_t fullYear = static_cast<int64_t>(*year);
  // 69 becomes 2069 and 70 becomes 1970.
  if (date.size() == 8) fullYear += fullYear < 70 ? 2000 : 1900;
  std::string_view time = fields[1];
  if (time.size() < 7) return std::nullopt;
  std::string_view half = time.substr(time.size() - 2);
  auto clock = ClockTime(time.substr(0, time.size() - 2));
  if (!clock || clock->first < 1 || clock->first > 12) return std::nullopt;
  // 12 wraps to 0 first, so 12:43AM is 0:43 and 12:43PM is 12:43.
  int hour = clock->first % 12;
  if (half == "PM" || half == "pm") hour += 12;
  else if (half != "AM" && half != "am") return std::nullopt;
  auto when = Seconds(fullYear, static_cast<int>(*month), static_cast<int>(*day), hour, clock->second, 0);
  if (!when) return std::nullopt;
  FtpListEntry entry;
  entry.name = std::string(name);
  entry.modified = *when;
  if (fields[2] == "<DIR>") {
    entry.directory = true;
  } else {
    auto size = Number(fields[2]);
    if (!size) return std::nullopt;
    entry.size = *size;
  }
  return entry;
}

}  // namespace

std::vector<FtpListEntry> ParseFtpListing(std::string_view text, int64_t now) {
  std::vector<FtpListEntry> entries;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    // A DOS line starts with its date, a Unix line with its mode letter, so one character decides.
    std::optional<FtpListEntry> entry =
        std::isdigit(static_cast<unsigned char>(line[0])) ? DosLine(line) : UnixLine(line, now);
    if (entry) entries.push_back(std::move(*entry));
  }
  return entries;
}

int64_t ParseFtpTimeValue(std::string_view text) {
  if (text.size() < 14) return -1;
  auto digits = [&](size_t at, size_t count) { return Number(text.substr(at, count)); };
  auto year = digits(0, 4), month = digits(4, 2), day = digits(6, 2);
  auto hour = digits(8, 2), minute = digits(10, 2), second = digits(12, 2);
  if (!year || !month || !day || !hour || !minute || !second) return -1;
  // A fraction is accepted and dropped: "20240102030405.123" gives the same second as without it.
  if (text.size() > 14 && text[14] != '.') return -1;
  auto when = Seconds(static_cast<int64_t>(*year), static_cast<int>(*month), static_cast<int>(*day),
                      static_cast<int>(*hour), static_cast<int>(*minute), static_cast<int>(*second));
  return when ? *when : -1;
}

bool FtpFeaturesListUtf8(std::string_view reply) {
  for (size_t start = 0; start < reply.size();) {
    size_t end = reply.find('\n', start);
    if (end == std::string_view::npos) end = reply.size();
    std::string_view line = reply.substr(start, end - start);
    start = end + 1;
    // The lines with the reply code, such as "211-Features:" and "211 End", start with a digit and
    // are passed over.
    if (line.empty() || line.front() != ' ') continue;
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.size() == 4 && std::toupper(static_cast<unsigned char>(line[0])) == 'U' &&
        std::toupper(static_cast<unsigned char>(line[1])) == 'T' &&
        std::toupper(static_cast<unsigned char>(line[2])) == 'F' && line[3] == '8')
      return true;
  }
  return false;
}

}  // namespace platform::inet

#include "web/components/ini_text.h"

#include <platform/files.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool Same(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<std::string_view> HeaderName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  return Trim(line.substr(0, line.find(']')));
}

bool IsBlank(std::string_view line) { return Trim(line).empty(); }

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if ((!trimmed.empty() && trimmed.front() == ';') || HeaderName(line)) return std::nullopt;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = Trim(line.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return KeyLine{key, Trim(line.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

bxCIniText::bxCIniText(LPCSTR fileName, bool fresh) : bxCIniSettings(fileName) {
  if (fresh) return;
  HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
  if (file == INVALID_HANDLE_VALUE) return;
  std::string bytes;
  char buffer[8192];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read != 0) bytes.append(buffer, read);
  CloseHandle(file);
  m_bRead = TRUE;
  if (bytes.empty()) return;
  const size_t firstBreak = bytes.find('\n');
  if (firstBreak != std::string::npos && firstBreak > 0 && bytes[firstBreak - 1] == '\r') m_newline = "\r\n";
  m_bFinalNewline = bytes.back() == '\n';
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_lines.emplace_back(line);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
}

BOOL bxCIniText::Flush() {
  std::string out;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    out += m_lines[i];
    if (i + 1 < m_lines.size() || m_bFinalNewline) out += m_newline;
  }
  HANDLE file = CreateFileA(m_strFileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  DWORD written = 0;
  const BOOL whole = WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &written, nullptr) &&
                     written == out.size();
  CloseHandle(file);
  return whole;
}

bool bxCIniText::Find(std::string_view section, Range& range) const {
  section = Trim(section);
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const auto name = HeaderName(m_lines[i]);
    if (!name || !Same(*name, section)) continue;
    size_t end = i + 1;
    while (end < m_lines.size() && !HeaderName(m_lines[end])) ++end;
    range = {i, end};
    return true;
  }
  return false;
}

bool bxCIniText::FindKey(const Range& range, std::string_view key, size_t& at) const {
  key = Trim(key);
  for (size_t i = range.header + 1; i < range.end; ++i) {
    const auto line = SplitKeyLine(m_lines[i]);
    if (line && Same(line->key, key)) {
      at = i;
      return true;
    }
  }
  return false;
}

BOOL bxCIniText::GetString(LPCSTR section, LPCSTR name, LPCSTR defaultText, CString& out) {
  Range range{};
  size_t at = 0;
  if (section != nullptr && name != nullptr && Find(section, range) && FindKey(range, name, at)) {
    const std::string_view value = Unquote(SplitKeyLine(m_lines[at])->value);
    out = CString(value.data(), static_cast<int>(value.size()));
  } else {
    out = defaultText != nullptr ? defaultText : "";
  }
  return TRUE;
}

BOOL bxCIniText::GetInt(LPCSTR section, LPCSTR name, LONG defaultValue, LONG* out) {
  Range range{};
  size_t at = 0;
  LONG value = defaultValue;
  if (section != nullptr && name != nullptr && Find(section, range) && FindKey(range, name, at)) {
    const std::string text(Unquote(SplitKeyLine(m_lines[at])->value));
    value = static_cast<LONG>(std::strtoul(text.c_str(), nullptr, 10));
    if (!text.empty() && text[0] == '-') value = static_cast<LONG>(std::strtol(text.c_str(), nullptr, 10));
  }
  if (out != nullptr) *out = value;
  return TRUE;
}

BOOL bxCIniText::WriteString(LPCSTR section, LPCSTR name, LPCSTR text) {
  if (section == nullptr) return FALSE;
  if (name == nullptr) return DeleteSection(section);
  if (text == nullptr) return DeleteValue(section, name);
  const std::string_view key = Trim(name);
  const std::string_view value = text;
  if (key.empty() || value.find_first_of("\r\n") != std::string_view::npos) return FALSE;
  Range range{};
  if (!Find(section, range)) {
    if (!m_lines.empty() && !IsBlank(m_lines.back())) m_lines.emplace_back();
    m_lines.push_back("[" + std::string(Trim(section)) + "]");
    m_lines.push_back(std::string(key) + "=" + std::string(value));
    m_bFinalNewline = true;
    return TRUE;
  }
  size_t at = 0;
  if (FindKey(range, key, at)) {
    m_lines[at] = std::string(SplitKeyLine(m_lines[at])->key) + "=" + std::string(value);
    return TRUE;
  }
  size_t insert = range.end;
  while (insert > range.header + 1 && IsBlank(m_lines[insert - 1])) --insert;
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insert), std::string(key) + "=" + std::string(value));
  if (insert == m_lines.size() - 1) m_bFinalNewline = true;
  return TRUE;
}

BOOL bxCIniText::WriteInt(LPCSTR section, LPCSTR name, LONG value) {
  return WriteString(section, name, std::to_string(static_cast<DWORD>(value)).c_str());
}

BOOL bxCIniText::DeleteSection(LPCSTR section) {
  Range range{};
  if (section == nullptr || !Find(section, range)) return TRUE;
  m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range.header),
                m_lines.begin() + static_cast<std::ptrdiff_t>(range.end));
  return TRUE;
}

BOOL bxCIniText::DeleteValue(LPCSTR section, LPCSTR name) {
  Range range{};
  size_t at = 0;
  if (section != nullptr && name != nullptr && Find(section, range) && FindKey(range, name, at))
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(at));
  return TRUE;
}

BOOL bxCIniText::EnumFirst(LPCSTR section, CString& name) {
  EnumEnd();
  Range range{};
  if (section != nullptr && Find(section, range)) {
    for (size_t i = range.header + 1; i < range.end; ++i)
      if (const auto line = SplitKeyLine(m_lines[i])) m_enumKeys.emplace_back(line->key);
  }
  return EnumNext(name);
}

BOOL bxCIniText::EnumNext(CString& name) {
  if (m_enumAt >= m_enumKeys.size()) return FALSE;
  name = m_enumKeys[m_enumAt++].c_str();
  return TRUE;
}

BOOL bxCIniText::EnumEnd() {
  m_enumKeys.clear();
  m_enumAt = 0;
  return TRUE;
}

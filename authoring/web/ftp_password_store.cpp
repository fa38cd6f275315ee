// The password file: one account a line, "server TAB user TAB password",
// each hex-encoded, CR LF line ends (LF read too). A change writes a new
// file beside the old one and renames it over, so a failed write never
// leaves half a file.
#include "web/ftp_password_store.h"

#include <platform/profile.h>

#include "internal/host_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::string Hex(const std::string& text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// False when the text is no even run of hex digits.
bool Unhex(const std::string& hex, std::string& out) {
  if (hex.size() % 2 != 0) return false;
  out.clear();
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
  }
  return true;
}

struct Entry {
  std::string server, user, password;
};

std::vector<Entry> ReadEntries(const std::string& path) {
  std::vector<Entry> entries;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::string server, user, password;
    Entry e;
    if (std::getline(fields, server, '\t') && std::getline(fields, user, '\t') && std::getline(fields, password) &&
        Unhex(server, e.server) && Unhex(user, e.user) && Unhex(password, e.password))
      entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace

qndFtpPasswordStore::qndFtpPasswordStore() {
  char folder[MAX_PATH] = {};
  if (GetWindowsDirectoryA(folder, sizeof folder) == 0) return;
  const std::string host = platform::HostPath(folder);
  if (!host.empty()) m_path = host + "/ftp_passwords";
}

BOOL qndFtpPasswordStore::Lookup(LPCSTR server, LPCSTR userName, CString& password) const {
  if (m_path.empty()) return FALSE;
  for (const Entry& e : ReadEntries(m_path)) {
    if (e.server == server && e.user == userName) {
      password = e.password.c_str();
      return TRUE;
    }
  }
  return FALSE;
}

BOOL qndFtpPasswordStore::Store(LPCSTR server, LPCSTR userName, LPCSTR password) {
  if (m_path.empty()) return FALSE;
  std::string text;
  for (const Entry& e : ReadEntries(m_path))
    if (e.server != server || e.user != userName) text += Hex(e.server) + '\t' + Hex(e.user) + '\t' + Hex(e.password) + "\r\n";
  if (*password != '\0') text += Hex(server) + '\t' + Hex(userName) + '\t' + Hex(password) + "\r\n";
  const std::string temporary = m_path + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return FALSE;
  fchmod(fd, 0600);
  bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  written = close(fd) == 0 && written;
  if (!written || rename(temporary.c_str(), m_path.c_str()) != 0) {
    unlink(temporary.c_str());
    return FALSE;
  }
  return TRUE;
}

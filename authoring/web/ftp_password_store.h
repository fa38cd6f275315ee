// FTP passwords kept for the user, by server and user name, in a file of
// the settings folder that only the user may read or write (mode 0600). The
// texts are stored hex-encoded so that a password never stands in the file
// as typed; the protection is the file's mode.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

#include <string>

class qndFtpPasswordStore {
 public:
  // The store in the settings folder.
  qndFtpPasswordStore();
  // A store in the given host file (tests).
  explicit qndFtpPasswordStore(std::string path) : m_path(std::move(path)) {}

  // FALSE when none is kept for the account.
  BOOL Lookup(LPCSTR server, LPCSTR userName, CString& password) const;
  // Keeps the password (an empty one forgets the account); FALSE when the
  // file cannot be written.
  BOOL Store(LPCSTR server, LPCSTR userName, LPCSTR password);
  BOOL Forget(LPCSTR server, LPCSTR userName) { return Store(server, userName, ""); }

  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

// The publishing files read from outside, over arbitrary bytes: a player
// package's manifest rewritten for a web folder and for none, the FTP
// password file looked up and rewritten, and an upload list whose files are
// deleted (only inside the list's own scratch folder).
#include <platform/paths.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scratch_file.h"
#include "web/distribution_job.h"
#include "web/ftp_password_store.h"
#include "web/publish_job.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  qndRewriteManifestText(text, "http://host/dir");
  qndRewriteManifestText(text, "");

  static const std::string passwords = fuzz_scratch::Path("publish_files_fuzz", ".pwd");
  if (fuzz_scratch::Write(passwords, data, size)) {
    qndFtpPasswordStore store(passwords);
    CString password;
    store.Lookup("a", "b", password);
    store.Store("server", "user", "secret");
  }
  static const std::string list = fuzz_scratch::Path("publish_files_fuzz", ".ftp");
  if (fuzz_scratch::Write(list, data, size)) qndCPublishJob::DeleteListedFiles(platform::WindowsPath(list).c_str(), TRUE);
  return 0;
}

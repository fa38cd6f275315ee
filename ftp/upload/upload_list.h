// The upload list: one local path a line (CR LF or LF), optionally followed
// by ";" and the name of one server sub-folder to send the file into.
#pragma once

#include <platform/afx/string.h>

#include <cstdint>
#include <vector>

struct qndFtpUploadItem {
  CString sourcePath;   // the local path as written in the line
  CString serverName;   // its file name and extension
  CString subdirectory; // empty when the line names none
  uint32_t size = 0;
};

struct qndFtpUploadList {
  std::vector<qndFtpUploadItem> items;
  // Some line named a file that cannot be read, or a sub-folder that is not
  // one plain name.
  bool missing = false;
  uint64_t total = 0;
};

// FALSE when the list file cannot be opened.
bool qndReadUploadList(LPCSTR listPath, qndFtpUploadList& list);
// One line's item; false when the line counts as missing.
bool qndUploadItemFromLine(const CString& line, qndFtpUploadItem& item);

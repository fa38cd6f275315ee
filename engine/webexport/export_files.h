// Bookkeeping of the static export's output: every file it writes, copies
// or refers to, copies into the output directory (never outside it), the
// log "EXPHTML.LOG", the error detail and the written-files list.
#pragma once

#include <qnden50/webexport.h>

#include <platform/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Statuses of the export.
enum : LONG {
  expReadFailed = 2000,
  expWriteFailed = 2001,
  expOpenFailed = 2005,
  expCreateFailed = 2006,
  expBadTag = 2012,
  expOutOfMemory = 2100,
  expResourceFailed = 2101,
  expNoPresentation = 2200,
};

struct expTrackedFile {
  LONG size = 0;  // -1 a picture by http or ftp address, -2 a sound by address
  std::string path;
  std::string subFolder;
  bool itemPicture = false;
  LONG references = 0;
  LONG width = 0, height = 0;
  const void* item = nullptr;
};

// Log line kinds.
enum expLogKind : int {
  expLogText = 0,
  expLogCannotOpen = 3,
  expLogNotFound = 4,
  expLogCropped = 6,
  expLogAdjusted = 7,
  expLogPictureError = 8,
  expLogPointSize = 9,
  expLogNotWave = 10,
};

// The output directory as the converter keeps it: blanks and tabs trimmed,
// a backslash at the end.
std::string expOutputDirectory(std::string_view directory);

// Whether `relative` (a sub-folder or a file name) stays inside the folder
// it is joined to: no ".." component, no root, no drive.
bool expStaysInside(std::string_view relative);

class expOutputFiles {
 public:
  expOutputFiles(expExportSettings& settings, std::string directory);
  ~expOutputFiles();
  expOutputFiles(const expOutputFiles&) = delete;
  expOutputFiles& operator=(const expOutputFiles&) = delete;

  const std::string& directory() const { return directory_; }
  const std::vector<expTrackedFile>& files() const { return files_; }

  // Creates the log and writes its header; a log that cannot be made only
  // turns logging off.
  void openLog(std::string_view firstPage, std::string_view prefix);
  // Appends one line of `kind`; 2001 when the write fails.
  LONG expLogMessage(int kind, LONG a = 0, LONG b = 0, LONG c = 0, std::string_view text = {});
  // Closes the log and deletes its file.
  void expCloseConverter();

  // Stores the code and the first 1023 characters of `text` in the settings.
  void expSetErrorDetail(LONG code, std::string_view text);

  void expTrackFile(const std::string& path, const std::string& subFolder, LONG size, bool skipDuplicate, bool keep,
                    bool itemPicture = false, LONG width = 0, LONG height = 0, const void* item = nullptr);
  // One more reference to the first record of `path` (any case); FALSE when none.
  bool expCountReference(std::string_view path);
  // Copies `source` into the output directory or its `subFolder`. TRUE when
  // the file is there afterwards; `name` gets the copied file's name.
  bool expCopyToOutput(const std::string& source, const std::string& subFolder, LONG* size, LONG* status,
                       std::string* name);
  // Deletes the tracked files that no page uses.
  void expFinishOutput();
  // Writes the list: one "path[;sub-folder]\r\n" line per used file.
  LONG expWriteFileList(bool append);

 private:
  expExportSettings& settings_;
  std::string directory_;
  std::vector<expTrackedFile> files_;
  // The records of each path in lower case, first record first.
  std::unordered_map<std::string, std::vector<size_t>> byPath_;
  HANDLE log_ = INVALID_HANDLE_VALUE;
  std::string logPath_;
};

// Shows the failure message of an export through `show` (the engine's
// message box when empty); nothing when the result and the detail are 0.
void expReportError(LONG result, const expExportSettings& settings,
                    const std::function<void(const std::string&)>& show = {});

// The outputs for the web: a player package with its sample page, and HTML
// pages, each written into the output folder, or staged in a private
// temporary folder, listed, uploaded over FTP and removed again.
#include "web/distribution_job.h"

#include <platform/afx/message_box.h>
#include <platform/files.h>
#include <qnden50/objects.h>
#include <qnden50/webexport.h>

#include "internal/host_path.h"
#include "web/distribution_ids.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// The paths are kept in Windows form; the standard streams need the host's form.
std::string Host(const CString& path) { return platform::HostPath(static_cast<LPCSTR>(path)); }

// Lines of a text file, LF or CR LF; false when it cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened as binary, so the carriage return of a CR LF is still there and is taken
    // off by hand.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // Reaching the end of the file is normal; only a real read error counts as failure.
  return !in.bad();
}

// Writes a new file beside `path` and renames it over, so the old bytes
// never outlive a shorter text.
bool ReplaceFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".new";
  {
    // The inner block closes the stream before the rename. The flush is tested because buffered
    // bytes may fail only when they are written out.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Writes at the end and creates the file if needed; the lines already there are kept.
bool AppendLine(const std::string& path, const std::string& line) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  return out && out << line << "\r\n" && out.flush();
}

// The size of the first slide in pixels, else 640 by 480.
void FirstSlideSize(qxObject* presentation, int& width, int& height) {
  // Set first, so each early return below leaves a usable size.
  width = kDefaultWidth;
  height = kDefaultHeight;
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  if (qxGetFirst(presentation, &walk, &slide) != qxOK || slide == nullptr) return;
  qxGeometryAttrs geometry{};
  // Asks for entries 2 and 3 of the frame, which become width and height.
  geometry.frameStates[2] = geometry.frameStates[3] = qxStateValid;
  if (qxGetObjectGeometry(slide, &geometry) != qxOK) return;
  qxMeasure w{}, h{};
  // Both are converted before either is stored, so a failure cannot mix a measured width with the
  // default height.
  if (qxConvertMeasure(&geometry.frame[2], 3, 1000, &w) != qxOK || qxConvertMeasure(&geometry.frame[3], 3, 1000, &h) != qxOK)
    return;
  // The value has 16 fraction bits, which are dropped: 0x02D00000 gives 720.
  width = static_cast<int16_t>(w.value >> 16);
  height = static_cast<int16_t>(h.value >> 16);
}

}  // namespace

// Reads the whole text and closes the file before replacing it. If reading or writing fails, the
// manifest keeps its old contents.
BOOL qndCDistributionJob::RewriteManifest(const CString& manifest) {
  const std::string host = Host(manifest);
  std::ifstream in(host, std::ios::binary);
  if (host.empty() || !in) return Fail(qnd_dist_error::kOpenFile, manifest);
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return Fail(qnd_dist_error::kReadFile, manifest);
  in.close();
  if (!ReplaceFile(host, qndRewriteManifestText(text.str(), m_options.webUrl)))
    return Fail(qnd_dist_error::kWriteFile, manifest);
  return TRUE;
}

// On success both the folder and an empty list file exist, and the caller must end with
// CloseStaging. On failure nothing is left to close, so the caller can simply return.
BOOL qndCDistributionJob::OpenStaging(CString& staging, const CString& listName, CString& list) {
  if (!MakeTempFolder(staging)) return Fail(qnd_dist_error::kCreateTemporaryFolder, staging);
  list = staging + "\\" + listName;
  if (!std::ofstream(Host(list), std::ios::binary | std::ios::trunc)) {
    RemoveTempFolder(staging);
    return Fail(qnd_dist_error::kCreateTemporaryFile, staging);
  }
  return TRUE;
}

// Ends what OpenStaging began, after success or failure: `ok` tells how the making of the files
// went, and the result also covers cancelling and sending.
BOOL qndCDistributionJob::CloseStaging(BOOL ok, const CString& staging, const CString& list) {
  // A Cancel while the files were made stops before the first is sent.
  if (ok) m_progress.HearWaitingMessages();
  if (ok && m_progress.IsCancelled()) ok = Fail(qnd_dist_error::kAborted);
  if (ok) {
    CString stage;
    AfxFormatString1(stage, IDS_DIST_SENDING, GetFtpSettings()->server);
    m_progress.SetStage(stage);
  }
  // The second branch is for work that failed or was cancelled before sending. The list lies
  // inside the folder, so both must still exist here; the folder goes last.
  if (ok && !PutFilesToFtp(list, FALSE)) ok = Fail(qnd_dist_error::kFtp);
  else if (!ok) DeleteListedFiles(list, FALSE);
  RemoveTempFolder(staging);
  return ok;
}

BOOL qndCDistributionJob::PublishPellicor() {
  const bool ftp = m_options.destination == qnd_dist::kFtp;
  CString staging, list;
  if (ftp) {
    if (!OpenStaging(staging, m_options.fileName + ".ftp", list)) return FALSE;
    // From here on all outputs are named from the staging folder. The closing backslash is needed
    // because file names are appended directly.
    m_strOutputFolder = staging + "\\";
  }
  BOOL ok = TRUE;
  // Set before saving, since the call below is given no path of its own.
  m_strFilePath = m_strOutputFolder + m_options.fileName + ".QSN";
  if (!SavePresentationAs(qx_target::kPath, qx_operation::kWebPackage)) ok = Fail(qnd_dist_error::kCreateFile, m_strFilePath);
  if (ok && m_options.samplePage) {
    const CString page = m_strOutputFolder + m_options.fileName + ".htm";
    int width = 0, height = 0;
    FirstSlideSize(m_pPresentation, width, height);
    const std::string text = qndSamplePage(m_options, width, height);
    // The page enters the upload list after it has been written completely, so a failed one is not
    // listed.
    std::ofstream out(Host(page), std::ios::binary | std::ios::trunc);
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush())
      ok = Fail(qnd_dist_error::kCreateFile, page);
    else if (ftp && !AppendLine(Host(list), static_cast<LPCSTR>(page)))
      ok = Fail(qnd_dist_error::kOpenFile, list);
  }
  // Edits the package just saved, and does so before CloseStaging sends anything, so the uploaded
  // copy has the web address too.
  if (ok) ok = RewriteManifest(m_strOutputFolder + m_options.fileName + ".QSN");
  return ftp ? CloseStaging(ok, staging, list) : ok;
}

BOOL qndCDistributionJob::PublishHtml() {
  auto request = std::make_unique<expExportSettings>();
  request->recordSize = sizeof(expExportSettings);
  request->presentation = m_pPresentation;
  FillExportRequest(request.get());
  request->progress = &m_progress;
  // FillExportRequest decides whether a file list is wanted, and that means FTP here; the request
  // must be filled before this is read.
  const bool ftp = request->writeFileList != 0;
  CString staging, list;
  if (ftp) {
    if (!OpenStaging(staging, kHtmlUploadListName, list)) return FALSE;
    // The request holds fixed buffers; lstrcpynA cuts a longer path and still ends it with a null.
    lstrcpynA(request->fileListName, list, sizeof request->fileListName);
    lstrcpynA(request->outputDirectory, staging + "\\", sizeof request->outputDirectory);
  }
  BOOL ok = TRUE;
  const LONG result = qxExportHTML(request.get());
  if (result != 0) {
    // The engine's own code is kept beside the general HTML error.
    m_nEngineError = result;
    ok = Fail(qnd_dist_error::kHtml);
  }
  if (ok && ftp) {
    // The export may list a file twice; each is sent once, in first-seen order.
    std::vector<std::string> lines;
    // insert reports whether the name is new: a.htm, b.gif, a.htm leaves a.htm, b.gif. Names
    // differing in case count as different.
    std::set<std::string> seen;
    if (!ReadLines(Host(list), lines)) {
      ok = Fail(qnd_dist_error::kOpenFile, list);
    } else {
      std::string text;
      for (const std::string& line : lines)
        if (!line.empty() && seen.insert(line).second) text += line + "\r\n";
      // The shorter list must be in place before CloseStaging reads it for the upload.
      if (!ReplaceFile(Host(list), text)) ok = Fail(qnd_dist_error::kOpenFile, list);
    }
  }
  return ftp ? CloseStaging(ok, staging, list) : ok;
}

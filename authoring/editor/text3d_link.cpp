// The shared INI file and the registry values of the 3D text hand-off.
#include "editor/text3d_link.h"

#include "internal/host_path.h"

#include <platform/afx/message_box.h>
#include <platform/clock.h>
#include <platform/files.h>
#include <platform/profile.h>
#include <platform/registry.h>
#include <platform/user.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Each value is read into a buffer of this size, so a longer one arrives cut.
constexpr DWORD kValueBuffer = 260;

// Turns a UTC file time into whole seconds of local time since 1601. File times count units of 100
// nanoseconds, so 10,000,000 make a second and fractions are dropped: 25,000,000 units give 2.
LONGLONG LocalSeconds(const FILETIME& utc) {
  FILETIME local{};
  ::FileTimeToLocalFileTime(&utc, &local);
  return static_cast<LONGLONG>((ULONGLONG{local.dwHighDateTime} << 32 | local.dwLowDateTime) / 10000000ULL);
}

// The value a remembered time has before any file was stamped: the start of 1971, or
// 11,676,009,600 seconds after 1601.
LONGLONG StartOfTimes() {
  SYSTEMTIME start{};
  start.wYear = 1971;
  start.wMonth = 1;
  start.wDay = 1;
  FILETIME time{};
  ::SystemTimeToFileTime(&start, &time);
  return static_cast<LONGLONG>((ULONGLONG{time.dwHighDateTime} << 32 | time.dwLowDateTime) / 10000000ULL);
}

struct Times {
  LONGLONG project = StartOfTimes();
  LONGLONG output = StartOfTimes();
};

// One pair of times for the whole process, made on first use. Links share it, so a time stored
// through one object is what another compares with.
Times& TheTimes() {
  static Times times;
  return times;
}

CString Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// A value under the program's key, subkey "3DTORVEX"; FALSE when it cannot be read.
BOOL ReadSetting(UINT valueId, CString* out) {
  const CString key = Text(60013) + "\\" + Text(QND_IDS_3D_KEY);
  HKEY hkey = 0;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &hkey) != ERROR_SUCCESS) return FALSE;
  char buffer[kValueBuffer] = {};
  // One byte less than the zeroed buffer, so the text stays terminated even if the stored value
  // has no terminator.
  DWORD size = sizeof buffer - 1;
  DWORD type = 0;
  const LONG status =
      ::RegQueryValueExA(hkey, Text(valueId), nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
  ::RegCloseKey(hkey);
  // Only a plain string counts. A failed query or another type leaves *out untouched.
  if (status != ERROR_SUCCESS || type != REG_SZ) return FALSE;
  *out = buffer;
  return TRUE;
}

// The file's last-write time; FALSE when it cannot be opened for reading or its time read.
BOOL LastWrite(const CString& path, LONGLONG* seconds) {
  // Sharing both reading and writing lets the time be read while another program that allows it
  // still has the file open.
  HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, 0);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  FILETIME written{};
  const BOOL ok = ::GetFileTime(file, nullptr, nullptr, &written);
  ::CloseHandle(file);
  if (!ok) return FALSE;
  *seconds = LocalSeconds(written);
  return TRUE;
}

// Goes through the same conversion as LastWrite, so the two can be compared directly.
LONGLONG NowSeconds() {
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  return LocalSeconds(now);
}

}  // namespace

LONGLONG bxGet3DProjectTime() { return TheTimes().project; }
LONGLONG bxGet3DOutputTime() { return TheTimes().output; }
void bxReset3DTimes() { TheTimes() = Times{}; }

// If the value cannot be read, m_ini stays empty.
bxC3DTextLink::bxC3DTextLink() { ReadSetting(QND_IDS_3D_INI_FILE, &m_ini); }

BOOL bxC3DTextLink::IsInstalled() {
  CString path;
  if (!ReadSetting(QND_IDS_3D_FILE_PATH, &path) || path.IsEmpty()) return FALSE;
  char name[kValueBuffer] = {};
  std::strncpy(name, path, sizeof name - 1);
  return ::bxOpenEx(name, BXF_EXIST) == 1;
}

BOOL bxC3DTextLink::BuildCommandLine(std::vector<std::string>* argv) {
  CString ini;
  CString program;
  // Both values are read afresh from the registry, and argv is left alone unless both are there.
  if (!ReadSetting(QND_IDS_3D_INI_FILE, &ini) || !ReadSetting(QND_IDS_3D_FILE_PATH, &program)) return FALSE;
  // The program and the INI file stay two arguments, blanks and all.
  *argv = {std::string(static_cast<LPCSTR>(program)), std::string(static_cast<LPCSTR>(ini))};
  return TRUE;
}

// Puts the two paths into the INI file and remembers each file's write time, which ReadResult
// later compares with. An empty path blanks its entry but leaves the remembered time alone. The
// entries are already written when a time cannot be read and the result turns FALSE.
BOOL bxC3DTextLink::WriteEntries(const CString& output, const CString& project) {
  const CString section = Text(QND_IDS_3D_SECTION);
  m_runStart = NowSeconds();
  BOOL ok = ::WritePrivateProfileStringA(section, Text(QND_IDS_3D_PROJECT), project, m_ini);
  // The write stands before `&& ok`, so it is made even when the first one failed.
  ok = ::WritePrivateProfileStringA(section, Text(QND_IDS_3D_OUTPUT), output, m_ini) && ok;
  if (!project.IsEmpty() && !LastWrite(project, &TheTimes().project)) ok = FALSE;
  if (!output.IsEmpty() && !LastWrite(output, &TheTimes().output)) ok = FALSE;
  return ok;
}

BOOL bxC3DTextLink::ClearEntries() {
  WriteEntries("", "");
  return TRUE;
}

// Any difference counts as a change, an older time as well as a newer one. On FALSE, *changed is
// not set.
BOOL bxC3DTextLink::FileChanged(const CString& path, LONGLONG remembered, BOOL* changed) {
  LONGLONG seconds = 0;
  if (path.IsEmpty() || !LastWrite(path, &seconds)) return FALSE;
  *changed = seconds != remembered;
  return TRUE;
}

// Decides by the two write times what to take over. With no output it tells the user and fails.
// With an output but no project, or with only the output changed, the user is asked. With a
// changed project, the project, model and output are all taken over, whether or not the output
// changed too.
BOOL bxC3DTextLink::ReadResult() {
  const CString section = Text(QND_IDS_3D_SECTION);
  if (section.IsEmpty()) return FALSE;
  char project[kValueBuffer] = {};
  char output[kValueBuffer] = {};
  ::GetPrivateProfileStringA(section, Text(QND_IDS_3D_PROJECT), "", project, kValueBuffer, m_ini);
  ::GetPrivateProfileStringA(section, Text(QND_IDS_3D_OUTPUT), "", output, kValueBuffer, m_ini);
  // Kept even when the method fails further on, because DeleteFiles works from these two paths.
  m_readProject = project;
  m_readOutput = output;
  if (output[0] == '\0') {
    AfxMessageBox(QND_IDS_3D_NO_IMAGE, MB_OK);
    return FALSE;
  }
  if (project[0] == '\0') return AskContinue(output);
  BOOL projectChanged = FALSE;
  BOOL outputChanged = FALSE;
  if (!FileChanged(project, TheTimes().project, &projectChanged) ||
      !FileChanged(output, TheTimes().output, &outputChanged))
    return FALSE;
  // Neither file was written again, so the stored paths stay as they are and the result is still
  // TRUE.
  if (!projectChanged && !outputChanged) return TRUE;
  if (!projectChanged) {
    if (!AskContinue(output)) return FALSE;
    // The new output no longer matches the old project, so the project and model paths are dropped
    // and only the output set by AskContinue remains.
    m_project.Empty();
    m_model.Empty();
    m_modelInProject.Empty();
    return TRUE;
  }
  const CString read = project;
  // Replaces the last four characters, taken to be a dot and a three-letter extension:
  // "C:\T\logo.abc" gives "C:\T\logo.mdl". The max keeps the length from going negative for a
  // shorter name.
  m_model = read.Left(std::max(0, read.GetLength() - 4)) + ".mdl";
  const int slash = std::max(read.ReverseFind('\\'), read.ReverseFind('/'));
  const int modelSlash = std::max(m_model.ReverseFind('\\'), m_model.ReverseFind('/'));
  // Joins the project's folder and the model's file name. Without any slash both searches give -1,
  // so the folder is empty and Mid(0) keeps the whole name.
  m_modelInProject = (slash >= 0 ? read.Left(slash) + "\\" : CString()) + m_model.Mid(modelSlash + 1);
  m_output = output;
  m_project = project;
  // With the entries blank, another ReadResult finds no output until new paths are written.
  WriteEntries("", "");
  return TRUE;
}

// A question text that cannot be loaded counts as a no. m_output changes only when the user goes
// on.
BOOL bxC3DTextLink::AskContinue(const CString& output) {
  const CString question = Text(QND_IDS_3D_NO_PROJECT);
  if (question.IsEmpty() || AfxMessageBox(question, MB_YESNO) == IDNO) return FALSE;
  m_output = output;
  return TRUE;
}

void bxC3DTextLink::DeleteFiles() {
  // These are the paths ReadResult last saw in the INI file. Each is judged by itself, so skipping
  // one does not spare the other.
  for (const CString& path : {m_readOutput, m_readProject}) {
    if (path.IsEmpty()) continue;
    // Any program can write the INI file: only what the 3D program wrote on
    // this run, as a plain file, is taken back.
    std::error_code error;
    // symlink_status looks at the link itself and not its target, so a link is not a regular file
    // here and is left in place.
    const auto status = std::filesystem::symlink_status(platform::HostPath(static_cast<LPCSTR>(path)), error);
    LONGLONG written = 0;
    if (error || !std::filesystem::is_regular_file(status)) continue;
    if (!LastWrite(path, &written) || written < m_runStart) continue;
    ::DeleteFileA(path);
  }
}

void bxC3DTextLink::FillRecord(qx3DTextProps* record) const {
  // All four are marked valid even when empty: after only the output changed, the name and both
  // project files are blank and mainFile alone carries a path.
  record->nameState = record->firstFileState = record->secondFileState = record->mainFileState = qxStateValid;
  record->name = m_modelInProject;
  record->firstFile = m_project;
  record->secondFile = m_model;
  record->mainFile = m_output;
}

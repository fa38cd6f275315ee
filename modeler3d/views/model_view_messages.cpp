// The message templates: code that cannot show dialogs (picture loading,
// bevels, the filters, the render device) hands the model view a record
// with a template id and its arguments; the view shows the message or the
// dialog and answers what the template asks.

#include <platform/afx.h>
#include <platform/files.h>
#include <platform/user.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "images/message_records.h"
#include "images/scene_context.h"
#include "images/simple_string.h"
#include "images/view_messages.h"
#include "views/model_view.h"
#include "views/view_message_ids.h"
#include "views/view_requests.h"

namespace {

constexpr int kFontSettingId = 4144;
// The font setting is read and written as a block of this size. Its last byte is kept zero, so a
// face name has at most 259 characters.
constexpr int kFontSettingSize = 260;
// The context's folders searched for a missing picture after the current
// one: maps, projects, images and movies (not the objects folder).
constexpr std::array<int, 4> kSearchFolders = {1, 2, 4, 5};
constexpr std::int32_t kAnimatedPicture = 0x2;

// An id without a string gives an empty text, not an error.
CString LoadMessage(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// The box is modal and runs its own message loop, so the view can get paint messages before this
// returns the id of the button pressed.
int Box(HWND owner, const CString& text, UINT type) { return ::MessageBoxA(owner, text, AfxGetAppName(), type); }

// The message with %1 replaced by a text argument (empty when absent).
CString WithText(UINT id, const char* text) {
  CString message = LoadMessage(id);
  message.Replace("%1", text ? text : "");
  return message;
}

// The "%s.%s" questions about a picture: its name and its extension.
CString WithPictureName(UINT id, const FilePath& path) {
  const CString format = LoadMessage(id);
  const std::string extension(path.Extension());
  // The first call only measures, the second writes. With a format of just "%s.%s", "wood" and
  // "TGA" measure 8, and the buffer gets 9 bytes for the ending zero. A failed measure is negative
  // and ends as an empty text.
  const int size = std::snprintf(nullptr, 0, format, path.name, extension.c_str());
  std::string text(static_cast<size_t>(std::max(size, 0)) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, path.name, extension.c_str());
  return CString(text.c_str());
}

// The Open dialog's filter number for a picture's extension.
DWORD FilterForExtension(std::string_view extension) {
  static constexpr std::array<const char*, 4> kFirst = {"TGA", "TIF", "BMP", "GIF"};
  // The dialog counts its filters from 1, hence i + 1: "bmp" is found at index 2 and gives 3.
  // Lengths must match too, so "tiff" falls through to 5, as does an empty extension. The order
  // has to agree with that of the IDS_PICTURE_FILTERS string.
  for (size_t i = 0; i < kFirst.size(); ++i) {
    if (extension.size() == std::strlen(kFirst[i]) &&
        std::equal(extension.begin(), extension.end(), kFirst[i],
                   [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }))
      return static_cast<DWORD>(i + 1);
  }
  return 5;
}

// A filter string of the string table with its bars as the separators.
std::string FilterText(UINT id) {
  // The dialog reads pairs of zero-ended strings up to an empty one. A text "A|*.a|" becomes two
  // such strings, and the std::string's own ending zero closes the list, so the resource text has
  // to end with a bar.
  std::string filter(static_cast<const char*>(LoadMessage(id)));
  std::replace(filter.begin(), filter.end(), '|', '\0');
  return filter;
}

// Splits a chosen full path into the record's drive, folder, name and
// extension; false when a part does not fit its field.
bool TakeChosenPath(FilePath* path, const char* chosen) {
  const std::string full(chosen);
  // "c:\pics\wood.tga" gives drive C, folder "\pics\", name "wood" and extension "tga". The folder
  // keeps its last backslash because file names are appended to it directly.
  const size_t slash = full.find_last_of('\\');
  std::string folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? full : full.substr(slash + 1);
  // A path without a drive letter keeps the drive the record had.
  char drive = path->drive;
  if (folder.size() >= 2 && folder[1] == ':') {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(folder[0])));
    folder.erase(0, 2);
  }
  // The last dot divides, so "a.b.tga" has the name "a.b".
  const size_t dot = file.find_last_of('.');
  const std::string name = dot == std::string::npos ? file : file.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot + 1);
  // Folder and name must leave room for an ending zero, while the extension may fill its field
  // completely. That is why users of Extension() copy it into a string first. The test comes
  // before the record is touched, so a false result leaves it as it was.
  if (folder.size() >= sizeof path->directory || name.size() >= sizeof path->name ||
      extension.size() > sizeof path->extension)
    return false;
  FilePath taken;
  taken.drive = drive;
  std::memcpy(taken.directory, folder.data(), folder.size());
  std::memcpy(taken.name, name.data(), name.size());
  std::memcpy(taken.extension, extension.data(), extension.size());
  *path = taken;
  return true;
}

}  // namespace

// The meaning of the answer depends on the template. For a missing picture 1 means one was found,
// for the BEG file 1 means none was chosen, for a complex model 1 is Yes, and for the bevel
// questions 1 is Cancel. A null record answers 0.
int ZTModelView::ReportMessage(PointerArray2* message) {
  if (!message) return 0;
  views::ViewRequests& requests = views::CurrentViewRequests();
  const HWND owner = m_hWnd;
  switch (message->code) {
    case kViewMessageNotEnoughMemory:
      ::MessageBeep(MB_ICONEXCLAMATION);
      Box(owner, LoadMessage(IDS_NOT_ENOUGH_RAM), MB_OK);
      return 1;
    case kViewMessageFindPicture:
      // The arguments are the path, the missing mark and the picture flags, in that order. Only a
      // mark of exactly 1 starts the folder search; other values mean the picture was found
      // invalid.
      return FindMissingImage(static_cast<FilePath*>(message->GetPointerAt(0)),
                              static_cast<std::int32_t*>(message->GetPointerAt(2)),
                              message->GetAt(1) == 1 ? 1 : 0);
    case kViewMessageChooseBegFile: {
      // Argument 1, when given, is the buffer's size.
      auto* buffer = static_cast<char*>(message->GetPointerAt(0));
      const intptr_t size = message->GetAt(1);
      // Sizes from 1 to 259 are used as given and others become MAX_PATH, so a sender that gives
      // no size must supply a buffer of MAX_PATH bytes.
      return buffer ? ChooseBegFile(buffer, size > 0 && size < MAX_PATH ? static_cast<int>(size) : MAX_PATH) : 1;
    }
    case kViewMessageProceduralRemoved:
      Box(owner, LoadMessage(IDS_PROCEDURAL_REMOVED), MB_OK);
      return 0;
    case kViewMessageEnvironmentRemoved:
      Box(owner, LoadMessage(IDS_ENVIRONMENT_REMOVED), MB_OK);
      return 0;
    case kViewMessageModelFixed:
      Box(owner, LoadMessage(IDS_MODEL_FIXED), MB_OK);
      return 0;
    case kViewMessageMovieCancelled:
      return 0;
    case kViewMessageMovieFramesFailed:
      Box(owner, LoadMessage(IDS_MOVIE_FRAMES_FAILED), MB_OK | MB_ICONEXCLAMATION);
      return 1;
    case kViewMessageOpenGLFailed:
      ::MessageBeep(MB_ICONEXCLAMATION);
      Box(owner, LoadMessage(IDS_OPENGL_FAILED), MB_OK | MB_ICONEXCLAMATION);
      return 1;
    case kViewMessageModelTooComplex:
      return Box(owner, LoadMessage(IDS_OPENGL_TOO_COMPLEX), MB_YESNO) == IDYES ? 1 : 0;
    case kViewMessageSelfIntersecting:
    case kViewMessageNotBevelled: {
      const UINT id = message->code == kViewMessageSelfIntersecting ? IDS_SELF_INTERSECTING : IDS_NOT_BEVELED;
      const auto* name = static_cast<const char*>(message->GetPointerAt(0));
      return Box(owner, WithText(id, name), MB_OKCANCEL) == IDCANCEL ? 1 : 0;
    }
    case kViewMessageBevelQuiet:
      // The same answer as Cancel in the two bevel questions above, given without a box.
      return 1;
    case kViewMessageMissingFont: {
      auto* face = static_cast<SimpleString*>(message->GetPointerAt(0));
      auto* keepAsking = static_cast<std::int32_t*>(message->GetPointerAt(1));
      char stored[kFontSettingSize] = {};
      std::string proposal;
      int substituteAll = 1;
      // A stored face is proposed with substituteAll on; without one the default face is proposed
      // with it off.
      if (requests.GetBinarySetting(kFontSettingId, stored, kFontSettingSize)) {
        stored[kFontSettingSize - 1] = '\0';
        proposal = stored;
      } else {
        proposal = requests.DefaultFaceName();
        substituteAll = 0;
      }
      const CString text = WithText(IDS_MISSING_FONT, face ? face->GetText() : "");
      const int answer = requests.AskMissingFont(text, proposal, static_cast<int>(message->GetAt(2)), substituteAll);
      if (answer == IDOK) {
        // Substituting for all fonts means no further questions, so the sender's flag is the
        // reverse of the choice.
        if (keepAsking) *keepAsking = substituteAll ? 0 : 1;
        if (face) face->Assign(proposal.c_str());
        // copy() writes no ending zero and the whole block is stored, so old bytes must go first:
        // "Arial" over "Times New Roman" would otherwise be kept as "Arial New Roman".
        std::memset(stored, 0, sizeof stored);
        proposal.copy(stored, sizeof stored - 1);
        requests.SetBinarySetting(kFontSettingId, stored, kFontSettingSize);
      } else if (answer == IDCANCEL) {
        // The answer is 0 after Cancel as well, so the sender learns of it only through
        // AbortState. The face name stays unchanged.
        AbortState = 1;
      }
      ResumeBusy();
      return 0;
    }
    case kViewMessageFilterNotFound:
      Box(owner, LoadMessage(IDS_FILTER_NOT_FOUND), MB_OK);
      return 0;
    case kViewMessageFilterFolderMissing:
      Box(owner, WithText(IDS_FILTER_FOLDER_MISSING, static_cast<const char*>(message->GetPointerAt(0))), MB_OK);
      return 0;
    case kViewMessageFilterVersion:
      Box(owner, LoadMessage(IDS_FILTER_COREL_VERSION), MB_OK);
      return 0;
    case kViewMessageFilterNoMemory:
      Box(owner, LoadMessage(IDS_FILTER_NO_MEMORY), MB_OK);
      return 0;
    case kViewMessageFilterExportFailed:
      Box(owner, LoadMessage(IDS_FILTER_EXPORT_FAILED), MB_OK);
      return 0;
    case kViewMessageCreateFontFailed:
      Box(owner, LoadMessage(IDS_CREATE_FONT_FAILED), MB_OK);
      return 0;
    case kViewMessageFontObjectFailed:
      Box(owner, LoadMessage(IDS_CFONT_FAILED), MB_OK);
      return 0;
    case kViewMessageNamedFirst:
    case kViewMessageNamedSecond: {
      const UINT id = message->code == kViewMessageNamedFirst ? IDS_TEMPLATE_22 : IDS_TEMPLATE_23;
      Box(owner, WithText(id, static_cast<const char*>(message->GetPointerAt(0))), MB_OK);
      return 0;
    }
    default:
      Box(owner, "Illegal template ID.", MB_OK);
      return 0;
  }
}

// Tries the cheapest source first: a name starting with '$' goes to the replacement dialog, a
// missing file is looked for in the known folders, and only then is the user asked and shown the
// Open dialog. A result of 1 means the record holds the new choice; with 0 it is unchanged.
int ZTModelView::FindMissingImage(FilePath* path, std::int32_t* flags, int missing) {
  if (!path) return 0;
  views::ViewRequests& requests = views::CurrentViewRequests();
  if (path->name[0] == '$') {
    // The dialog works on a copy, so cancelling or leaving the name empty does not disturb the
    // record.
    FilePath chosen = *path;
    if (requests.ReplaceImage(chosen) != IDOK || chosen.name[0] == '\0') return 0;
    *path = chosen;
    if (flags) {
      char full[MAX_PATH] = {};
      // Only the animated bit changes and the other flags are kept. If no full path can be built,
      // the bit is cleared.
      const bool animated = path->GetFullPath(full, sizeof full) && requests.IsAnimatedPicture(full);
      *flags = animated ? (*flags | kAnimatedPicture) : (*flags & ~kAnimatedPicture);
    }
    return 1;
  }
  if (missing) {
    char current[MAX_PATH] = {};
    // One byte is held back for the backslash added below, which ProbeImageFolder needs. "C:\work"
    // has length 7, so the backslash goes to index 7 and the zeroed buffer still ends the text;
    // "C:\" already has one. A folder too long for the buffer returns the size needed and fails
    // the test.
    const DWORD length = ::GetCurrentDirectoryA(sizeof current - 1, current);
    if (length > 0 && length < sizeof current - 1) {
      if (current[length - 1] != '\\' && current[length - 1] != '/') current[length] = '\\';
      if (ProbeImageFolder(path, current)) return 1;
    }
    if (g_sceneContext) {
      for (const int folder : kSearchFolders) {
        const char* text = g_sceneContext->Path(folder).GetText();
        // An empty folder is skipped, as it would only probe the current directory again.
        if (text && *text && ProbeImageFolder(path, text)) return 1;
      }
    }
  }
  const UINT question = missing ? IDS_PICTURE_MISSING : IDS_PICTURE_INVALID;
  if (Box(m_hWnd, WithPictureName(question, *path), MB_OKCANCEL) == IDCANCEL) return 0;

  const std::string extension(path->Extension());
  char file[MAX_PATH] = {};
  // The dialog starts with the bare file name, and this same buffer receives the full path chosen.
  std::snprintf(file, sizeof file, "%s.%s", path->name, extension.c_str());
  const std::string filter = FilterText(IDS_PICTURE_FILTERS);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = m_hWnd;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = FilterForExtension(extension);
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrDefExt = extension.c_str();
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (!requests.ChooseOpenFile(ofn)) return 0;
  return TakeChosenPath(path, file) ? 1 : 0;
}

int ZTModelView::ProbeImageFolder(FilePath* path, const char* folder) {
  if (!path || !folder) return 0;
  const std::string extension(path->Extension());
  // Folder and name are joined without a separator, so the folder has to end with one. Only the
  // drive and directory of the record are replaced on success.
  const std::string candidate = std::string(folder) + path->name + "." + extension;
  const DWORD attributes = ::GetFileAttributesA(candidate.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  std::string directory(folder);
  char drive = path->drive;
  if (directory.size() >= 2 && directory[1] == ':') {
    drive = directory[0];
    directory.erase(0, 2);
  }
  // A folder that does not fit the record is not taken: the record stays as it was.
  if (directory.size() >= sizeof path->directory) return 0;
  path->drive = drive;
  // Clearing the whole field removes the rest of a longer old folder and supplies the ending zero,
  // for which the size test above leaves room.
  std::memset(path->directory, 0, sizeof path->directory);
  std::memcpy(path->directory, directory.data(), directory.size());
  return 1;
}

// Answers 0 when a file was chosen and 1 otherwise. The text already in the buffer is the dialog's
// proposal, so it must be zero-ended on entry.
int ZTModelView::ChooseBegFile(char* buffer, int size) {
  if (!buffer || size <= 0) return 1;
  char file[MAX_PATH] = {};
  std::snprintf(file, sizeof file, "%s", buffer);
  const std::string filter = FilterText(IDS_BEG_FILTER);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = m_hWnd;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrDefExt = ".BEG";
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (!views::CurrentViewRequests().ChooseOpenFile(ofn)) return 1;
  // The length excludes the ending zero: a buffer of 10 takes at most 9 characters. A longer path
  // counts as no choice rather than being cut, and the caller's text stays.
  if (std::strlen(file) >= static_cast<size_t>(size)) return 1;
  std::snprintf(buffer, static_cast<size_t>(size), "%s", file);
  return 0;
}

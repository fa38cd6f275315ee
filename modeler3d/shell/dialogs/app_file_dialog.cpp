#include "shell/dialogs/app_file_dialog.h"

#include <platform/afx/win_app.h>
#include <platform/user.h>

#include <algorithm>

namespace {

// The open dialog's own Help command, beside the framework's ID_HELP.
constexpr UINT kFileDialogHelp = 40015;

}  // namespace

const char kAllImagesFilter[] =
    "All Images (*.jpg; *.jpeg; *.png; *.bmp; *.dib; *.rle; *.gif; *.pcx; *.tga; *.tif; *.avi)|"
    "*.jpg;*.jpeg;*.png;*.bmp;*.dib;*.rle;*.gif;*.pcx;*.tga;*.tif;*.avi|"
    "JPEG File Interchange Format (*.jpg; *.jpeg)|*.jpg;*.jpeg|"
    "Portable Network Graphics (*.png) |*.png|"
    "Windows Bitmap (*.bmp; *.dib; *.rle) |*.bmp;*.dib;*.rle|"
    "GIF (*.gif)|*.gif|"
    "PC Paintbrush (*.pcx) |*.pcx|"
    "Targa (*.tga) |*.tga|"
    "Tagged Image File Format (*.tif) |*.tif|"
    "AVI Movie (*.avi)|*.avi|"
    "Targa Sequence (*.tga)|*.tga|";

void ShowHelpTopic(DWORD helpId) {
  if (CWinApp* app = AfxGetApp()) {
    app->WinHelp(helpId, HELP_CONTEXT);
  } else {
    ::WinHelpA(0, nullptr, HELP_CONTEXT, helpId);
  }
}

BEGIN_MESSAGE_MAP(AppFileDialog, CFileDialog)
  ON_COMMAND(ID_HELP, OnHelp)
  ON_COMMAND(kFileDialogHelp, OnHelp)
END_MESSAGE_MAP()

AppFileDialog::AppFileDialog(DWORD helpId, BOOL openFileDialog, LPCSTR defExt, LPCSTR fileName, DWORD flags,
                             LPCSTR filter, CWnd* parent)
    : CFileDialog(openFileDialog, defExt, fileName, flags, filter, parent), help_id_(helpId) {}

void AppFileDialog::OnHelp() { ShowHelpTopic(help_id_); }

FilterFileDialog::FilterFileDialog(DWORD helpId, BOOL openFileDialog, LPCSTR fileName, int filterIndex,
                                   CWnd* parent, LPCSTR filter)
    : AppFileDialog(helpId, openFileDialog, nullptr, fileName, OFN_HIDEREADONLY, nullptr, parent),
      filter_(filter && *filter ? filter : kAllImagesFilter) {
  std::replace(filter_.begin(), filter_.end(), '|', '\0');
  m_ofn.lpstrFilter = filter_.c_str();
  if (openFileDialog) m_ofn.Flags |= OFN_FILEMUSTEXIST;
  m_ofn.nFilterIndex = static_cast<DWORD>(filterIndex + 1);
}

CString FilterFileDialog::FolderOf(const CString& path) {
  const std::string text = static_cast<LPCSTR>(path);
  for (size_t i = text.size() >= 2 ? text.size() - 2 : 0; i >= 1 && i < text.size(); --i) {
    if (text[i] == '\\') return CString(text.substr(0, i + 1).c_str());
  }
  return path;
}

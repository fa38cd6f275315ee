/*
 * Lets the user replace a picture path by typing or browsing. Both ways end in the edit control,
 * and TakeTypedName moves its text into path_ when the edit loses the focus, after browsing and on
 * OK. Cancel puts back original_, the copy made at construction.
 */
#include "dialogs/replace_image_dialog.h"

#include <platform/user.h>
#include <platform/user/commdlg.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "dialogs/prompt_ids.h"

namespace {

constexpr int kShownName = 80;

std::string Upper(std::string text) {
  // toupper needs a non-negative value, hence the unsigned char parameter for accented letters.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

}  // namespace

ZTReplaceImageDlg::ZTReplaceImageDlg(const FilePath& path, const char* mapsFolder, CWnd* parent)
    : PlacedDialog(IDD_REPLACE_IMAGE, parent, "Replace Image Dialog"), path_(path), original_(path), mapsFolder_(mapsFolder) {}

BOOL ZTReplaceImageDlg::OnInitDialog() {
  PlacedDialog::OnInitDialog();
  if (!mapsFolder_.IsEmpty()) path_.SetDirectory(mapsFolder_);
  std::string shown = path_.name;
  const std::string extension(path_.Extension());
  if (!extension.empty()) shown += "." + extension;
  // The cut at 80 characters counts the dot and the extension.
  shown = Upper(shown.substr(0, kShownName));
  SetDlgItemText(IDC_REPLACE_IMAGE_NAME, shown.c_str());
  return TRUE;
}

bool ZTReplaceImageDlg::TakeTypedName() {
  char typed[MAX_PATH] = {};
  GetDlgItemText(IDC_REPLACE_IMAGE_NAME, typed, sizeof typed);
  // An empty edit is accepted and leaves the path as it was.
  if (typed[0] == '\0') return true;
  FilePath taken = path_;
  // FilePath cuts what does not fit its fields; a name that long is refused instead.
  const std::string text(typed);
  const size_t slash = text.find_last_of('\\');
  const std::string file = slash == std::string::npos ? text : text.substr(slash + 1);
  const size_t dot = file.find_last_of('.');
  // The strict test leaves room for a terminating zero, while the extension below may fill its
  // field. For "brick.bmp" the dot is at 5, so the name takes 5 characters and the extension 9 - 5
  // - 1 = 3.
  if ((dot == std::string::npos ? file.size() : dot) >= sizeof path_.name) return false;
  if (dot != std::string::npos && file.size() - dot - 1 > sizeof path_.extension) return false;
  if (slash != std::string::npos && slash + 1 >= sizeof path_.directory) return false;
  if (!taken.Set(typed)) return false;
  path_ = taken;
  return true;
}

void ZTReplaceImageDlg::Browse() {
  char file[MAX_PATH] = {};
  GetDlgItemText(IDC_REPLACE_IMAGE_NAME, file, sizeof file);
  char folder[MAX_PATH] = {};
  path_.GetDirectoryPath(folder, sizeof folder);
  CString filter;
  filter.LoadString(7);
  std::string separated(static_cast<const char*>(filter));
  // The file dialog expects its filter strings separated by zeros; the buffer must live until the
  // call returns, as ofn holds just a pointer.
  std::replace(separated.begin(), separated.end(), '|', '\0');
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = m_hWnd;
  ofn.lpstrFilter = separated.c_str();
  ofn.nFilterIndex = 5;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = folder;
  ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  if (!::GetOpenFileNameA(&ofn)) return;
  SetDlgItemText(IDC_REPLACE_IMAGE_NAME, file);
  TakeTypedName();
}

BOOL ZTReplaceImageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_REPLACE_IMAGE_BROWSE && HIWORD(wParam) == BN_CLICKED) {
    Browse();
    return TRUE;
  }
  if (LOWORD(wParam) == IDC_REPLACE_IMAGE_NAME && HIWORD(wParam) == EN_KILLFOCUS) {
    // Ending the dialog can take the focus from the edit; the flag keeps that from overwriting the
    // path Cancel restored.
    if (!cancelled_) TakeTypedName();
    return TRUE;
  }
  return PlacedDialog::OnCommand(wParam, lParam);
}

void ZTReplaceImageDlg::OnOK() {
  if (!TakeTypedName()) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}

void ZTReplaceImageDlg::OnCancel() {
  cancelled_ = true;
  path_ = original_;
  EndDialog(IDCANCEL);
}

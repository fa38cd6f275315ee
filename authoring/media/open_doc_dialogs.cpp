// The open dialog's kinds for presentations and plain imports: what each
// asks of the media catalogue and keeps of its answer.
#include "media/preview_file_dialog.h"

#include <platform/memory.h>

#include "media/media_ids.h"

#include <vector>

namespace {

constexpr DWORD kMustExist = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
constexpr int kFileTypesId = 1136;
// The catalogue's presentation view and its two presentation formats.
constexpr WORD kPresentationView = 256;
constexpr WORD kPresentationFormat = 1001;
constexpr WORD kTemplateFormat = 1002;

void FreeBlock(HGLOBAL block) {
  if (block) GlobalFree(block);
}

}  // namespace

bxCOpenDocFileDialog::bxCOpenDocFileDialog(LPCSTR filter, CWnd* parent)
    : bxCPreviewFileDialog(nullptr, nullptr, kMustExist, filter, parent) {
  m_bAddToRecent = TRUE;
  m_bPropertiesPane = TRUE;
}

// The selected file type narrows the catalogue's formats: entry 0 asks for 1001 alone, entry 1 for
// 1002 alone, and anything else, including CB_ERR (-1), for both. A zero ends each list.
void bxCOpenDocFileDialog::OnAmbrolex() {
  const LRESULT entry = ::SendDlgItemMessageA(m_hWnd, kFileTypesId, CB_GETCURSEL, 0, 0);
  std::vector<WORD> formats;
  if (entry != 1) formats.push_back(kPresentationFormat);
  if (entry != 0) formats.push_back(kTemplateFormat);
  formats.push_back(0);
  const WORD views[] = {kPresentationView, 0};
  FetchFromCatalogue(views, formats.data());
}

// Frees both blocks on every path, since only the link's text is kept. FALSE means the delivery
// was no link and the dialog stays open.
BOOL bxCOpenDocFileDialog::OnMediaReceived(BOOL link, LPCSTR text, HGLOBAL data, HGLOBAL extra) {
  FreeBlock(data);
  FreeBlock(extra);
  if (!link) return FALSE;
  m_strCatalogueResult = text ? text : "";
  // Makes DoModal report IDOK and GetPathName return the text stored above, whatever the common
  // dialog itself answers.
  m_bCatalogueResult = TRUE;
  EndDialog(IDOK);
  return TRUE;
}

bxCImportFileDialog::bxCImportFileDialog(LPCSTR filter, CWnd* parent)
    : bxCPreviewFileDialog(nullptr, nullptr, kMustExist, filter, parent) {
  m_bAddToRecent = FALSE;
  m_bPropertiesPane = FALSE;
}

BOOL bxCImportFileDialog::OnInitDialog() {
  bxCPreviewFileDialog::OnInitDialog();
  // OnAmbrolex is reached through this button, so an import dialog without it offers files only.
  if (CWnd* catalogue = GetDlgItem(IDC_AMBROLEX)) catalogue->DestroyWindow();
  return TRUE;
}

// COleDialog: the modal run of the framework's OLE dialogs and their
// messages.
#include <platform/afx/message_box.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/ole_dialogs.h>
#include <platform/user.h>

IMPLEMENT_DYNAMIC(COleDialog, CDialog)

BEGIN_MESSAGE_MAP(COleDialog, CDialog)
END_MESSAGE_MAP()

const char COleDialog::m_szPictureFilter[] =
    "Pictures (*.bmp;*.dib;*.emf;*.wmf)|*.bmp;*.dib;*.emf;*.wmf|All Files (*.*)|*.*||";

COleDialog::COleDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

INT_PTR COleDialog::RunModal() {
  const INT_PTR result = CDialog::DoModal();
  m_nLastError = result == -1 ? E_FAIL : S_OK;
  return result;
}

void COleDialog::ShowMessage(UINT promptId, LPCSTR name, UINT type) {
  CString text;
  AfxFormatString1(text, promptId, name ? name : "");
  AfxMessageBox(text, type);
}

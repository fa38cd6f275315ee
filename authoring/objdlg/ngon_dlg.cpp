/*
 * Asks for a corner or side count and hands it to the caller only on OK. The constructor copies
 * the caller's value, the data exchange checks the copy, and OnOK writes it back, so cancelling
 * leaves the caller's variable as it was.
 */
#include "objdlg/ngon_dlg.h"

#include "objects/walk_helpers.h"

#include <platform/afx/data_exchange.h>
#include <platform/afx/string.h>

namespace {

constexpr UINT kCornersTitle = 52407;
constexpr UINT kSidesTitle = 52408;

DWORD TypeOfObject(qxObject* object, DWORD given) {
  if (object == nullptr) return given;
  // A list answers with the type its members share.
  if (object->type == qxTypeObjectList) return IsSameKindMembers(object);
  return object->type;
}

}  // namespace

bxCNgonDlg::bxCNgonDlg(int /*pageKind*/, qxObject* object, DWORD itemType, LONG* count, CWnd* parent)
    : bxCDialog(kTemplate, parent),
      m_dwItemType(TypeOfObject(object, itemType)),
      m_nCount(count != nullptr ? *count : kDefaultCount),
      m_pCount(count) {}

UINT bxCNgonDlg::TitleStringFor(DWORD itemType) {
  return itemType == qxItemType(qxKindStar) ? kCornersTitle : kSidesTitle;
}

BOOL bxCNgonDlg::OnInitDialog() {
  CString title;
  title.LoadString(TitleStringFor(m_dwItemType));
  SetWindowText(title);
  SetDlgItemText(kLabel, title);
  return bxCDialog::OnInitDialog();
}

void bxCNgonDlg::DoDataExchange(CDataExchange* dx) {
  bxCDialog::DoDataExchange(dx);
  long count = m_nCount;
  DDX_Text(dx, kCount, count);
  // When saving, a value outside 3 to 100 throws here, so m_nCount keeps its former value and
  // OnOK's UpdateData returns FALSE.
  DDV_MinMaxLong(dx, count, kMinCount, kMaxCount);
  m_nCount = count;
}

void bxCNgonDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_pCount != nullptr) *m_pCount = m_nCount;
  EndDialog(IDOK);
}

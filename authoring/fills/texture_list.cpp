#include "fills/texture_list.h"

#include <platform/afx/message_box.h>
#include <platform/user.h>

namespace {

constexpr UINT IDS_TEXTURE_LOAD_FAILED = 49436;

}  // namespace

LRESULT AddTextureText(HWND control, BOOL combo, LPCSTR text, BOOL custom, qxObject* texture) {
  const CString shown = custom ? "<" + CString(text) + ">" : CString(text);
  const LRESULT at = ::SendMessageA(control, combo ? CB_ADDSTRING : LB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(static_cast<LPCSTR>(shown)));
  if (at >= 0)
    ::SendMessageA(control, combo ? CB_SETITEMDATA : LB_SETITEMDATA, static_cast<WPARAM>(at),
                   reinterpret_cast<LPARAM>(texture));
  return at;
}

int FillTextureList(HWND control, BOOL combo, qxObject* presentation, std::vector<bxTextureEntry>& entries) {
  if (control == 0) return 0;
  ::SendMessageA(control, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  std::vector<CString> failed;
  entries = ListTextures(presentation, &failed);
  if (!failed.empty()) {
    CString text;
    text.LoadString(IDS_TEXTURE_LOAD_FAILED);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
  }
  for (const bxTextureEntry& entry : entries) AddTextureText(control, combo, entry.text, FALSE, entry.texture);
  return static_cast<int>(entries.size());
}

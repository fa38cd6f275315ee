// The About box: texts from the program's module on the library's template,
// the picture drawn over control 100, an optional extra panel, one box at a
// time.
#include <qndul50/about.h>

#include <platform/afx/module_state.h>
#include <platform/gdi.h>
#include <qndul50/ctlclass.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The open box's record, its extra panel and the shared small font.
const bxAboutRecord* g_open = nullptr;
HWND g_panel = 0;
HFONT g_font = 0;
int g_fontUsers = 0;

// Turns "#301" into the numeric resource 301. Other names, and null, are returned as they are.
LPCSTR TemplateName(LPCSTR name) {
  if (name && name[0] == '#') return MAKEINTRESOURCEA(std::atoi(name + 1));
  return name;
}

std::string LoadText(HINSTANCE module, DWORD id, int limit) {
  // One character more than the limit, because LoadStringA counts the terminator in the size it is
  // given.
  std::string text(static_cast<size_t>(limit) + 1, '\0');
  const int length = id ? LoadStringA(module, id, text.data(), limit + 1) : 0;
  text.resize(static_cast<size_t>(std::max(length, 0)));
  return text;
}

std::string ItemText(HWND dialog, int id, int limit) {
  std::string text(static_cast<size_t>(limit) + 1, '\0');
  const int length = GetDlgItemTextA(dialog, id, text.data(), limit + 1);
  text.resize(static_cast<size_t>(std::max(length, 0)));
  return text;
}

// The panel just shows its controls; returning FALSE leaves its messages to the default dialog
// handling.
INT_PTR CALLBACK PanelProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Moves control `first` and every later one down by `dy`, the box taller.
void ShiftControls(HWND dialog, int first, int dy) {
  // "Later" means later in the order of the child windows, not further down on the screen, so the
  // template's order decides what moves.
  bool moving = false;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(child) == first) moving = true;
    // The panel is already a child of the box at this point, and Init places it separately.
    if (!moving || child == g_panel) continue;
    RECT r{};
    GetWindowRect(child, &r);
    // GetWindowRect answers in screen coordinates, while SetWindowPos wants a child's position
    // relative to its parent's client area.
    MapWindowPoints(0, dialog, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(child, 0, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT box{};
  GetWindowRect(dialog, &box);
  SetWindowPos(dialog, 0, 0, 0, box.right - box.left, box.bottom - box.top + dy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Draws at the control's own origin: the DC is the control's.
void DrawPicture(HDC dc) {
  const bxAboutRecord& r = *g_open;
  // When both ids are set, the bitmap wins over the icon.
  if (r.bitmapId) {
    HBITMAP bitmap = LoadBitmapA(r.module, MAKEINTRESOURCEA(r.bitmapId));
    if (!bitmap) return;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    // The old bitmap goes back first, since a bitmap that is still selected into a DC cannot be
    // deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  } else if (r.iconId) {
    if (HICON icon = LoadIconA(r.module, MAKEINTRESOURCEA(r.iconId))) DrawIcon(dc, 0, 0, icon);
  }
}

void Init(HWND dialog) {
  const bxAboutRecord& r = *g_open;
  std::string notice;
  for (int id = BX_IDC_ABOUT_NOTICE_FIRST; id <= BX_IDC_ABOUT_NOTICE_LAST; ++id) {
    if (HWND line = GetDlgItem(dialog, id)) {
      // The text has to be read before the line is destroyed. The lines, joined by spaces, then
      // become the text of one control.
      notice += ItemText(dialog, id, 199) + " ";
      DestroyWindow(line);
    }
  }
  SetDlgItemTextA(dialog, BX_IDC_ABOUT_NOTICE, notice.c_str());

  const std::string name = LoadText(r.module, r.nameId, 48);
  // strnlen bounds the copy for a version that fills its array without a terminator.
  std::string version(r.version, strnlen(r.version, sizeof r.version));
  // The control's template text goes between name and version. With " Version " in the template,
  // "Sample Program" and "5.0" give "Sample Program Version 5.0".
  SetDlgItemTextA(dialog, BX_IDC_ABOUT_VERSION, (name + ItemText(dialog, BX_IDC_ABOUT_VERSION, 64) + version).c_str());
  char caption[128] = {};
  GetWindowTextA(dialog, caption, sizeof caption);
  SetWindowTextA(dialog, (std::string(caption) + name).c_str());
  SetDlgItemTextA(dialog, BX_IDC_ABOUT_LINE2, LoadText(r.module, r.line2Id, 68).c_str());
  // Without the flag the control keeps the text of the template.
  if (r.flags & BX_ABOUT_LINE3) SetDlgItemTextA(dialog, BX_IDC_ABOUT_LINE3, LoadText(r.module, r.line3Id, 68).c_str());

  if ((r.flags & BX_ABOUT_PANEL) && r.panelTemplate) {
    g_panel = CreateDialogParamA(r.module, TemplateName(r.panelTemplate), dialog, &PanelProc, 0);
    if (g_panel) {
      RECT client{};
      GetClientRect(g_panel, &client);
      // Makes room as high as the panel's client area before the panel is placed. The placeholder
      // is measured afterwards, so its position is right whether or not it was among the controls
      // that moved.
      ShiftControls(dialog, BX_IDC_ABOUT_RULE, client.bottom);
      RECT place{};
      GetWindowRect(GetDlgItem(dialog, BX_IDC_ABOUT_PANEL), &place);
      MapWindowPoints(0, dialog, reinterpret_cast<POINT*>(&place), 2);
      SetWindowPos(g_panel, 0, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      ShowWindow(g_panel, SW_SHOWNA);
    }
  }

  if (!g_font) {
    g_font = CreateFontA(9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Small Fonts");
  }
  // Counted even when the font already existed; Close gives the count back and deletes the font
  // with its last user.
  ++g_fontUsers;
  // Ids whose controls were destroyed above give 0 here and are passed over.
  for (int id = BX_IDC_ABOUT_NOTICE; id <= BX_IDC_ABOUT_NOTICE_LAST; ++id) {
    if (HWND control = GetDlgItem(dialog, id)) SendMessageA(control, WM_SETFONT, static_cast<WPARAM>(g_font), 0);
  }

  RECT client{};
  GetClientRect(dialog, &client);
  SetWindowPos(dialog, 0, (GetSystemMetrics(SM_CXSCREEN) - client.right) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - client.bottom) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetFocus(GetDlgItem(dialog, IDOK));
}

// Undoes Init while g_open is still set, then passes WM_DESTROY to the hook, which AboutProc does
// not do for this message.
void Close(HWND dialog) {
  if (g_panel) DestroyWindow(g_panel);
  g_panel = 0;
  if (g_fontUsers > 0 && --g_fontUsers == 0 && g_font) {
    DeleteObject(g_font);
    g_font = 0;
  }
  if (g_open && (g_open->flags & BX_ABOUT_HOOK) && g_open->hook) g_open->hook(dialog, WM_DESTROY, 0, 0);
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!g_open) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      // Init has set the focus itself. Returning TRUE would let the dialog manager move it to its
      // own choice.
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        // OK and Cancel end the box with the same result, so the caller cannot tell them apart.
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      break;
    case WM_DESTROY:
      Close(dialog);
      return FALSE;
    default:
      // Windows asks for a control's colours just before the control is drawn, with its DC in
      // wParam and its window in lParam. The picture is painted at that moment, and the null brush
      // keeps the background from being filled over it.
      if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC &&
          static_cast<HWND>(lParam) == GetDlgItem(dialog, BX_IDC_ABOUT_PICTURE)) {
        DrawPicture(static_cast<HDC>(wParam));
        return static_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
      }
      break;
  }
  // The hook gets the messages not answered above, including WM_COMMAND from other controls, but
  // not WM_INITDIALOG.
  if ((g_open->flags & BX_ABOUT_HOOK) && g_open->hook) return g_open->hook(dialog, message, wParam, lParam);
  return FALSE;
}

}  // namespace

// Returns 0 at once for a null record or while a box is open. The record is borrowed, not copied:
// the call is modal, so the record needs to live just until it returns.
INT_PTR bxShowAbout(const bxAboutRecord* record) {
  if (!record || g_open) return 0;
  g_open = record;
  const INT_PTR result =
      DialogBoxParamA(bxLibraryInstance(), MAKEINTRESOURCEA(IDDLG_ABOUT), record->owner, &AboutProc, 0);
  // Cleared after the dialog has ended, because the WM_DESTROY handling still needs the record.
  g_open = nullptr;
  return result;
}

// The panel name in the record points into m_strPanelTemplate, so the record must not outlive this
// object or a change of that string.
void bxCAboutInfo::FillRecord(bxAboutRecord& record) const {
  record = bxAboutRecord{};
  record.module = AfxGetResourceHandle();
  record.owner = m_pOwner ? m_pOwner->m_hWnd : 0;
  record.nameId = m_nNameId;
  record.iconId = m_nIconId;
  record.bitmapId = m_nBitmapId;
  record.line2Id = m_nLine2Id;
  record.line3Id = m_nLine3Id;
  // The record was zeroed above and the last character is not written, so a long version is cut
  // but still terminated.
  std::strncpy(record.version, m_strVersion, sizeof record.version - 1);
  record.panelTemplate = m_strPanelTemplate.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strPanelTemplate);
  record.flags = BX_ABOUT_ALWAYS;
  if (!m_strPanelTemplate.IsEmpty()) record.flags |= BX_ABOUT_PANEL;
  if (m_nLine3Id) record.flags |= BX_ABOUT_LINE3;
}

BOOL bxCAboutInfo::DoModal() {
  bxAboutRecord record{};
  FillRecord(record);
  bxShowAbout(&record);
  // Reports TRUE whatever bxShowAbout returned.
  return TRUE;
}

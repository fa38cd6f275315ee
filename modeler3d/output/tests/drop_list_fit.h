// Whether a drop list shows its entries whole: the entries whose text, in
// the list's font, is wider than the room the closed list gives it beside
// its arrow button.
#pragma once

#include <platform/gdi.h>
#include <platform/user.h>

#include <string>
#include <vector>

inline std::vector<std::string> EntriesCutOff(HWND combo) {
  RECT client{};
  GetClientRect(combo, &client);
  // The sunken frame and the text's margin on each side, and the arrow.
  const int room = client.right - 2 * 4 - GetSystemMetrics(SM_CXVSCROLL);
  std::vector<std::string> cut;
  const HDC dc = GetDC(combo);
  const HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(SendMessageA(combo, WM_GETFONT, 0, 0)));
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::string text(static_cast<size_t>(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    if (extent.cx > room) cut.push_back(text);
  }
  SelectObject(dc, old);
  ReleaseDC(combo, dc);
  return cut;
}

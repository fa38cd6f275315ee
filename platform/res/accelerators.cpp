// Accelerator table handles and the translation of key messages.
#include "internal/handle_table.h"
#include "res/accelerator_table.h"

#include <platform/core.h>
#include <platform/user/input.h>
#include <platform/user/queue.h>

#include <algorithm>
#include <memory>

namespace {

struct Table {
  std::vector<ACCEL> entries;
};

platform::HandleTable<Table>& Tables() {
  static platform::HandleTable<Table> tables(platform::HandleKind::Accelerator);
  return tables;
}

HACCEL Add(std::vector<ACCEL> entries) {
  HACCEL h = Tables().add(std::make_unique<Table>(Table{std::move(entries)}));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

bool Down(int key) { return GetKeyState(key) < 0; }

}  // namespace

extern "C" {

HACCEL LoadAcceleratorsA(HINSTANCE module, LPCSTR name) {
  HRSRC found = FindResourceA(module, name, RT_ACCELERATOR);
  if (!found) return 0;
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  auto table = platform::res::ParseAcceleratorTable({bytes, SizeofResource(module, found)});
  return table ? Add(std::move(*table)) : 0;
}

HACCEL CreateAcceleratorTableA(LPACCEL entries, int count) {
  if (!entries || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Add({entries, entries + count});
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  if (Tables().remove(table)) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

int CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count) {
  const Table* t = Tables().get(table);
  if (!t) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const int total = static_cast<int>(t->entries.size());
  if (!entries) return total;
  const int n = count < total ? (count > 0 ? count : 0) : total;
  std::copy_n(t->entries.begin(), n, entries);
  return n;
}

int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG message) {
  const Table* t = Tables().get(table);
  if (!t || !message) {
    SetLastError(t ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return 0;
  }
  BYTE modifiers = Down(VK_MENU) ? FALT : 0;
  switch (message->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      modifiers |= FVIRTKEY | (Down(VK_SHIFT) ? FSHIFT : 0) | (Down(VK_CONTROL) ? FCONTROL : 0);
      break;
    case WM_CHAR:
    case WM_SYSCHAR:
      break;
    default:
      return 0;
  }
  auto command = platform::res::FindAccelerator(t->entries, static_cast<WORD>(message->wParam), modifiers);
  if (!command) return 0;
  SendMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(MAKELONG(*command, 1)), 0);
  return 1;
}

}  // extern "C"

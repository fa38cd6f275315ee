#include "ole/ole.h"

#include <platform/memory.h>
#include <platform/modules.h>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "errors/error_state.h"
#include "model/alloc.h"
#include "services/services.h"

namespace {

constexpr DWORD kOleModule = 20;
constexpr char kPlayClass[] = "spOLEPlayWnd";
constexpr int kOwnerWord = 10;  // the creation data's word naming the window that takes the keys

struct MessageRange {
  std::initializer_list<WORD> codes;
  LONG message;
};

const MessageRange kMessages[] = {
    {{25, 30, 131, 132, 1012}, 2000},
    {{29, 39, 112, 1013}, 2001},
    {{38}, 2002},
    {{86, 110, 1011}, 2005},
    {{82}, 2006},
    {{123, 161}, 2008},
    {{2, 3, 80, 183}, 2009},
    {{5, 12, 19, 32, 33, 65, 108}, 2010},
    {{6, 8, 14, 16387, 16390, 16391, 16392, 16393}, 2100},
    {{15, 87, 102, 160, 1004, 16385, 16386, 65535}, 2200},
    {{11, 24}, 2202},
    {{21, 170}, 2203},
};

std::vector<std::pair<void*, HWND>>& PlayWindows() {
  static std::vector<std::pair<void*, HWND>> windows;
  return windows;
}

bool IsOleItem(const qxItem* item) { return item != nullptr && (item->type & 0xFF) == item_kind::kOle; }

}  // namespace

qxOleRecord* objNewOleRecord(qxItem* item) {
  auto* record = static_cast<qxOleRecord*>(objAlloc(type_code::kOleRecord));
  if (record == nullptr) return nullptr;
  record->verb = -1;
  record->aspect = 1;
  if (item != nullptr) item->oleRecord = reinterpret_cast<qxObject*>(record);
  return record;
}

void objFreeOleRecord(qxItem* item) {
  auto* record = reinterpret_cast<qxOleRecord*>(std::exchange(item->oleRecord, nullptr));
  if (record == nullptr) return;
  if (record->site != nullptr) engine::files().hostOleDestroy(record->site);
  if (record->storage != 0) GlobalFree(record->storage);
  objFreeRecord(record);
}

LONG oleErrorToMessage(LONG result) {
  if (result >= 0) return 0;
  const WORD code = static_cast<WORD>(result & 0xFFFF);
  for (const MessageRange& range : kMessages) {
    if (std::find(range.codes.begin(), range.codes.end(), code) != range.codes.end()) return range.message;
  }
  return 2201;
}

BOOL oleItemIsLive(const qxItem* item) { return item != nullptr && item->oleRecord != nullptr; }

LONG oleDoVerb(HWND window, qxOleRecord* record, qxItem* item, LONG verb) {
  if (!IsOleItem(item)) return kOleNotAnOleItem;
  if (record == nullptr) record = reinterpret_cast<qxOleRecord*>(item->oleRecord);
  const HWND top = window != 0 ? GetAncestor(window, GA_ROOT) : 0;
  RECT rect = item->frame.unscaled;
  if (window != 0 && top != 0) MapWindowPoints(window, top, reinterpret_cast<POINT*>(&rect), 2);
  const LONG result = engine::files().hostOleDoVerb(record != nullptr ? record->site : nullptr, window, verb, &rect);
  if (result < 0) engSetError(oleErrorToMessage(result), EngWhere(kOleModule, __LINE__));
  item->showFlags |= kItemVerbRan;
  if (top != 0) SetFocus(top);
  return result;
}

void oleRunShowVerb(HWND window, qxItem* item) {
  auto* record = item != nullptr ? reinterpret_cast<qxOleRecord*>(item->oleRecord) : nullptr;
  if (record == nullptr || record->verbRunning || record->verb < 0 || (item->showFlags & kItemVerbRan)) return;
  record->verbRunning = 1;
  oleDoVerb(window, record, item, record->verb);
}

void oleCloseItem(qxItem* item) {
  auto* record = item != nullptr ? reinterpret_cast<qxOleRecord*>(item->oleRecord) : nullptr;
  if (record == nullptr) return;
  engine::files().hostOleClose(record->site);
  record->verbRunning = 0;
}

LONG olePlayWindows(LONG operation, void* createData, void* key, HWND window, HWND* out, RECT* rect) {
  auto& windows = PlayWindows();
  switch (operation) {
    case 1: {
      if (rect == nullptr) return 0;
      RECT screen = *rect;
      if (window != 0) MapWindowPoints(window, 0, reinterpret_cast<POINT*>(&screen), 2);
      const HINSTANCE module = platform::ModuleForAddress(reinterpret_cast<const void*>(&olePlayWindows));
      const HWND created = CreateWindowExA(0, kPlayClass, "", WS_POPUP | WS_VISIBLE, screen.left, screen.top,
                                           screen.right - screen.left, screen.bottom - screen.top, window, 0, module,
                                           createData);
      if (created == 0) return 0;
      try {
        windows.emplace_back(key, created);
      } catch (const std::bad_alloc&) {
        DestroyWindow(created);
        return 0;
      }
      *rect = {0, 0, rect->right - rect->left, rect->bottom - rect->top};
      if (out != nullptr) *out = created;
      return 1;
    }
    case 2: {
      auto it = std::find_if(windows.begin(), windows.end(), [key](const auto& entry) { return entry.first == key; });
      if (it == windows.end()) return 0;
      const HWND found = it->second;
      windows.erase(it);
      DestroyWindow(found);
      return 1;
    }
    case 3:
      for (const auto& entry : std::exchange(windows, {})) DestroyWindow(entry.second);
      return 1;
    default: return 0;
  }
}

LRESULT CALLBACK olePlayWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      break;
    }
    case WM_SETCURSOR:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_DEADCHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
    case WM_SYSDEADCHAR: {
      const auto* data = reinterpret_cast<const DWORD*>(GetWindowLongPtrA(window, GWLP_USERDATA));
      if (data != nullptr && data[kOwnerWord] != 0) return SendMessageA(data[kOwnerWord], message, wParam, lParam);
      break;
    }
    case WM_KILLFOCUS:
      if (wParam != 0 && IsChild(window, static_cast<HWND>(wParam))) SetFocus(window);
      break;
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_DESTROY) SetFocus(window);
      break;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

namespace {
LONG HalfDown(LONG value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }
}  // namespace

void gfxCenterRect(const RECT* rect, const RECT* frame, RECT* out) {
  const LONG width = std::max(rect->right - rect->left, frame->right - frame->left);
  const LONG height = std::max(rect->bottom - rect->top, frame->bottom - frame->top);
  const LONG left = frame->left + HalfDown((frame->right - frame->left) - width);
  const LONG top = frame->top + HalfDown((frame->bottom - frame->top) - height);
  *out = {left, top, left + width, top + height};
}

// Object-error scopes: while a load or save works on an object, an error
// can skip that object (after asking the user) and let the rest go on.
#include <platform/core.h>
#include <platform/user.h>

#include <array>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "errors/error_ids.h"
#include "errors/error_report.h"
#include "errors/error_state.h"
#include "errors/message_box.h"
#include "model/records.h"
#include "spfileio/spfileio.h"

namespace {

struct Scope {
  LONG position;  // of the file when the scope opened
  LONG kind;
  void* object;
};

struct Scopes {
  std::vector<Scope> stack;
  LONG suppressed = 0;  // levels opened while no entry could be kept
  LONG skipped = 0;     // negative: objects skipped in a load; positive: in a save
  bool skipAll = false;
  bool abort = false;
  LONG lastId = 0;
};

// Between loads and saves the stack is empty; the engine runs on the host's main thread.
Scopes g_scopes;

struct ObjectDialog {
  const Scope* scope;
  const Scope* enclosing;
};

const char* PageName(const qxPage* page) { return page != nullptr ? page->name : ""; }

// The name and location shown for the scope's object.
void DescribeObject(const ObjectDialog& d, LONG& kind, std::string& name, std::string& location) {
  kind = d.scope->kind;
  void* object = d.scope->object;
  if (object == nullptr) return;
  switch (kind) {
    case error_object::kSlide:
      if (d.enclosing != nullptr && d.enclosing->kind == error_object::kItem && d.enclosing->object != nullptr) {
        kind = error_object::kItem;
        location = PageName(static_cast<qxItem*>(d.enclosing->object)->page);
        return;
      }
      name = PageName(static_cast<qxPage*>(object));
      return;
    case error_object::kMaster: name = PageName(static_cast<qxPage*>(object)); return;
    case error_object::kItem: location = PageName(static_cast<qxItem*>(object)->page); return;
    case error_object::kPicture:
      name = static_cast<qxPicture*>(object)->name;
      location = static_cast<qxPicture*>(object)->path;
      return;
    case error_object::kActor:
      name = static_cast<qxActor*>(object)->name;
      location = static_cast<qxActor*>(object)->fileName;
      return;
    case error_object::kSound:
      name = static_cast<qxSound*>(object)->name;
      location = static_cast<qxSound*>(object)->sourceFile;
      return;
    case error_object::kMCIScript: name = static_cast<qxMCIScript*>(object)->name; return;
    case error_object::kPictograph: name = static_cast<qxPictograph*>(object)->name; return;
    case error_object::kMovie:
      name = static_cast<qxMovie*>(object)->name;
      location = static_cast<qxMovie*>(object)->path;
      return;
    default: return;
  }
}

// Makes the dialog's client area end `margin` pixels below the control.
void EndDialogAt(HWND dialog, int control, int margin) {
  HWND item = GetDlgItem(dialog, control);
  RECT box{}, client{}, window{};
  if (item == 0 || !GetWindowRect(item, &box) || !GetClientRect(dialog, &client) || !GetWindowRect(dialog, &window))
    return;
  POINT bottom{0, box.bottom};
  ScreenToClient(dialog, &bottom);
  const int frame = (window.bottom - window.top) - client.bottom;
  SetWindowPos(dialog, 0, 0, 0, window.right - window.left, bottom.y + margin + frame,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Where the error was met, as the error dialog's hidden line gives it; the
// message's number alone when no module is recorded.
std::string ErrorDetails(LONG id) {
  const EngErrorState recorded = engGetErrorState();
  std::array<char, 1024> text{};
  if (recorded.module == nullptr) {
    wsprintfA(text.data(), "%lu", static_cast<DWORD>(id));
  } else {
    wsprintfA(text.data(), engString(ENG_IDS_ERROR_TRAPPED).c_str(), static_cast<DWORD>(id),
              static_cast<DWORD>(recorded.pending != 0 ? recorded.pending : id), recorded.module,
              static_cast<int>(recorded.line));
  }
  return text.data();
}

void FillMoreInfo(HWND dialog) {
  SetDlgItemTextA(dialog, ENG_IDC_OBJECT_ERROR, engString(static_cast<UINT>(g_scopes.lastId)).c_str());
  SetDlgItemTextA(dialog, ENG_IDC_OBJECT_DETAILS, ErrorDetails(g_scopes.lastId).c_str());
}

INT_PTR CALLBACK ObjectDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto& d = *reinterpret_cast<const ObjectDialog*>(lParam);
      DestroyWindow(GetDlgItem(dialog, ENG_IDC_OBJECT_CONTAINER));
      DestroyWindow(GetDlgItem(dialog, ENG_IDC_OBJECT_CONTAINER_LABEL));
      LONG kind = 0;
      std::string name, location;
      DescribeObject(d, kind, name, location);
      SetDlgItemTextA(dialog, ENG_IDC_OBJECT_NAME, name.c_str());
      SetDlgItemTextA(dialog, ENG_IDC_OBJECT_TYPE, engString(static_cast<UINT>(ENG_IDS_OBJECT_KIND + kind)).c_str());
      SetDlgItemTextA(dialog, ENG_IDC_OBJECT_LOCATION, location.c_str());
      // The part below the divider is cut off until "More Info"; filled now, a
      // dialog that nobody answers still tells what went wrong.
      FillMoreInfo(dialog);
      EndDialogAt(dialog, ENG_IDC_OBJECT_DIVIDER, 0);
      engCenterDialog(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDCANCEL: EndDialog(dialog, 1); return TRUE;
        case ENG_IDC_OBJECT_SKIP_ALL:
          g_scopes.skipAll = true;
          EndDialog(dialog, 1);
          return TRUE;
        case ENG_IDC_OBJECT_ABORT:
          g_scopes.abort = true;
          EndDialog(dialog, 0);
          return TRUE;
        case ENG_IDC_OBJECT_MORE_INFO:
          FillMoreInfo(dialog);
          EnableWindow(GetDlgItem(dialog, ENG_IDC_OBJECT_DETAILS), TRUE);
          EndDialogAt(dialog, ENG_IDC_OBJECT_DETAILS, 12);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

// Asks whether to skip the current object; 1 skip, 0 abort.
INT_PTR AskAboutObject(int dialogId) {
  const size_t depth = g_scopes.stack.size();
  ObjectDialog d{&g_scopes.stack[depth - 1], depth > 1 ? &g_scopes.stack[depth - 2] : nullptr};
  const INT_PTR answer = DialogBoxParamA(engInstance(), MAKEINTRESOURCEA(dialogId), engCurrentWindow(),
                                         ObjectDialogProc, reinterpret_cast<LPARAM>(&d));
  return answer == 1 ? 1 : 0;
}

LONG CurrentFile() { return spCurrentFile().file; }

}  // namespace

extern "C" void spPushErrorObject(LONG kind, void* object) {
  if (object == nullptr) {
    g_scopes.skipAll = false;
    g_scopes.abort = false;
  }
  if (g_scopes.suppressed != 0) {
    ++g_scopes.suppressed;
    return;
  }
  if (g_scopes.stack.empty()) g_scopes.skipped = 0;
  LONG position = 0;
  spGetPos(CurrentFile(), &position);
  try {
    g_scopes.stack.push_back({position, kind, object});
  } catch (const std::bad_alloc&) {
    ++g_scopes.suppressed;
  }
}

extern "C" void spPopErrorObject() {
  if (g_scopes.suppressed != 0) {
    --g_scopes.suppressed;
  } else if (!g_scopes.stack.empty()) {
    g_scopes.stack.pop_back();
  } else {
    return;
  }
  if (!g_scopes.stack.empty() || g_scopes.skipped == 0) return;
  const LONG count = g_scopes.skipped;
  g_scopes.skipped = 0;
  std::array<char, 1024> text{};
  wsprintfA(text.data(), engString(count < 0 ? ENG_IDS_OBJECTS_NOT_LOADED : ENG_IDS_OBJECTS_NOT_SAVED).c_str(),
            static_cast<int>(std::labs(count)));
  engMessageBox(0, text.data(), nullptr, MB_OK);
}

extern "C" LONG spLoadObjectError(LONG id) {
  if (spCurrentFile().mediaLoading) return 1;
  if (g_scopes.suppressed != 0) {
    --g_scopes.suppressed;
    return 0;
  }
  if (g_scopes.stack.empty()) return 0;
  g_scopes.lastId = id;
  const bool skip = !g_scopes.abort && (g_scopes.skipAll || AskAboutObject(ENG_IDD_LOAD_OBJECT_ERROR) == 1);
  if (skip) {
    const LONG file = CurrentFile();
    DWORD tag = 0;
    if (spSetPos(file, 0, g_scopes.stack.back().position - 8) == 0 && spReadTag(file, &tag) == 0 &&
        spTagPayloadSize(file, tag) == 0) {
      --g_scopes.skipped;
      spPopErrorObject();
      return 1;
    }
  }
  spPopErrorObject();
  return 0;
}

extern "C" LONG spSaveObjectError(LONG id) {
  if (g_scopes.suppressed != 0) {
    --g_scopes.suppressed;
    return 0;
  }
  if (g_scopes.stack.empty()) return 0;
  if (id == engine_message::kWriteFailed || id == engine_message::kCannotClose || id == engine_message::kUserAborted) {
    spPopErrorObject();
    return 0;
  }
  g_scopes.lastId = id;
  if (g_scopes.abort || (!g_scopes.skipAll && AskAboutObject(ENG_IDD_SAVE_OBJECT_ERROR) == 0)) {
    spPopErrorObject();
    return 0;
  }
  const bool moved = spSetPos(CurrentFile(), 0, g_scopes.stack.back().position) == 0;
  ++g_scopes.skipped;
  spPopErrorObject();
  return moved ? 1 : 0;
}

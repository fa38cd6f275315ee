// GetOpenFileNameA and GetSaveFileNameA: checking the record, finding the
// templates, and running the modal loop.
#include "file_dialog.h"

#include "commdlg_error.h"

#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/res.h>

#include "../../internal/host_path.h"

#include <algorithm>

namespace platform::user::commdlg {
namespace {

// The dialogs now running on this thread, innermost last (a hook may open
// another file dialog).
thread_local std::vector<FileDialog*> running;

// The program's template, by handle or by name, or null with the error set.
LPCDLGTEMPLATE CustomTemplate(const OPENFILENAMEA& ofn, HINSTANCE* instance) {
  *instance = ofn.hInstance;
  // With this flag hInstance is the memory that holds the template and not a module, so
  // lpTemplateName is not looked at. A null handle gives CDERR_NOHINSTANCE, one that does not lock
  // CDERR_LOCKRESFAILURE.
  if (ofn.Flags & OFN_ENABLETEMPLATEHANDLE) {
    auto* locked = static_cast<LPCDLGTEMPLATE>(LockResource(static_cast<HGLOBAL>(ofn.hInstance)));
    if (!locked) SetExtendedError(ofn.hInstance ? CDERR_LOCKRESFAILURE : CDERR_NOHINSTANCE);
    return locked;
  }
  if (!ofn.hInstance) {
    SetExtendedError(CDERR_NOHINSTANCE);
    return nullptr;
  }
  if (!ofn.lpTemplateName) {
    SetExtendedError(CDERR_NOTEMPLATE);
    return nullptr;
  }
  return FindDialogTemplate(ofn.hInstance, ofn.lpTemplateName);
}

bool CustomTemplateWanted(const OPENFILENAMEA& ofn) {
  return (ofn.Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) != 0;
}

// An empty child dialog for an explorer-style hook without a template.
const std::vector<WORD>& EmptyChildTemplate() {
  // The words follow the layout of DLGTEMPLATE: the style with its low word first, two words of
  // extended style, the control count, four words of position and size, then empty menu, class and
  // title. The vector is static because callers keep a bare pointer into it.
  static const std::vector<WORD> words = [] {
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | DS_CONTROL | DS_3DLOOK;
    return std::vector<WORD>{LOWORD(style), HIWORD(style), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  }();
  return words;
}

// The error is cleared first, so that a cancelled dialog leaves 0 behind. The checks come before
// the FileDialog is built, since it keeps a reference to the record and uses its fields without
// testing them again.
BOOL RunFileDialog(LPOPENFILENAMEA ofn, bool save) {
  SetExtendedError(0);
  if (!ofn) {
    SetExtendedError(CDERR_INITIALIZATION);
    return FALSE;
  }
  if (ofn->lStructSize != sizeof(OPENFILENAMEA)) {
    SetExtendedError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if ((ofn->Flags & OFN_ENABLEHOOK) && !ofn->lpfnHook) {
    SetExtendedError(CDERR_NOHOOK);
    return FALSE;
  }
  // The buffer is read for the initial name and written with the result. FillResult writes at
  // least one byte to it even when the name does not fit, so a length of 0 must be refused here.
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    SetExtendedError(CDERR_INITIALIZATION);
    return FALSE;
  }
  FileDialog dialog(*ofn, save);
  return dialog.Run();
}

}  // namespace

HMODULE OwnModule() { return ModuleForAddress(reinterpret_cast<const void*>(&GetOpenFileNameA)); }

FileDialog::FileDialog(OPENFILENAMEA& ofn, bool save) : ofn_(ofn), save_(save) {}

UINT_PTR FileDialog::CallHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const {
  return Hooked() ? ofn_.lpfnHook(hwnd, message, wParam, lParam) : 0;
}

// In the old style the program's template replaces the whole dialog. In the explorer style the
// frame stays the standard one, and the program's template becomes a child dialog through
// ChildTemplate.
LPCDLGTEMPLATE FileDialog::FrameTemplate(HINSTANCE* instance) const {
  if (!Explorer() && CustomTemplateWanted(ofn_)) return CustomTemplate(ofn_, instance);
  *instance = OwnModule();
  return FindDialogTemplate(*instance, MAKEINTRESOURCE(Explorer() ? NEWFILEOPENORD : FILEOPENORD));
}

LPCDLGTEMPLATE FileDialog::ChildTemplate(HINSTANCE* instance) const {
  if (CustomTemplateWanted(ofn_)) return CustomTemplate(ofn_, instance);
  *instance = OwnModule();
  return reinterpret_cast<LPCDLGTEMPLATE>(EmptyChildTemplate().data());
}

BOOL FileDialog::Run() {
  start_dir_ = CurrentWindowsDirectory();
  HINSTANCE instance = 0;
  const LPCDLGTEMPLATE frame = FrameTemplate(&instance);
  if (!frame) return FALSE;
  // The child's template is looked up once before any window opens, so a bad one fails the call
  // with its error set. CreateChild runs too late for that and would just go on without a child.
  if (Explorer() && CustomTemplateWanted(ofn_)) {
    HINSTANCE child_instance = 0;
    if (!ChildTemplate(&child_instance)) return FALSE;
  }
  InitCommonControls();
  RegisterShellViewClass();
  // The dialog must be listed before its window exists: messages reach FrameProc while
  // DialogBoxIndirectParamA is still creating it.
  running.push_back(this);
  const INT_PTR result = DialogBoxIndirectParamA(instance, frame, ofn_.hwndOwner, &FrameProc,
                                                 reinterpret_cast<LPARAM>(&ofn_));
  running.erase(std::find(running.begin(), running.end(), this));
  // Navigate changes the process's current directory as the user browses. With OFN_NOCHANGEDIR it
  // is put back however the dialog ended, Cancel included.
  if ((ofn_.Flags & OFN_NOCHANGEDIR) && !start_dir_.empty()) SetCurrentDirectoryA(start_dir_.c_str());
  // Only -1 sets an error here. A plain FALSE keeps the code already stored, such as
  // FNERR_BUFFERTOOSMALL from FillResult.
  if (result == -1) {
    SetExtendedError(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  return result == TRUE ? TRUE : FALSE;
}

INT_PTR CALLBACK FileDialog::FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  FileDialog* self = nullptr;
  for (auto it = running.rbegin(); it != running.rend() && !self; ++it) {
    if ((*it)->dialog_ == hwnd) self = *it;
  }
  // An unknown window belongs to the innermost dialog if that one has no handle yet; its first
  // message binds the two. Later messages find it in the loop above.
  if (!self && !running.empty() && running.back()->dialog_ == 0) {
    self = running.back();
    self->dialog_ = hwnd;
  }
  if (!self) return FALSE;
  const bool old_hook = !self->Explorer() && self->Hooked();
  if (message == WM_INITDIALOG) {
    self->Init();
    // The old-style hook sees WM_INITDIALOG after Init, with the controls filled, and gets the
    // record as lParam. It sees other messages before the dialog does, and a non-zero answer stops
    // the dialog's own handling.
    if (old_hook) return static_cast<INT_PTR>(self->CallHook(hwnd, message, wParam, reinterpret_cast<LPARAM>(&self->ofn_)));
    // FALSE tells the dialog manager to leave the focus alone, as Init has already given it to the
    // name field in the explorer style.
    return !self->Explorer();
  }
  if (old_hook) {
    if (const UINT_PTR handled = self->CallHook(hwnd, message, wParam, lParam)) return static_cast<INT_PTR>(handled);
  }
  INT_PTR result = FALSE;
  return self->HandleFrame(message, wParam, lParam, &result) ? result : FALSE;
}

INT_PTR CALLBACK FileDialog::ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  FileDialog* self = nullptr;
  for (auto it = running.rbegin(); it != running.rend() && !self; ++it) {
    // While CreateChild is still inside the creating call, child_ is 0 and creating_child_ marks
    // the dialog that waits for it. The first message then stores the handle, so the hook can send
    // requests at once.
    if ((*it)->child_ == hwnd || ((*it)->creating_child_ && (*it)->child_ == 0)) self = *it;
  }
  if (!self) return FALSE;
  self->child_ = hwnd;
  return static_cast<INT_PTR>(self->CallHook(hwnd, message, wParam, lParam));
}

}  // namespace platform::user::commdlg

extern "C" BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return platform::user::commdlg::RunFileDialog(ofn, false); }

extern "C" BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return platform::user::commdlg::RunFileDialog(ofn, true); }

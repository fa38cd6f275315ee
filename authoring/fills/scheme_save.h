// The steps of saving the edited colour scheme to the library, apart from
// the dialog's windows: the question, the name, replacing a scheme of that
// name or adding a new one.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

// What the steps ask of the dialog and the library.
class bxSchemeSaveHost {
 public:
  virtual ~bxSchemeSaveHost() = default;
  // A message box of the string id with the buttons: IDYES, IDNO or IDCANCEL.
  virtual int Ask(UINT message, UINT buttons) = 0;
  // The name prompter, starting from `name`; false when cancelled.
  virtual bool PromptName(CString& name) = 0;
  virtual bool LibraryHolds(LPCSTR name) = 0;
  // The library scheme of the name takes the edited colours, is saved and
  // given to the pages that use it by name; false on failure.
  virtual bool ReplaceLibraryScheme(LPCSTR name) = 0;
  // A new library scheme of the name and the edited colours, saved; the
  // edited scheme becomes it. False on failure, with nothing added.
  virtual bool AddLibraryScheme(LPCSTR name) = 0;
  // Save now: the library list shows the saved scheme.
  virtual void ShowSavedScheme(LPCSTR name) = 0;
};

struct bxSchemeSaveMode {
  bool saveNow = false;
  bool skipQuestion = false;
  UINT buttons = 0;  // MB_YESNOCANCEL or MB_YESNO
};

constexpr int kSchemeSaved = 1;
constexpr int kSchemeSaveCancelled = 2;
constexpr UINT IDS_SAVE_SCHEME_CHANGES = 49800;
constexpr UINT IDS_REPLACE_SCHEME = 49801;

// 1 done, 2 cancelled, or IDNO when the user chose not to save. `modified`
// is cleared once saved.
int SaveEditedScheme(bxSchemeSaveHost& host, const bxSchemeSaveMode& mode, bool& modified, LPCSTR name);

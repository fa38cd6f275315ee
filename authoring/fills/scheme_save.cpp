/*
 * Runs the save as a question, a name loop and a library write, with the host doing the outside
 * work. The modified flag is cleared only after the write succeeds, so the early returns leave it
 * as it was.
 */
#include "fills/scheme_save.h"

#include <platform/user.h>

int SaveEditedScheme(bxSchemeSaveHost& host, const bxSchemeSaveMode& mode, bool& modified, LPCSTR name) {
  if (!mode.saveNow) {
    if (!modified) return kSchemeSaved;
    if (!mode.skipQuestion) {
      const int answer = host.Ask(IDS_SAVE_SCHEME_CHANGES, mode.buttons | MB_ICONWARNING);
      if (answer == IDNO || answer == IDCANCEL) return answer;
    }
  }
  CString typed = name != nullptr ? name : "";
  for (;;) {
    if (!host.PromptName(typed)) return kSchemeSaveCancelled;
    if (!host.LibraryHolds(typed)) {
      if (!host.AddLibraryScheme(typed)) return kSchemeSaveCancelled;
      break;
    }
    const int answer = host.Ask(IDS_REPLACE_SCHEME, mode.buttons | MB_ICONWARNING);
    // No goes back to the prompter, which starts from the refused name because typed is kept.
    if (answer == IDNO) continue;
    if (answer != IDYES || !host.ReplaceLibraryScheme(typed)) return kSchemeSaveCancelled;
    break;
  }
  if (mode.saveNow) host.ShowSavedScheme(typed);
  modified = false;
  return kSchemeSaved;
}

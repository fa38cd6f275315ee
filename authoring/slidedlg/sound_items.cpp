/*
 * Ties combo entries to engine objects through their item data, and fetches or creates the sounds
 * those entries stand for. The item data is a bare pointer or a marker value, so callers must tell
 * markers from real objects before using one. A list filled by AddSoundResources does not follow
 * later imports and has to be filled again.
 */
#include "slidedlg/sound_items.h"

#include "media/media_import.h"
#include "objects/walk_helpers.h"
#include "slidedlg/slidedlg_ids.h"

#include <qndul50/bitmapmenu.h>
#include <qnden50/properties.h>

#include <platform/user.h>

#include <string>

// A negative position uses CB_ADDSTRING, which obeys the combo's sort style; otherwise the entry
// goes exactly where asked. The data is set at the index the combo reports, and a negative error
// code is returned as it is.
int AddObjectEntry(CWnd* combo, LPCSTR text, qxObject* data, int at) {
  const LPARAM entry = reinterpret_cast<LPARAM>(text);
  const auto index = at < 0 ? combo->SendMessage(CB_ADDSTRING, 0, entry)
                            : combo->SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(at), entry);
  if (index >= 0) combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(data));
  return static_cast<int>(index);
}

qxObject* EntryObject(CWnd* combo, int index) {
  return reinterpret_cast<qxObject*>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

qxObject* SelectedObject(CWnd* combo, qxObject* none) {
  const auto index = combo->SendMessage(CB_GETCURSEL);
  return index < 0 ? none : EntryObject(combo, static_cast<int>(index));
}

// The first match wins. The -1 for no match can go straight to CB_SETCURSEL, which then clears the
// selection.
int FindObjectEntry(CWnd* combo, qxObject* data) {
  const auto count = combo->SendMessage(CB_GETCOUNT);
  for (int i = 0; i < count; ++i)
    if (EntryObject(combo, i) == data) return i;
  return -1;
}

// Empty for a null object and for a failed read alike.
CString ObjectName(qxObject* object) {
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  if (!object || qxGetObjectName(object, &name) != qxOK) return {};
  return name.name;
}

void AddSoundResources(CWnd* combo, qxObject* presentation) {
  bxCIterator walk;
  qxObject* sound = nullptr;
  for (LONG status = FindFirstOfType(presentation, &walk, qxTypeSound, &sound); status == qxOK && sound;
       status = qxGetNext(&walk, &sound))
    if (AddObjectEntry(combo, ObjectName(sound), sound) < 0) break;
}

qxObject* RunSoundActions(CWnd* button, qxObject* presentation, CWnd* parent) {
  bxCBitmapMenu menu;
  if (!menu.LoadSubMenu(IDR_SOUND_ACTIONS, 2)) return nullptr;
  RECT rect{};
  button->GetWindowRect(&rect);
  // TPM_RETURNCMD makes the menu return the chosen command. A dismissed menu gives 0, which
  // matches neither branch and leaves the result null.
  const UINT command = menu.TrackPopup(TPM_LEFTALIGN | TPM_RETURNCMD, rect.right, rect.top, nullptr);
  qxObject* resource = nullptr;
  if (command == ID_SOUND_LOAD) ImportMediaFile(4096, &resource, presentation, parent, nullptr);
  else if (command == ID_SOUND_CD_CLIP) DefineCDTrack(presentation, &resource, parent);
  return resource;
}

void SetResourceVolume(qxObject* resource, LONG percent) {
  qxMediaProps media{};
  media.states[qxMfVolume] = qxStateValid;
  media.volume = percent;
  qxSetMediaProperties(resource, &media);
}

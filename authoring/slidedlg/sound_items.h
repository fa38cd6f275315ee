// Small helpers the slide dialogs share: combo entries whose item data is an
// engine object, the sound resources of a presentation, the popup of the
// sound actions button and a resource's volume.
#pragma once

#include <platform/afx/wnd.h>
#include <qnden50/objects.h>

// Item data of the sound lists that are no resource.
inline qxObject* SoundMark(LONG_PTR value) { return reinterpret_cast<qxObject*>(value); }

int AddObjectEntry(CWnd* combo, LPCSTR text, qxObject* data, int at = -1);
qxObject* EntryObject(CWnd* combo, int index);
// The selected entry's object, `none` without a selection.
qxObject* SelectedObject(CWnd* combo, qxObject* none);
// The entry whose item data is the object, -1 when none has it.
int FindObjectEntry(CWnd* combo, qxObject* data);

// Every sound resource of the presentation by its name, at the end.
void AddSoundResources(CWnd* combo, qxObject* presentation);
CString ObjectName(qxObject* object);

// The sound actions popup at the button's top-right corner; a new sound
// resource from a file ("Load...") or a CD track ("CD Clip..."), or null.
qxObject* RunSoundActions(CWnd* button, qxObject* presentation, CWnd* parent);

// Writes the resource's volume in percent at once.
void SetResourceVolume(qxObject* resource, LONG percent);

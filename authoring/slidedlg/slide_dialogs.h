// The slide dialogs as the document's commands run them: each runs its
// dialog modally over the given objects and writes what the user chose.
#pragma once

#include <platform/afx/wnd.h>
#include <qnden50/objects.h>

class bxCNotifier;

// The transition of the selected pages: read into the dialog, written back
// on OK after an undo step of kind 16 for the selection; a failing write
// says so (string 49183). The dialog's result, -1 when it could not start.
INT_PTR RunSlideTransitionDialog(CWnd* parent, qxObject* presentation, qxObject* pageSelection, qxObject* viewPort);

// The slide a page, or each page of a list, hands over to; written on OK
// with an undo step of kind 17. IDOK, IDCANCEL or -1.
INT_PTR RunSlidePlayNextDialog(CWnd* parent, qxObject* presentation, qxObject* page, qxObject* pageList,
                               BOOL startWithMarker);

// The across-slides sounds of every slide, or every master; the view port
// tells which pages start selected (none without one). IDOK, IDCANCEL or -1.
INT_PTR RunSoundAcrossSlidesDialog(CWnd* parent, qxObject* presentation, qxObject* viewPort, BOOL masters);

// The presentation's slide, handout and outline setups; applying the slides'
// setup resizes the slides and tells every window through the notifier
// (code 2) when one is given. IDOK or IDCANCEL.
INT_PTR RunSlideSetupDialog(CWnd* parent, qxObject* presentation, bxCNotifier* notifier);

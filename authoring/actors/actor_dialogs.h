// The dialogs of this area run for their callers: each runs its dialog
// modally and hands back what the caller needs.
#pragma once

#include <platform/afx/wnd.h>

struct qxObject;

// Remove Format Overrides over the text's overrides: IDOK with `overrides`
// set to those to keep.
INT_PTR bxRunRemoveOverridesDialog(CWnd* parent, LONG* overrides);
// Convert To Image (or, with `modify`, Modify Image): IDOK with the colour
// depth code (the background choice + 1) and the background colour.
INT_PTR bxRunConvertToImageDialog(CWnd* parent, BOOL modify, LONG* depthCode, COLORREF* background);
// The Transform Actor sheet over the actor: IDOK once its changes were
// written; with a new actor asked for, `actor` is the new one, detached,
// and `madeCopy` TRUE.
INT_PTR bxRunTransformActorSheet(qxObject** actor, BOOL* madeCopy, CWnd* parent);
// The Animation Wizard over the presentation: IDOK once a style was applied.
INT_PTR bxRunAnimationWizard(qxObject* presentation, CWnd* parent);

// The program's colour button: the library's drop-down colour button whose
// flyout offers the presentation's scheme colours and whose swatches the
// engine paints. A button made with CreateDynamic owns itself and is
// deleted with its window; one a dialog subclasses belongs to the dialog.
#pragma once

#include <qndul50/colorbutton.h>
#include <qnden50/objects.h>

class bxCQndColorFlyout : public bxCColorFlyout {
 public:
  // The scheme of `presentation` fills the well; null gives button-face cells.
  bxCQndColorFlyout(CWnd* parent, qxObject* presentation);

  void FillColors() override;
  // The engine status of reading the scheme (0 when none was read).
  LONG GetSchemeStatus() const { return m_nSchemeStatus; }

 private:
  qxObject* m_pPresentation;
  LONG m_nSchemeStatus = 0;
};

class bxCQndColorButton : public bxCColorButton {
 public:
  bxCQndColorButton() = default;

  // A button that deletes itself when its window is destroyed; null when the
  // window cannot be made.
  static bxCQndColorButton* CreateDynamic(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL IsDynamic() const;

  bxCColorFlyout* CreateFlyout() override;
  void DestroyFlyout(bxCColorFlyout* flyout) override;

 protected:
  void PostNcDestroy() override;
};

// Paints a swatch of the button or the well through the engine.
void CALLBACK DrawColorButtonSwatch(HDC dc, const RECT* rect, bxColor color);

// Where the flyouts find the presentation of the active document; the
// application sets it once at start-up. Without it the flyout shows no scheme.
using bxActivePresentationProc = qxObject* (*)();
void SetActivePresentationProc(bxActivePresentationProc proc);
qxObject* GetActivePresentation();

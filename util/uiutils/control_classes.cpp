// Registration of the library's control window classes that dialog
// templates name.
#include <qndul50/checklist.h>
#include <qndul50/colorbutton.h>
#include <qndul50/colorwell.h>
#include <qndul50/dlgutils.h>
#include <qndul50/dragbox.h>
#include <qndul50/libresources.h>
#include <qndul50/multislider.h>

#include <platform/afx/exception.h>

extern "C" BOOL bxRegisterControlClasses() {
  bxCLibraryResources library;
  try {
    return bxCColorWell::RegisterClass() && bxCDragBox::RegisterClass() && bxCColorButton::RegisterClass() &&
           bxCCheckListBox::RegisterClass() && bxCMultiSlider::RegisterClass();
  } catch (CResourceException* e) {
    e->Delete();
    return FALSE;
  }
}

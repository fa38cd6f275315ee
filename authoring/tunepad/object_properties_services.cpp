#include "tunepad/object_properties_services.h"

#include "fills/button_style_dlg.h"
#include "fills/color_scheme_dlg.h"
#include "fills/gradient_edit.h"

#include "tunepad/slide_background_page.h"

INT_PTR bxCObjectPropertiesServices::RunSlideBackgroundDialog(CView* view, CWnd* parent) {
  return ::RunSlideBackgroundDialog(view, parent);
}

LPCSTR bxCObjectPropertiesServices::RegisterGradEditClass() { return ::RegisterGradEditClass(); }
INT_PTR bxCObjectPropertiesServices::RunButtonStyleDialog(CWnd* parent) { return ::RunButtonStyleDialog(parent); }
INT_PTR bxCObjectPropertiesServices::RunColorSchemeDialog(CView* view, CWnd* parent) {
  return ::RunColorSchemeDialog(view, parent);
}

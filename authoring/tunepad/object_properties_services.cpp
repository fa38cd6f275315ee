#include "tunepad/object_properties_services.h"

#include "tunepad/slide_background_page.h"

INT_PTR bxCObjectPropertiesServices::RunSlideBackgroundDialog(CView* view, CWnd* parent) {
  return ::RunSlideBackgroundDialog(view, parent);
}

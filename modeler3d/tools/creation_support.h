// Small helpers the tools that create objects share: their named fields,
// cursors, the base name of the next object, the edit matrices taken from
// the camera, the view's client height and the status texts.
#pragma once

#include <platform/afx.h>

#include <initializer_list>
#include <span>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"

class Tool;
class ZTModelView;

// A white one-pixel pen in R2_NOT selected into the DC for its scope: the
// tools' outlines, which drawing once more takes off again.
class XorPen {
 public:
  explicit XorPen(CDC* dc);
  ~XorPen();
  XorPen(const XorPen&) = delete;
  XorPen& operator=(const XorPen&) = delete;

 private:
  CDC* dc_;
  CPen pen_;
  CPen* oldPen_ = nullptr;
  int oldMix_ = 0;
};

// The fields by name, each with flag bits 1 and 2 and the text "0.0",
// except the count field, which starts at the count.
void MakeToolFields(Tool& tool, std::span<const char* const> names, int countField = -1, int count = 0);
void MakeToolFields(Tool& tool, std::initializer_list<const char*> names, int countField = -1, int count = 0);
// The tool's cursor resource; the cross when the program has none.
HCURSOR CreationCursor(UINT id);
// The string as the base name of the next object.
void NameNextObject(UINT stringId);
// The edit matrices from the active camera's view and their inverse.
void EditMatricesFromCamera();
int ClientHeight(ZTModelView* view);
Vector3 TransformedPoint(const Matrix4& m, Vector3 p);
// The string with each value written "%5.2lf" in place of %1, %2, ...
void FormatValues(CString& text, UINT stringId, std::span<const double> values);
void FormatValues(CString& text, UINT stringId, std::initializer_list<double> values);

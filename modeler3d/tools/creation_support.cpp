/*
 * Gives the creating tools their value fields, inverting pen, cursor, edit matrices and formatted
 * status texts. The functions keep no state here, but EditMatricesFromCamera overwrites the shared
 * ViewMatrix and ViewMatrixInverse as a pair. The initializer-list overloads wrap their values in
 * a span and forward to the span versions, where the work is done.
 */
#include "tools/creation_support.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <array>

#include "geometry/camera_view.h"
#include "geometry/object_naming.h"
#include "geometry/scene_state.h"
#include "tools/drag_tool.h"
#include "views/model_view.h"

void MakeToolFields(Tool& tool, std::span<const char* const> names, int countField, int count) {
  tool.fields.AddItems(static_cast<int>(names.size()));
  int i = 0;
  for (const char* name : names) {
    ValueItem* item = tool.fields.GetItem(i);
    item->name = name;
    item->flags = 0x1 | 0x2;
    // The default countField of -1 matches no index, so every field then gets the text.
    if (i == countField) tool.fields.SetInt(i, count);
    else tool.fields.SetText(i, "0.0");
    ++i;
  }
}

void MakeToolFields(Tool& tool, std::initializer_list<const char*> names, int countField, int count) {
  MakeToolFields(tool, std::span<const char* const>(names.begin(), names.size()), countField, count);
}

XorPen::XorPen(CDC* dc) : dc_(dc) {
  pen_.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  oldPen_ = dc_->SelectObject(&pen_);
  oldMix_ = dc_->SetROP2(R2_NOT);
}

XorPen::~XorPen() {
  // This body runs before the member pen_ is destroyed, so the pen is out of the DC by the time
  // its GDI object is deleted.
  dc_->SetROP2(oldMix_);
  if (oldPen_) dc_->SelectObject(oldPen_);
}

HCURSOR CreationCursor(UINT id) {
  HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
  return cursor ? cursor : ::LoadCursorA(0, IDC_CROSS);
}

void NameNextObject(UINT stringId) {
  CString name;
  name.LoadString(stringId);
  SetNewObjectName(name);
}

void EditMatricesFromCamera() {
  ViewMatrix = ActiveCameraView();
  Matrix4 source = ViewMatrix;
  Mat4Invert(source.m, ViewMatrixInverse.m);
}

int ClientHeight(ZTModelView* view) {
  if (!view) return 0;
  CRect client;
  view->GetClientRect(&client);
  return client.Height();
}

Vector3 TransformedPoint(const Matrix4& m, Vector3 p) {
  Mat4TransformPoint(m.m, &p);
  return p;
}

void FormatValues(CString& text, UINT stringId, std::span<const double> values) {
  std::array<CString, 4> parts;
  std::array<LPCSTR, 4> args{};
  int n = 0;
  for (double v : values) {
    // At most four values are used; further ones are dropped because parts and args have four
    // slots.
    if (n == 4) break;
    parts[static_cast<std::size_t>(n)].Format("%5.2lf", v);
    // args only points into the strings in parts, so parts has to live until AfxFormatStrings has
    // run. As an example, 3.14159 becomes " 3.14", padded to five characters, and 1234.5 becomes
    // "1234.50".
    args[static_cast<std::size_t>(n)] = parts[static_cast<std::size_t>(n)];
    ++n;
  }
  CString format;
  format.LoadString(stringId);
  AfxFormatStrings(text, format, args.data(), n);
}

void FormatValues(CString& text, UINT stringId, std::initializer_list<double> values) {
  FormatValues(text, stringId, std::span<const double>(values.begin(), values.size()));
}

// The transform sheet's four pages on the page base: Move by an offset,
// Rotate about an axis of the selection, Scale by a percentage, and Stretch,
// which drives the Stretch tool. Move and Scale keep their values under
// their template ids, Stretch its axis and anchor mode.
#pragma once

#include <cstdint>

#include "tools/transform_page.h"

class RotateTool;
class SelectionTool;
class StretchTool;

class MoveTransformPage : public ZTTransformPage {
 public:
  explicit MoveTransformPage(SelectionTool& tool);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void ApplyTransform() override;
  void OnResetValues() override;
  PreviewTool* GetTool() override;

 private:
  SelectionTool& tool_;
};

class RotateTransformPage : public ZTTransformPage {
 public:
  explicit RotateTransformPage(RotateTool& tool);
  void ApplyTransform() override;
  void OnResetValues() override;
  void SendValuesToTool() override;
  PreviewTool* GetTool() override;

 private:
  RotateTool& tool_;
};

class ScaleTransformPage : public ZTTransformPage {
 public:
  explicit ScaleTransformPage(SelectionTool& tool);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void ApplyTransform() override;
  void OnResetValues() override;
  PreviewTool* GetTool() override;

 private:
  SelectionTool& tool_;
};

// Setting 4047: the axis (1 x, 2 y, 3 z) and the anchor mode.
struct StretchPageSetting {
  std::int32_t axis = 1;
  std::int32_t mode = 0;
};

class StretchTransformPage : public ZTTransformPage {
 public:
  explicit StretchTransformPage(StretchTool& tool);
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Stretch with the final flag clear (the sheet's group holds it), then
  // the tool hosted again.
  void ApplyTransform() override;
  void OnResetValues() override;
  void SendValuesToTool() override;
  PreviewTool* GetTool() override;

  int CheckedAxis();
  int CheckedMode();

 private:
  StretchTool& tool_;
};

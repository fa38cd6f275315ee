// The small dialogs of the document's commands, each reopening where it was
// left under its own name: the Sparkle Settings and the Render Settings with
// the sparkle switch, the custom bevel, and the light properties, shadow
// wall, trace image and render sequence dialogs, which so far only show and
// close.
#pragma once

#include <platform/afx.h>

#include "shell/placement/placed_dialog.h"
#include "solids/apply_bevel.h"

// The five sparkle values, each held to its range when OK takes them.
struct SparkleValues {
  int rays = 0;       // 2 to 100
  int rotation = 0;   // degrees, 0 to 180
  int spacing = 0;    // pixels, 2 to 100
  int size = 0;       // percent, 1 to 100
  int threshold = 0;  // percent, 1 to 100
};

// The renderer's values, and storing them back with the sparkle switch.
SparkleValues RendererSparkleValues();
void StoreSparkleValues(const SparkleValues& values, int on);

class SparkleSettingsDialog : public PlacedDialog {
 public:
  explicit SparkleSettingsDialog(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

  SparkleValues values;
};

// The sparkle switch as a check box, with the sparkle values carried along:
// OK stores both into the renderer.
class RenderSettingsDialog : public PlacedDialog {
 public:
  explicit RenderSettingsDialog(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

  int sparkles = 0;
  SparkleValues values;
};

// Offers the bevel style last used with it (none the first time).
class CustomBevelDialog : public PlacedDialog {
 public:
  explicit CustomBevelDialog(const BevelStyle* remembered, CWnd* parent = nullptr);
  // The style chosen on OK, null when there is none.
  const BevelStyle* GetBevelStyle() const { return has_ ? &style_ : nullptr; }

 private:
  BevelStyle style_{};
  bool has_;
};

class LightPropertiesDialog : public PlacedDialog {
 public:
  LightPropertiesDialog();
};

class ShadowWallDialog : public PlacedDialog {
 public:
  ShadowWallDialog();
};

class TraceImageDialog : public PlacedDialog {
 public:
  TraceImageDialog();
};

class RenderSequenceDialog : public PlacedDialog {
 public:
  RenderSequenceDialog();
};

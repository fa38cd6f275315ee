// The option dialogs of the picture types: each moves its members to and
// from its check boxes; the caller copies them back only when the dialog
// was confirmed. One box governs another: the blend (smooth-edges) box is
// enabled only while "Transparent Background" is checked, unless a dialog
// names another pair.
#pragma once

#include "output/output_ids.h"
#include "shell/placement/placed_dialog.h"

class FormatOptionsDialog : public PlacedDialog {
 public:
  using PlacedDialog::PlacedDialog;
  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void EnableBlend();
  void Govern(int governor, int governed) { governor_ = governor, governed_ = governed; }

 private:
  int governor_ = IDC_TRANSPARENT;
  int governed_ = IDC_BLEND_EDGES;
};

class GifOptionsDialog : public FormatOptionsDialog {
 public:
  explicit GifOptionsDialog(CWnd* parent);
  int incremental = 0;
  int transparent = 0;
  int blend = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class PngOptionsDialog : public FormatOptionsDialog {
 public:
  explicit PngOptionsDialog(CWnd* parent);
  int incremental = 0;
  int transparent = 0;
  int smooth = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class JpegOptionsDialog : public FormatOptionsDialog {
 public:
  explicit JpegOptionsDialog(CWnd* parent);
  // Carried through unchanged: no control shows it.
  int quality = 100;
  int progressive = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class BmpOptionsDialog : public FormatOptionsDialog {
 public:
  explicit BmpOptionsDialog(CWnd* parent);
  int transparent = 0;
  int blend = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class TiffOptionsDialog : public FormatOptionsDialog {
 public:
  explicit TiffOptionsDialog(CWnd* parent);
  int compression = 0;
  int transparent = 0;
  int blend = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class TgaOptionsDialog : public FormatOptionsDialog {
 public:
  explicit TgaOptionsDialog(CWnd* parent);
  int compression = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

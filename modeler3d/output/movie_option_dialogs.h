// The option dialogs of the movie types: AVI (superblack, NTSC correction,
// blend edges and the compressor choice), animated GIF and GIF sequence
// (transparent, blend edges, play count) and Broadcast Quality (fields,
// NTSC correction, blend edges). Each works on its members; the Make Movie
// dialog copies them back only after OK.
#pragma once

#include "output/format_option_dialogs.h"
#include "render/devices/movie_output_settings.h"

class AviOptionsDialog : public FormatOptionsDialog {
 public:
  // The compressor choice lands in the set at once, whatever ends the dialog.
  AviOptionsDialog(MovieOutputSettings& compressors, CWnd* parent);
  int superblack = 0;
  int ntsc = 0;
  int blend = 1;

  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnCompression();

  MovieOutputSettings& compressors_;
};

class AnimatedGifOptionsDialog : public FormatOptionsDialog {
 public:
  // Template IDD_ANIMATED_GIF_OPTIONS or IDD_GIF_SEQUENCE_OPTIONS (no play
  // count: it passes through unchanged).
  AnimatedGifOptionsDialog(UINT templateId, CWnd* parent);
  int transparent = 0;
  int blend = 1;
  int plays = 1000;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class BroadcastOptionsDialog : public FormatOptionsDialog {
 public:
  explicit BroadcastOptionsDialog(CWnd* parent);
  int fieldRendering = 0;
  int reverseFields = 0;
  int ntsc = 0;
  int blend = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

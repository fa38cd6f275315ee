// "Set Background" (template 4020, placed as "Frame Setup"): a plain colour
// or a picture, scaled or tiled, optionally with the working area fitted to
// the picture. OK sets the background as one undoable step; an animated
// picture gets a rotoscoping source and an AVI's rate and length become the
// remembered movie settings'.
#pragma once

#include <platform/afx.h>

#include <cstdint>
#include <functional>

#include "output/image_output_dialog.h"

// What OK does to the model view: its working area and its redraw.
struct BackgroundViewLinks {
  std::function<void(int, int)> setWorkingArea;
  std::function<void()> redraw;
};

class SetBackgroundDialog : public ImageOutputDialog {
 public:
  SetBackgroundDialog(OutputHost& host, CWnd* parent, BackgroundViewLinks links);

  BOOL OnInitDialog() override;
  void OnOK() override;

  COLORREF ChosenColour() const { return colour_; }
  // The template has no type list: a chosen picture keeps its extension.
  void OnTypeChanged() override {}

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyEnablingRule();
  void ChooseColour();
  // The AVI's rate and length as the remembered movie settings'.
  void RememberMovieOf(const char* path);

  BackgroundViewLinks links_;
  COLORREF colour_ = 0;
  std::uint32_t kept_ = 0;
};

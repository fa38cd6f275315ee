// A frame that reopens as the user left it: its normal rectangle,
// minimised and maximised state, and whether the standard toolbar and the
// status bar were shown, kept in a section of the program's registry
// ("Main Window" for the main frame).
#pragma once

#include <platform/afx/frame_wnd.h>
#include <platform/afx/msg_map.h>

// The control bar ids whose visibility is kept.
inline constexpr int kStandardToolBarId = 59392;
inline constexpr int kStatusBarId = 59393;

class CPersistentFrame : public CFrameWnd {
  DECLARE_DYNAMIC(CPersistentFrame)
 public:
  static constexpr const char* kSection = "Main Window";
  static constexpr const char* kRectKey = "Rect";
  static constexpr const char* kIconicKey = "Iconic";
  static constexpr const char* kMaximizedKey = "Maximized";
  static constexpr const char* kToolBarKey = "ToolBar";
  static constexpr const char* kStatusBarKey = "StatusBar";

  CPersistentFrame() = default;
  // A frame kept under its own section. Until that section holds a
  // rectangle, the frame keeps the place it was created at.
  explicit CPersistentFrame(const char* section) : section_(section), keepCreatedPlace_(true) {}
  const char* Section() const { return section_; }

  // The first call restores the stored placement, and the stored show
  // command replaces the caller's; later calls pass the caller's through.
  void ActivateFrame(int cmdShow = -1) override;

 protected:
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void RestorePlacement(int& cmdShow);
  void SavePlacement();

  const char* section_ = kSection;
  bool keepCreatedPlace_ = false;
  int firstActivation_ = 1;
};

// bxCConvertToImageDlg (template 709): how the background of an item turned
// into a picture is made, for the slide editor's Convert To Image and
// Modify Image commands; the caller does the conversion.
#pragma once

#include <qndul50/colorbutton.h>
#include <qndul50/uidialog.h>

enum bxImageBackground : int { bxImageOpaque = 0, bxImageSolid = 1, bxImageTransparent = 2 };

class bxCConvertToImageDlg : public bxCDialog {
 public:
  static constexpr UINT kTemplate = 709;
  static constexpr UINT kOpaque = 1953, kSolid = 1954, kTransparent = 1955;
  static constexpr UINT kColor = 1439;
  static constexpr UINT kConvertTitle = 61448, kModifyTitle = 61449;

  explicit bxCConvertToImageDlg(CWnd* parent);

  // Before DoModal: modify an existing picture rather than convert an item.
  void SetModify(BOOL modify) { m_bModify = modify; }
  // After IDOK.
  int GetBackground() const { return m_nBackground; }
  COLORREF GetColor() const;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  int m_nBackground = bxImageOpaque;
  bxCColorButton m_color;
  BOOL m_bModify = FALSE;
};

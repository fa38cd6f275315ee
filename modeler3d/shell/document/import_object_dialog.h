// Load Object's open dialog: the object files with a preview of the one
// chosen, loaded one second after the choice stops changing, and the
// "Preview" check box kept between runs.
#pragma once

#include <platform/afx.h>

// The preview beside the file list. Its least form names the file it shows;
// drawing the file's objects comes with the galleries' object preview.
class ObjectPreviewWindow : public CWnd {
 public:
  BOOL CreatePreview(const RECT& rect, CWnd* parent, UINT id);
  void Load(const char* path);
  void Clear();
  bool Loading() const { return loading_; }
  int Loads() const { return loads_; }
  const CString& Shown() const { return shown_; }

 private:
  bool loading_ = false;
  int loads_ = 0;
  CString shown_;
};

class ZTImportObjectDlg : public CFileDialog {
  DECLARE_DYNCREATE(ZTImportObjectDlg)
 public:
  explicit ZTImportObjectDlg(CWnd* parent = nullptr);
  // Null before the dialog is up.
  ObjectPreviewWindow* Preview() { return preview_.m_hWnd ? &preview_ : nullptr; }

 protected:
  BOOL OnInitDialog() override;
  void OnFileNameChange() override;
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnPreviewSwitch();
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  bool PreviewWanted();

  CString filter_;
  CString title_;
  ObjectPreviewWindow preview_;
};

// The controls of the dialog's added template.
inline constexpr UINT IDD_IMPORT_OBJECT = 4092;
inline constexpr UINT IDC_OBJECT_PREVIEW_AREA = 5257;
inline constexpr UINT IDC_OBJECT_PREVIEW_SWITCH = 5261;

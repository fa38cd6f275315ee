// bxCStorageDlg: the Object Storage question of a hub drop whose formats
// can travel either way: "&Linked" (a file path) or "&Embedded" (the data).
#pragma once

#include <platform/afx.h>

#define QND_IDD_OBJECT_STORAGE 837
#define QND_IDC_STORAGE_LINKED 1856
#define QND_IDC_STORAGE_EMBEDDED 1857

class bxCStorageDlg : public CDialog {
 public:
  explicit bxCStorageDlg(CWnd* parent = nullptr) : CDialog(QND_IDD_OBJECT_STORAGE, parent) {}
  // 0 Linked, 1 Embedded.
  int m_nStorage = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};

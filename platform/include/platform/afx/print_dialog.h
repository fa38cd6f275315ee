// CPrintDialog and CPageSetupDialog: the framework's print, print-setup and
// page-setup dialogs over PrintDlgA and PageSetupDlgA. The device blocks
// they leave in m_pd and m_psd belong to the caller, as the system hands
// them over.
#pragma once

#include <platform/afx/common_dialog.h>
#include <platform/afx/geometry.h>
#include <platform/afx/string.h>
#include <platform/user/printdlg.h>

class PLATFORM_API CPrintDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CPrintDialog)
 public:
  // The print dialog (answering a DC), or only the print-setup dialog.
  explicit CPrintDialog(BOOL printSetupOnly,
                        DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                      PD_NOSELECTION,
                        CWnd* parent = nullptr);

  PRINTDLGA m_pd{};

  INT_PTR DoModal() override;
  // Fills m_pd with the default printer without showing anything.
  BOOL GetDefaults();
  // The DC the dialog answered, else one made for the chosen printer; 0
  // when the printer has none.
  HDC GetPrinterDC() const;
  HDC CreatePrinterDC();

  int GetCopies() const { return m_pd.nCopies; }
  BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
  int GetFromPage() const { return m_pd.nFromPage; }
  int GetToPage() const { return m_pd.nToPage; }
  CString GetDriverName() const;
  CString GetDeviceName() const;
  CString GetPortName() const;

  DECLARE_MESSAGE_MAP()
};

class PLATFORM_API CPageSetupDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CPageSetupDialog)
 public:
  explicit CPageSetupDialog(DWORD flags = PSD_MARGINS | PSD_INWININIINTLMEASURE, CWnd* parent = nullptr);

  PAGESETUPDLGA m_psd{};

  INT_PTR DoModal() override;
  CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
  // Either pointer may be null.
  void GetMargins(LPRECT margins, LPRECT minMargins) const;
  CString GetDriverName() const;
  CString GetDeviceName() const;
  CString GetPortName() const;
  HDC CreatePrinterDC();

  DECLARE_MESSAGE_MAP()
};

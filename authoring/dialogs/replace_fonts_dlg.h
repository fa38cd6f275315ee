// bxCReplaceFontsDlg: after a presentation is opened, the fonts its text
// uses that the system does not have, each with a replacement the user may
// change, stepped through with Back and Next; Finish replaces them all in
// every text of the presentation.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/dc.h>
#include <platform/afx/gdi_objects.h>
#include <platform/afx/string.h>
#include <platform/gdi/text.h>
#include <qnden50/objects.h>
#include <qndul50/uidialog.h>

#include <vector>

#include "dialogs/dialog_ids.h"

// One entry of the presentation's font table.
struct qndFontEntry {
  LONG index = 0;  // 1-based
  CString name;
  LONG useCount = 0;
  BOOL installed = FALSE;
  LOGFONTA logfont{};  // the entry's logical font
};

// A font the text uses but the system lacks, and what replaces it.
struct qndMissingFont {
  LONG index = 0;
  CString name;
  LONG replacement = 0;
};

// The face the window system draws for the logical font (made with
// OUT_TT_PRECIS), at most 100 characters; on `window`'s client DC.
CString SubstituteFace(const LOGFONTA& logfont, CWnd* window);

// The default replacement of a missing font among the installed ones: the
// last, in case-insensitive order, whose name sorts at or before the
// substitute; the first when all sort after it; the font itself when
// nothing is installed.
LONG DefaultReplacement(const std::vector<qndFontEntry>& installed, const CString& substitute, LONG missing);

class bxCReplaceFontsDlg : public bxCDialog {
 public:
  explicit bxCReplaceFontsDlg(qxObject* presentation, CWnd* parent = nullptr);
  ~bxCReplaceFontsDlg() override;

  // Collects the used fonts that are not installed, each with its default
  // replacement; TRUE when there is at least one.
  BOOL Collect();
  // Replaces every collected font by its replacement: 0, or the status of
  // the last replacement that failed; 2 without a presentation.
  LONG Apply();

  const std::vector<qndMissingFont>& GetMissing() const { return m_missing; }
  std::vector<qndMissingFont>& Missing() { return m_missing; }
  size_t GetPosition() const { return m_position; }

  // The preview text of the replacement, drawn centred into the area.
  static constexpr const char* kPreviewText = "AaBbYyZz";

 protected:
  // The font table entry `index` (1-based); FALSE past the end.
  virtual BOOL ReadFontEntry(LONG index, qndFontEntry& entry);
  virtual LONG ReplaceFont(LONG font, LONG replacement);

  BOOL OnInitDialog() override;
  void ShowPage();
  void OnReplacementChanged();
  afx_msg void OnBack();
  afx_msg void OnNext();
  afx_msg void OnReplacementSelected();
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  DECLARE_MESSAGE_MAP()

  // The installed entries of the table.
  std::vector<qndFontEntry> InstalledFonts();
  void PaintPreview(CDC* dc, CWnd* area);

  qxObject* m_pPresentation;
  std::vector<qndMissingFont> m_missing;
  size_t m_position = 0;
  CComboBox m_list;
  CFont m_previewFont;
};

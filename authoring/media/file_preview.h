// What the open dialog's panes read of a file. qndFilePreview holds the
// engine's preview load of the file (the slide pictures of a presentation,
// the one picture of a picture file) and draws each slide fitted into a
// rectangle; qndFileProperties gives the properties pane's lines.
#pragma once

#include <platform/afx/gdi_objects.h>
#include <platform/afx/string.h>
#include <platform/types.h>
#include <qnden50/files.h>

#include <vector>

class qndFilePreview {
 public:
  qndFilePreview() = default;
  qndFilePreview(const qndFilePreview&) = delete;
  qndFilePreview& operator=(const qndFilePreview&) = delete;
  ~qndFilePreview();

  // Reads the previews of the file; the number of slides read, 0 when the
  // file has none or is no file the engine can preview.
  LONG Load(LPCSTR path);
  // Deletes what was read through the engine.
  void Release();

  // What the load gave, while it lasts; null otherwise.
  qxObject* GetLoaded() const { return m_request.result; }
  LONG GetCount() const;
  // Draws the slide fitted and centred into `frame`; FALSE when there is no
  // such slide.
  BOOL Draw(LONG index, HDC dc, const RECT& frame) const;

 private:
  qxIterator Walk() const;

  qxLoadRequest m_request{};
  // The presentation the previews are read for.
  qxObject* m_pTarget = nullptr;
};

// The "No Preview" text's font: Arial, 18 points on the screen, heavy, italic.
BOOL qndCreateNoPreviewFont(CFont& font);

// The properties pane's lines for the file at `path` whose name is `spec`:
// "label\nvalue" items of the summary (then the separator "."), the date and
// the size; " " and "No Properties Available" when nothing can be read.
std::vector<CString> qndFileProperties(LPCSTR path, LPCSTR spec);

// Drawing objects the controls share: system-colour brushes and the GUI
// font held without owning them, a bitmap loaded in the system colours,
// and fonts described by a string resource.
#pragma once

#include <platform/afx/gdi_objects.h>
#include <platform/afx/string.h>
#include <qndul50/export.h>

// The system's brush of a system colour. The brush belongs to the system:
// the object lets go of it instead of deleting it.
class QNDUL_API bxCSysColorBrush : public CBrush {
 public:
  explicit bxCSysColorBrush(int colorIndex);
  ~bxCSysColorBrush() override;
};

// A bitmap resource loaded with its greys turned into the 3-D system
// colours, and the name it came from.
class QNDUL_API bxCSysColorBitmap : public CBitmap {
 public:
  // Looks the resource up through the resource chain. FALSE when it is
  // missing or cannot be loaded; the previous bitmap then stays.
  BOOL LoadBitmap(LPCSTR resourceName);
  // The name of the last successful load (an id as MAKEINTRESOURCE), or
  // null before one.
  LPCSTR GetResourceName() const;

 private:
  CString m_name;
  WORD m_id = 0;
  bool m_loaded = false;
};

// The default GUI font (shared, never deleted), or a font described by a
// string resource of the calling module (owned).
class QNDUL_API bxCGuiFont : public CFont {
 public:
  bxCGuiFont();
  // Stays empty when the string is missing or does not describe a font.
  explicit bxCGuiFont(UINT stringId);
  ~bxCGuiFont() override;

 private:
  bool m_shared = false;
};

extern "C" {

// Fills `record` from string `id` of `module`: fourteen comma-separated
// fields (height in points when positive, width, escapement, orientation,
// weight, italic, underline, strike-out, character set, output precision,
// clip precision, quality, pitch and family, face name). TRUE only when all
// fourteen are there.
QNDUL_API BOOL bxParseFontResource(LOGFONT* record, HINSTANCE module, UINT id);
// The font of a complete description; 0 otherwise.
QNDUL_API HFONT bxCreateResourceFont(HINSTANCE module, UINT id);

}  // extern "C"

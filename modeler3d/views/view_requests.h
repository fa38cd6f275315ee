// What the views ask of the program around them: the tool switch, the
// document's refresh of the selection, the active model view's busy state,
// the name of the next object and the Text tool's face list; the model
// view's settings and profile switches, the toolbar's zoom box and colour
// swatch, the Text tool's caret and the dialogs of the message templates.
// The program installs its answers; without them each request does nothing
// (no face listed, no model view, no setting stored, no dialog shown).
#pragma once

#include <platform/types.h>
#include <platform/user/commdlg.h>

#include <cstdint>
#include <string>
#include <vector>

class CWnd;
struct PreviewOptions;
struct FilePath;
class PointerArray2;
class ZTDDBView;

namespace views {

class ViewRequests {
 public:
  virtual ~ViewRequests() = default;
  // The main frame's tool selection (117 the Text tool, 110 the Selection tool).
  virtual void SelectTool(int) {}
  // The active document's selected objects reported changed to the render
  // device; nothing without an active document.
  virtual void UpdateSelectionInDevice() {}
  // The active model view's busy state with the wait cursor.
  virtual void BeginBusy() {}
  virtual void EndBusy() {}
  // The base name of the next created object from a string id.
  virtual void SetNewObjectNameFromString(int) {}
  // True when the Text tool's face list holds exactly this face.
  virtual bool FaceListed(const char*) { return false; }
  // The active model view, null when the active view is no model view.
  virtual ZTDDBView* ActiveModelView() { return nullptr; }

  // The application's binary settings: true when one of exactly `size`
  // bytes was copied into `buffer`.
  virtual bool GetBinarySetting(int, void*, int) { return false; }
  virtual void SetBinarySetting(int, const void*, int) {}
  // The profile's "Settings" switches "NoOpenGL" and "NoBoundsTest".
  virtual bool OpenGLDisabled() { return false; }
  virtual bool BoundsTestDisabled() { return false; }
  // The profile's "SuppressFonts": the Text tool lists no faces.
  virtual bool FontsSuppressed() { return false; }
  // The main toolbar's zoom box shows the text (when the box exists).
  virtual void ShowZoomText(const char*) {}
  // The Assign Color swatch of the main toolbar is repainted.
  virtual void InvalidateColourSwatch() {}
  // The Text tool's caret around a zoom change (only while it is current).
  virtual void HideTextCaret() {}
  virtual void ShowTextCaret() {}
  // The dialogs of the message templates. The Missing Font dialog: IDOK with
  // the chosen face and whether the object's other missing fonts take it
  // too, IDCANCEL, or 0 when none can be shown.
  virtual int AskMissingFont(const char* /*message*/, std::string& /*face*/, int /*value*/, int& /*all*/) {
    return 0;
  }
  // The Replace Image dialog on a built-in picture's path: IDOK with the
  // chosen path in it.
  virtual int ReplaceImage(FilePath&) { return 0; }
  // Whether the file is an animated picture (an AVI file or a numbered sequence).
  virtual bool IsAnimatedPicture(const char*) { return false; }
  // The open-file dialog: TRUE with the chosen file in the record.
  virtual BOOL ChooseOpenFile(OPENFILENAMEA&) { return FALSE; }
  // The Text tool's default face.
  virtual std::string DefaultFaceName() { return ""; }
  // The Text tool was left: its launcher's palette goes unless the new tool
  // is the launcher or the text wizard.
  virtual void TextToolLeft() {}
  // The grid record as the user leaves it in the Grid dialog, whose
  // spacings go no lower than the smallest ones given: true on OK.
  struct GridSettings {
    float spacingX = 0, spacingY = 0;
    int visible = 0, snap = 0;
  };
  virtual bool EditGridSettings(int /*smallestX*/, int /*smallestY*/, GridSettings&) { return false; }

  // The model view's dialogs: Working Area, Set Background and Zoom apply
  // what they set themselves; Preview Options answers true on OK with the
  // choices.
  virtual void RunWorkingAreaDialog() {}
  virtual void RunSetBackgroundDialog() {}
  virtual void RunZoomDialog() {}
  virtual bool EditPreviewOptions(PreviewOptions&) { return false; }
  // The main toolbar's Set Background swatch (when it has one) and its
  // Preview Animation button.
  virtual void ShowBackgroundSwatch(COLORREF /*colour*/, bool /*picture*/) {}
  virtual void ShowPreviewButton(bool /*pressed*/) {}
  // The document's Render with the picture captured: true with its rows
  // from the top, each pixel blue, green, red and a spare byte.
  virtual bool RenderCaptured(std::vector<std::uint8_t>& /*pixels*/, int& /*width*/, int& /*height*/) {
    return false;
  }
  // A file dropped on the view handed to the document by its kind.
  enum class DroppedFile { Document, Group, Artwork, Picture };
  virtual void OpenDroppedFile(DroppedFile, const char* /*path*/) {}
};

// The installed requests, or the ones that do nothing.
ViewRequests& CurrentViewRequests();
// Null restores the ones that do nothing; the caller keeps them alive.
void SetViewRequests(ViewRequests* requests);

}  // namespace views

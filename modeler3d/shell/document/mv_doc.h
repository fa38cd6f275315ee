// The one document of the 3D program. The scene lives in the program-wide
// stores; the document empties them, fills them from a file, writes them
// back as a project and keeps the modified state the save question uses:
// its own flag OR the program-wide scene-changed flag.
#pragma once

#include <platform/afx.h>

#include "images/byte_stream.h"
#include "images/file_path.h"
#include "shell/document/last_render.h"
#include "shell/document/motion_library.h"

class CImageFrame;
struct OutputArea;

class CMVDoc : public CDocument {
  DECLARE_DYNCREATE(CMVDoc)
 public:
  CMVDoc() = default;
  ~CMVDoc() override;

  void Serialize(CArchive&) override {}
  void DeleteContents() override;
  BOOL OnNewDocument() override;
  // Reads a project, older script or model by its extension over a cleared
  // scene; no window or box is needed (File Open adds the questions, the
  // messages and the way back). TRUE when read.
  BOOL OnOpenDocument(LPCSTR pathName) override;
  // Writes the project; only names with the extension ".3dt" in any letter case.
  BOOL OnSaveDocument(LPCSTR pathName) override;
  BOOL SaveModified() override;
  // Save (the path) and Save As (null): the name asked for when needed,
  // ".3dt" given to a name without an extension, the project written and
  // the hand-off file told. A failed Save As leaves a file of the chosen
  // name as it was.
  BOOL DoSave(LPCSTR pathName, BOOL replace = TRUE) override;
  virtual int IsSceneModified();

  void SetSceneModified(int modified);
  // A document just opened or started has nothing to undo: what its
  // loading recorded is dropped.
  void ForgetLoadingSteps();
  void ClearScene();
  // TEMPLATES\Default.3DT read over a cleared scene; a missing or broken
  // one leaves the cleared scene.
  void LoadDefaultProject();
  int GetContinueAllowed() const { return continueAllowed_; }
  void SetCutDisplayFlag(int flag) { cutDisplayFlag_ = flag; }
  int GetCutDisplayFlag() const { return cutDisplayFlag_; }
  int ShowsMotionPaths() const { return showMotionPaths_; }

  // The working area rendered again into the last render, its rows shown
  // in the model view; once done the view shows the scene again unless
  // `keepPicture` (Render), a stopped render's rows stay. False when it was
  // stopped, the last render kept.
  bool RenderAgain(bool keepPicture = false);
  const LastRender& GetLastRender() const { return lastRender_; }
  // Save Image and Make Movie (their hand-off variants when the program was
  // started through the hand-off file) putting out that part of the frame.
  void SaveImage(const OutputArea& area);
  void MakeMovie(const OutputArea& area);

  // The entry of the category's library that the choice names read into
  // each selected object (for a fade, each non-group member of the
  // selection); category 0 removes their motions instead. 0, after the
  // box, when the library is missing or refused: nothing is changed then.
  int ApplyMotionPreset(int category, const MotionChoice& choice, int redraw, int undo);
  // The motions of the selected objects removed; animation mode ends with
  // the last animated object.
  void DeleteMotionOfSelection(int undo);
  void DeleteAllMotions();

  // Files brought into the scene (import_commands.cpp). 1 for the picture
  // extensions the program reads, in any letter case.
  static int IsPictureFileName(const FilePath& path);
  // A flat rectangle of the picture's proportions, centred in the view and
  // the picture mapped onto it; nothing when the picture cannot be read.
  void ImportPictureAsPlane(const FilePath& path);
  // 2D artwork through the filters (a file dropped on the view).
  void ImportVectorFile(const FilePath& path);
  // An object file's objects added to the scene; 1 when read, the box
  // naming it when it is not a group file, 0 silently when it cannot be opened.
  int LoadObjectFile(const FilePath& path);
  // The stream's objects added as one step of Undo, centred at the view
  // point when one is given. 1 when read.
  int InsertGroupFromStream(ByteStream& stream, const POINT* point);
  // The picture shown in the document's one image frame (made when there is
  // none, else retitled); a frame that cannot show it closes, with a box
  // unless the user stopped the load.
  void ShowImageFile(const FilePath& path);
  CImageFrame* GetImageFrame() const { return imageFrame_; }

 protected:
  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();
  afx_msg void OnUpdateFileSave(CCmdUI* ui);
  afx_msg void OnUpdateFileSaveAs(CCmdUI* ui);
  afx_msg void OnRender();
  // "Sa&ve Image...": the scene rendered into a picture file.
  afx_msg void OnSaveImage();
  afx_msg void OnMakeMovie();
  // The Edit menu's selection commands (edit_commands.cpp).
  afx_msg void OnEditSelectAll();
  afx_msg void OnUpdateEditSelectAll(CCmdUI* ui);
  afx_msg void OnEditDuplicate();
  afx_msg void OnEditMirror();
  // Duplicate and Mirror: a selection and no long operation; the frame then
  // refuses Mirror for lights alone.
  afx_msg void OnUpdateEditCopies(CCmdUI* ui);
  // Grouping, Remove Rotation, the align family and the Object menu
  // (object_commands.cpp).
  afx_msg void OnEditGroup();
  afx_msg void OnUpdateEditGroup(CCmdUI* ui);
  afx_msg void OnEditUngroup();
  afx_msg void OnUpdateEditUngroup(CCmdUI* ui);
  afx_msg void OnEditRemoveRotation();
  afx_msg void OnUpdateEditRemoveRotation(CCmdUI* ui);
  afx_msg BOOL OnAlign(UINT id);
  afx_msg void OnUpdateAlign(CCmdUI* ui);
  afx_msg void OnBevelsGallery();
  afx_msg void OnCustomBevel();
  afx_msg void OnMaterialsGallery();
  afx_msg void OnAssignColor();
  // Shows the colour of the selection in the main frame's colour button.
  afx_msg void OnUpdateAssignColor(CCmdUI* ui);
  afx_msg void OnObjectProperties();
  afx_msg void OnUpdateObjectProperties(CCmdUI* ui);
  afx_msg void OnUpdateLightProperties(CCmdUI* ui);
  afx_msg void OnTransform();
  afx_msg void OnApplyMap();
  afx_msg void OnTraceImage();
  afx_msg void OnUpdateSelectionCommand(CCmdUI* ui);
  afx_msg void OnUpdateNonLightCommand(CCmdUI* ui);
  // The Lighting menu and the cut commands (lighting_commands.cpp).
  afx_msg void OnAmbientColor();
  // Offered, and does nothing.
  afx_msg void OnLights();
  afx_msg void OnDefaultLighting();
  afx_msg void OnAimSpotlight();
  afx_msg void OnUpdateAimSpotlight(CCmdUI* ui);
  afx_msg void OnCastHighlight();
  afx_msg void OnUpdateCastHighlight(CCmdUI* ui);
  afx_msg void OnShowLights();
  afx_msg void OnUpdateShowLights(CCmdUI* ui);
  afx_msg void OnShadows();
  // Checked while shadows are on and nothing long runs; never disabled.
  afx_msg void OnUpdateShadows(CCmdUI* ui);
  afx_msg void OnShadowWall();
  afx_msg void OnCut();
  afx_msg void OnDesignateCutter();
  afx_msg void OnUpdateNotBusy(CCmdUI* ui);
  // The area tools, Render Sequence and the sparkles (render_commands.cpp).
  afx_msg void OnRenderAreaToDisk();
  afx_msg void OnMovieOfArea();
  afx_msg void OnRenderSequence();
  afx_msg void OnUpdateSequenceCommand(CCmdUI* ui);
  afx_msg void OnSparkleSwitch();
  afx_msg void OnUpdateSparkleSwitch(CCmdUI* ui);
  afx_msg void OnSparkleSettings();
  // The Animation menu (motion_commands.cpp).
  afx_msg void OnMotionsGallery();
  afx_msg void OnUpdateMotionsGallery(CCmdUI* ui);
  afx_msg void OnDeleteMotion();
  afx_msg void OnUpdateDeleteMotion(CCmdUI* ui);
  afx_msg void OnDeleteAnimation();
  afx_msg void OnUpdateAnimationModeCommand(CCmdUI* ui);
  afx_msg void OnHidePaths();
  // Names what the command will do: "Hide Paths" or "Show Paths".
  afx_msg void OnUpdateHidePaths(CCmdUI* ui);
  afx_msg void OnImport2DObject();
  afx_msg void OnLoadObject();
  afx_msg void OnSaveObject();
  afx_msg void OnUpdateSaveObject(CCmdUI* ui);
  afx_msg void OnShowImage();
  DECLARE_MESSAGE_MAP()

 private:
  int cutDisplayFlag_ = 0;
  int showMotionPaths_ = 1;
  int continueAllowed_ = 1;
  LastRender lastRender_;
  CImageFrame* imageFrame_ = nullptr;
};

// The name a Save gives for the one typed: ".3dt" appended to a name
// without a dot, the dot of a name ending in one dropped first.
CString ProjectSaveName(const CString& typed);
// Whether a name has the extension ".3dt", in any letter case: a model
// opened as LOGO.MDL saves as LOGO.3DT.
bool HasProjectExtension(const char* path);
// How a file opens by its extension (without letter case, at most five
// characters): a model, a project script, or nothing.
enum class OpenKind { Model, Script, None };
OpenKind KindOfFile(const FilePath& path);
// Reads the file by its kind into the scene; 0 when it is of no kind or
// cannot be read. A model whose extension is "MDL" in capitals leaves the
// path with "3DT" in its place.
int ReadFileByKind(FilePath& path);

/*
 * Routes the document's menu commands to their handlers and carries the scene through its life:
 * emptied, read from a file, rendered, written back. Opening follows a fixed order: clear the
 * scene, read the file by its kind, then drop the recorded undo steps and the modified state.
 * Saving goes from the menu handlers to DoSave, which settles the name, and on to OnSaveDocument,
 * which writes the project. Two flags share the modified state, and either one set means modified.
 * The scene is reached through Context(), which can be null, so its callers test it first.
 */
#include "shell/document/mv_doc.h"

#include <platform/afx/file_exception.h>
#include <platform/files.h>
#include <platform/profile.h>

#include <cstring>
#include <filesystem>

#include "animation/anim_scene.h"
#include "animation/script_reader.h"
#include "animation/script_save.h"
#include "geometry/object_rotation.h"
#include "geometry/selection_manager.h"
#include "images/file_path.h"
#include "images/host_files.h"
#include "images/scene_context.h"
#include "images/scene_services.h"
#include "scene/light_records.h"
#include "scene/scene_system.h"
#include "scene/shadow_objects.h"
#include "scene/undo_journal.h"
#include "shell/app/modeler_app.h"
#include "shell/app/resource_ids.h"
#include "shell/app/work_folders.h"
#include "shell/context/modeler_context.h"
#include "shell/handoff/handoff_file.h"
#include "shell/document/main_frame.h"
#include "output/make_movie_dialog.h"
#include "output/render_to_disk_dialog.h"
#include "shell/document/program_output_host.h"
#include "views/model_view.h"
#include "views/image_frame.h"

IMPLEMENT_DYNCREATE(CMVDoc, CDocument)

BEGIN_MESSAGE_MAP(CMVDoc, CDocument)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateFileSaveAs)
  ON_COMMAND(ID_RENDER, OnRender)
  ON_COMMAND(ID_SAVE_IMAGE, OnSaveImage)
  ON_COMMAND(ID_MAKE_MOVIE, OnMakeMovie)
  ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
  ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateEditSelectAll)
  ON_COMMAND(ID_EDIT_DUPLICATE, OnEditDuplicate)
  ON_COMMAND(ID_EDIT_MIRROR, OnEditMirror)
  ON_UPDATE_COMMAND_UI(ID_EDIT_DUPLICATE, OnUpdateEditCopies)
  ON_UPDATE_COMMAND_UI(ID_EDIT_MIRROR, OnUpdateEditCopies)
  ON_COMMAND(ID_EDIT_GROUP, OnEditGroup)
  ON_UPDATE_COMMAND_UI(ID_EDIT_GROUP, OnUpdateEditGroup)
  ON_COMMAND(ID_EDIT_UNGROUP, OnEditUngroup)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNGROUP, OnUpdateEditUngroup)
  ON_COMMAND(ID_EDIT_REMOVE_ROTATION, OnEditRemoveRotation)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REMOVE_ROTATION, OnUpdateEditRemoveRotation)
  ON_COMMAND_EX_RANGE(ID_ALIGN_LEFT, ID_ALIGN_BACK, OnAlign)
  ON_COMMAND_EX_RANGE(ID_ALIGN_HORIZONTAL, ID_SPACE_VERTICAL, OnAlign)
  ON_COMMAND_EX_RANGE(ID_JUSTIFY_LEFT, ID_JUSTIFY_HORIZONTAL_CENTER, OnAlign)
  ON_COMMAND_EX_RANGE(ID_JUSTIFY_TOP, ID_JUSTIFY_BOTTOM, OnAlign)
  ON_UPDATE_COMMAND_UI_RANGE(ID_ALIGN_LEFT, ID_ALIGN_BACK, OnUpdateAlign)
  ON_UPDATE_COMMAND_UI_RANGE(ID_ALIGN_HORIZONTAL, ID_SPACE_VERTICAL, OnUpdateAlign)
  ON_UPDATE_COMMAND_UI_RANGE(ID_JUSTIFY_LEFT, ID_JUSTIFY_HORIZONTAL_CENTER, OnUpdateAlign)
  ON_UPDATE_COMMAND_UI_RANGE(ID_JUSTIFY_TOP, ID_JUSTIFY_BOTTOM, OnUpdateAlign)
  ON_COMMAND(ID_BEVELS_GALLERY, OnBevelsGallery)
  ON_COMMAND(ID_CUSTOM_BEVEL, OnCustomBevel)
  ON_COMMAND(ID_MATERIALS_GALLERY, OnMaterialsGallery)
  ON_UPDATE_COMMAND_UI(ID_MATERIALS_GALLERY, OnUpdateNonLightCommand)
  ON_COMMAND(ID_ASSIGN_COLOR, OnAssignColor)
  ON_UPDATE_COMMAND_UI(ID_ASSIGN_COLOR, OnUpdateAssignColor)
  ON_COMMAND(ID_OBJECT_PROPERTIES, OnObjectProperties)
  ON_UPDATE_COMMAND_UI(ID_OBJECT_PROPERTIES, OnUpdateObjectProperties)
  ON_COMMAND(ID_LIGHT_PROPERTIES, OnObjectProperties)
  ON_UPDATE_COMMAND_UI(ID_LIGHT_PROPERTIES, OnUpdateLightProperties)
  ON_COMMAND(ID_TRANSFORM, OnTransform)
  ON_UPDATE_COMMAND_UI(ID_TRANSFORM, OnUpdateSelectionCommand)
  ON_COMMAND(ID_APPLY_MAP, OnApplyMap)
  ON_UPDATE_COMMAND_UI(ID_APPLY_MAP, OnUpdateNonLightCommand)
  ON_COMMAND(ID_TRACE_IMAGE, OnTraceImage)
  ON_COMMAND(ID_AMBIENT_COLOR, OnAmbientColor)
  ON_UPDATE_COMMAND_UI(ID_AMBIENT_COLOR, OnUpdateNotBusy)
  ON_COMMAND(ID_LIGHTS, OnLights)
  ON_UPDATE_COMMAND_UI(ID_LIGHTS, OnUpdateNotBusy)
  ON_COMMAND(ID_DEFAULT_LIGHTING, OnDefaultLighting)
  ON_UPDATE_COMMAND_UI(ID_DEFAULT_LIGHTING, OnUpdateNotBusy)
  ON_COMMAND(ID_AIM_SPOTLIGHT, OnAimSpotlight)
  ON_UPDATE_COMMAND_UI(ID_AIM_SPOTLIGHT, OnUpdateAimSpotlight)
  ON_COMMAND(ID_CAST_HIGHLIGHT, OnCastHighlight)
  ON_UPDATE_COMMAND_UI(ID_CAST_HIGHLIGHT, OnUpdateCastHighlight)
  ON_COMMAND(ID_SHOW_LIGHTS, OnShowLights)
  ON_UPDATE_COMMAND_UI(ID_SHOW_LIGHTS, OnUpdateShowLights)
  ON_COMMAND(ID_SHADOWS, OnShadows)
  ON_UPDATE_COMMAND_UI(ID_SHADOWS, OnUpdateShadows)
  ON_COMMAND(ID_SHADOW_WALL, OnShadowWall)
  ON_COMMAND(ID_CUT_POLYGON, OnCut)
  ON_COMMAND(ID_DESIGNATE_CUTTER, OnDesignateCutter)
  ON_COMMAND(ID_RENDER_AREA_TO_DISK, OnRenderAreaToDisk)
  ON_UPDATE_COMMAND_UI(ID_RENDER_AREA_TO_DISK, OnUpdateNotBusy)
  ON_COMMAND(ID_RENDER_SEQUENCE, OnRenderSequence)
  ON_UPDATE_COMMAND_UI(ID_RENDER_SEQUENCE, OnUpdateSequenceCommand)
  ON_COMMAND(ID_MOVIE_OF_AREA, OnMovieOfArea)
  ON_UPDATE_COMMAND_UI(ID_MOVIE_OF_AREA, OnUpdateSequenceCommand)
  ON_COMMAND(ID_SPARKLE_SWITCH, OnSparkleSwitch)
  ON_UPDATE_COMMAND_UI(ID_SPARKLE_SWITCH, OnUpdateSparkleSwitch)
  ON_COMMAND(ID_SPARKLE_SETTINGS, OnSparkleSettings)
  ON_UPDATE_COMMAND_UI(ID_SPARKLE_SETTINGS, OnUpdateNotBusy)
  ON_COMMAND(ID_MOTIONS_GALLERY, OnMotionsGallery)
  ON_UPDATE_COMMAND_UI(ID_MOTIONS_GALLERY, OnUpdateMotionsGallery)
  ON_COMMAND(ID_DELETE_MOTION, OnDeleteMotion)
  ON_UPDATE_COMMAND_UI(ID_DELETE_MOTION, OnUpdateDeleteMotion)
  ON_COMMAND(ID_DELETE_ANIMATION, OnDeleteAnimation)
  ON_UPDATE_COMMAND_UI(ID_DELETE_ANIMATION, OnUpdateAnimationModeCommand)
  ON_COMMAND(ID_HIDE_PATHS, OnHidePaths)
  ON_UPDATE_COMMAND_UI(ID_HIDE_PATHS, OnUpdateHidePaths)
  ON_COMMAND(ID_IMPORT_2D_OBJECT, OnImport2DObject)
  ON_UPDATE_COMMAND_UI(ID_IMPORT_2D_OBJECT, OnUpdateNotBusy)
  ON_COMMAND(ID_LOAD_OBJECT, OnLoadObject)
  ON_UPDATE_COMMAND_UI(ID_LOAD_OBJECT, OnUpdateNotBusy)
  ON_COMMAND(ID_SAVE_OBJECT, OnSaveObject)
  ON_UPDATE_COMMAND_UI(ID_SAVE_OBJECT, OnUpdateSaveObject)
  ON_COMMAND(ID_SHOW_IMAGE, OnShowImage)
  ON_UPDATE_COMMAND_UI(ID_SHOW_IMAGE, OnUpdateNotBusy)
END_MESSAGE_MAP()

namespace {

constexpr int kPathChars = 400;

// The program-wide context, also when no application runs (a benchmark or
// a tool reading and writing projects without a window).
ModelerContext* Context() { return dynamic_cast<ModelerContext*>(g_sceneContext); }

// Without a context nothing counts as busy, so Save As stays enabled and Save depends on the
// modified state alone.
bool Busy() {
  const ModelerContext* context = Context();
  return context && context->rendererFlag != 0;
}

}  // namespace

CMVDoc::~CMVDoc() {
  // The frame outlives the document only while the program ends.
  if (imageFrame_) imageFrame_->closed = nullptr;
}

void CMVDoc::ForgetLoadingSteps() {
  if (ModelerContext* context = Context()) context->Scene().Journal().Discard();
}

// Empties the selection, the undo journal and the registry, but does not reset the scene itself:
// that is ClearScene's part, and OnOpenDocument calls the two one after the other. The modified
// flags are cleared even when there is no context.
void CMVDoc::DeleteContents() {
  TheSelectionManager().Reset();
  if (ModelerContext* context = Context()) {
    context->Scene().Journal().Discard();
    context->Registry().DeleteAll();
  }
  SetSceneModified(0);
}

BOOL CMVDoc::OnNewDocument() {
  // In MFC the base call runs DeleteContents, so the selection and the journal are already empty
  // when ClearScene resets the scene. A failure here is only passed on in the return value; the
  // scene is cleared all the same.
  const BOOL result = CDocument::OnNewDocument();
  ClearScene();
  // A new scene starts with its lights hidden in the wireframe view.
  LightsVisible = 0;
  return result;
}

void CMVDoc::ClearScene() {
  if (ModelerContext* context = Context()) {
    context->ResetScene();
    context->PurgeImages();
  }
  // Until a file says otherwise, new objects take the built-in colour.
  SetSceneDefaultColor(kBuiltInSceneColor);
  // Only the program-wide flag is cleared here. The framework's own flag is left to
  // SetSceneModified, which DeleteContents and OnOpenDocument call.
  SceneChangedFlag = 0;
}

void CMVDoc::LoadDefaultProject() {
  ModelerContext* context = Context();
  if (!context) return;
  FilePath path;
  context->Path(kTemplatesFolder).MakeFilePathFromName(&path, "Default.3DT");
  ClearScene();
  LoadAnimationScript(&path);
  // Both resets must follow the read: an undo step or a changed flag left by loading would make an
  // untouched default scene look edited.
  ForgetLoadingSteps();
  SceneChangedFlag = 0;
}

int ReadFileByKind(FilePath& path) {
  // An empty file holds no scene: it is refused as any unreadable one is.
  char full[kPathChars] = {};
  // With an error code file_size does not throw; on failure it returns the largest value, not 0. A
  // missing file therefore passes this test and is left for the reader to refuse.
  std::error_code unknown;
  if (path.GetFullPath(full, sizeof full) && std::filesystem::file_size(HostFileName(full), unknown) == 0) return 0;
  switch (KindOfFile(path)) {
    case OpenKind::Model: {
      // The model is loaded before the extension is swapped, since the loader needs the name of
      // the file that exists. The swap happens whatever the load returned, and its four bytes
      // include the terminating null. LOGO.MDL leaves as LOGO.3DT, while logo.mdl keeps its
      // extension.
      const int read = AnimSceneOps().LoadModelFile(path);
      // A model named in capitals saves as a project beside it.
      if (path.Extension() == "MDL") std::memcpy(path.extension, "3DT", 4);
      return read;
    }
    case OpenKind::Script:
      return LoadAnimationScript(&path);
    case OpenKind::None:
      break;
  }
  return 0;
}

BOOL CMVDoc::OnOpenDocument(LPCSTR pathName) {
  FilePath path;
  // The name is checked before anything is emptied, so an unusable one returns FALSE with the
  // current scene intact. Once past this line the old scene is gone, even if the read then fails.
  if (pathName == nullptr || path.Set(pathName) == nullptr) return FALSE;
  DeleteContents();
  ClearScene();
  const int read = ReadFileByKind(path);
  ForgetLoadingSteps();
  SetSceneModified(0);
  return read != 0 ? TRUE : FALSE;
}

// The conditional binds last, so the result is 0 or 1 for the two flags taken together.
int CMVDoc::IsSceneModified() { return SceneChangedFlag != 0 || CDocument::IsModified() ? 1 : 0; }

void CMVDoc::SetSceneModified(int modified) {
  SceneChangedFlag = modified;
  SetModifiedFlag(modified);
}

BOOL CMVDoc::SaveModified() {
  // The base class decides whether to ask from its own flag, so the combined state is copied into
  // both flags first. Without this, a change noted only in SceneChangedFlag would be lost without
  // a question.
  SetSceneModified(IsSceneModified());
  // The answer is kept for GetContinueAllowed: it is FALSE when the user cancels or the save that
  // was asked for fails.
  continueAllowed_ = CDocument::SaveModified();
  return continueAllowed_;
}

BOOL CMVDoc::OnSaveDocument(LPCSTR pathName) {
  FilePath path;
  if (pathName == nullptr || path.Set(pathName) == nullptr || !HasProjectExtension(pathName)) {
    AfxMessageBox(IDS_WRONG_PROJECT_EXTENSION, MB_OK);
    return FALSE;
  }
  // The write sits between a sync with 1 and a sync with 0. The second runs before the result is
  // tested, so a failed write gets it as well.
  TheShadowSettings.SyncShadowObjects(1);
  const int written = WriteAnimationScript(&path);
  TheShadowSettings.SyncShadowObjects(0);
  // The modified state is cleared only after a successful write; after a failure the document
  // still counts as changed and the save question comes up again.
  if (written)
    SetSceneModified(0);
  else
    AfxMessageBox(IDS_SAVE_FAILED, MB_OK);
  return written ? TRUE : FALSE;
}

BOOL CMVDoc::DoSave(LPCSTR pathName, BOOL replace) {
  CString name = pathName ? pathName : "";
  // A path that is passed in goes to the writer as it stands. Only a missing one leads to the
  // prompt, and only a prompted name goes through ProjectSaveName.
  if (name.IsEmpty()) {
    name = m_strPathName;
    if (name.IsEmpty() && replace) {
      name = m_strTitle;
      // The suggestion is the title cut at the first character of this set, the space included:
      // for "Scene 2" the space is found at 5, which leaves "Scene" and suggests "Scene.3dt".
      const int bad = name.FindOneOf(" #%;/\\");
      if (bad >= 0) name = name.Left(bad);
      name += ".3dt";
    }
    CWinApp* app = AfxGetApp();
    CDocManager* manager = app ? app->m_pDocManager.get() : nullptr;
    // Without an application or a document manager nobody can be asked, and the result is the same
    // FALSE as for a cancelled prompt.
    if (!manager || !manager->DoPromptFileName(name, AFX_IDS_SAVEFILE,
                                               OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, FALSE,
                                               m_pDocTemplate))
      return FALSE;
    name = ProjectSaveName(name);
  }
  // The project writer replaces the file only once the new one is whole, so
  // a failed save leaves a file of this name as it was: nothing to delete.
  const HCURSOR old = SetCursor(LoadCursorA(0, IDC_WAIT));
  const BOOL saved = OnSaveDocument(name);
  SetCursor(old);
  if (!saved) return FALSE;
  // Reached only after a successful write, so the hand-off file never names a project that was not
  // saved. An empty path means there is no such file to write.
  if (const ModelerContext* context = Context()) {
    const std::string file = handoff::HandOffFilePath(*context);
    if (!file.empty()) handoff::Write(file.c_str(), "Project", name);
  }
  // With `replace` FALSE the document keeps its former path and title, as for a saved copy.
  // Setting the path this late also means a failed save does not rename the document.
  if (replace) SetPathName(name);
  return TRUE;
}

void CMVDoc::OnFileSave() {
  ModelerContext* context = Context();
  // The current directory belongs to the whole process, so it is moved to the projects folder for
  // the save and to the install folder afterwards.
  if (context) context->Path(kProjectsFolder).MakeCurrent();
  DoFileSave();
  if (context) {
    // The folder that the save left current is remembered before the directory moves on. In the
    // reverse order the install folder would be stored as the projects folder.
    context->Path(kProjectsFolder).SetToCurrent();
    context->Path(kInstallFolder).MakeCurrent();
  }
}

void CMVDoc::OnFileSaveAs() {
  ModelerContext* context = Context();
  if (context) context->Path(kProjectsFolder).MakeCurrent();
  // A null path forces the prompt even when the document has a name; `replace` keeps its default,
  // so the chosen name becomes the document's own.
  DoSave(nullptr);
  if (context) {
    context->Path(kProjectsFolder).SetToCurrent();
    context->Path(kInstallFolder).MakeCurrent();
  }
  SetCursor(LoadCursorA(0, IDC_ARROW));
}

void CMVDoc::OnUpdateFileSave(CCmdUI* ui) { ui->Enable(IsSceneModified() && !Busy()); }

void CMVDoc::OnUpdateFileSaveAs(CCmdUI* ui) { ui->Enable(!Busy()); }

bool CMVDoc::RenderAgain(bool keepPicture) {
  ModelerApp* app = TheModelerApp();
  // This size serves when no application runs; otherwise WorkingArea overwrites it.
  int size[2] = {640, 480};
  if (app) app->WorkingArea(size);
  ZTModelView* view = nullptr;
  for (CView* shown : GetViews())
    if (!view) view = dynamic_cast<ZTModelView*>(shown);
  // A view whose window does not exist cannot show rows, so the render then runs as if there were
  // no view, with progress in the status display only.
  if (view && !view->m_hWnd) view = nullptr;
  bool done;
  if (view) {
    // The progress is measured in rows, hence the height: 480 steps for the size set above.
    view->BeginRenderProgress(size[1], IDS_RENDERING);
    done = lastRender_.Render(size[0], size[1], view);
    view->EndRenderProgress();
  } else {
    StatusProgress progress(IDS_RENDERING);
    done = lastRender_.Render(size[0], size[1]);
  }
  // A stop applies to this render alone. Left set, it would also end the next operation that tests
  // AbortState, such as the loop of OnAssignColor.
  AbortState = 0;
  if (view) {
    // The render took the whole working area as its viewport.
    const SIZE client = view->BitmapSize();
    TheSelectionManager().SetViewRect(WindowRect{0, 0, client.cx, client.cy});
    view->Relayout(1, client);
    if (done && !keepPicture) {
      // The editing display of the scene, OpenGL taking its objects.
      view->ActivateRenderDevice();
      view->InvalidateScene();
    }
  }
  // The views are updated whether the render finished or was stopped.
  UpdateAllViews(nullptr);
  return done;
}

void CMVDoc::OnRender() { RenderAgain(true); }

void CMVDoc::OnSaveImage() { SaveImage(OutputArea{}); }

void CMVDoc::OnMakeMovie() { MakeMovie(OutputArea{}); }

void CMVDoc::SaveImage(const OutputArea& area) {
  // The host is declared before the dialog in either branch, so it is destroyed after it. Without
  // a context the ordinary dialog is used.
  ProgramOutputHost host(*this);
  const ModelerContext* context = Context();
  if (context && context->TestLaunchFlags(ModelerContext::kLaunchedByHandoff)) {
    HandoffRenderToDiskDialog dialog(host);
    dialog.SetOutputArea(area);
    dialog.DoModal();
  } else {
    RenderToDiskDialog dialog(host, AfxGetMainWnd());
    dialog.SetOutputArea(area);
    dialog.DoModal();
  }
}

// Makes the same choice as SaveImage: the launch flag selects the hand-off dialog, which gets no
// parent window, and the area is set before the dialog runs.
void CMVDoc::MakeMovie(const OutputArea& area) {
  ProgramOutputHost host(*this);
  const ModelerContext* context = Context();
  if (context && context->TestLaunchFlags(ModelerContext::kLaunchedByHandoff)) {
    HandOffMakeMovieDialog dialog(host);
    dialog.SetOutputArea(area);
    dialog.DoModal();
  } else {
    MakeMovieDialog dialog(host, AfxGetMainWnd());
    dialog.SetOutputArea(area);
    dialog.DoModal();
  }
}

// What comes into the scene from files: object (group) files loaded or
// dropped, 2D artwork through the filters, pictures as textured planes; and
// the selection saved as an object file.
#include <platform/user.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "filters/import_filter_detection.h"
#include "geometry/camera_view.h"
#include "geometry/object_record.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "images/file_stream.h"
#include "images/image_buffer.h"
#include "images/image_registry.h"
#include "images/scene_context.h"
#include "output/output_ids.h"
#include "render/map_application.h"
#include "render/render_state.h"
#include "scene/current_object.h"
#include "scene/group_stream.h"
#include "scene/selection_filters.h"
#include "shell/app/modeler_app.h"
#include "shell/app/resource_ids.h"
#include "shell/app/work_folders.h"
#include "shell/context/modeler_context.h"
#include "shell/dialogs/app_file_dialog.h"
#include "shell/document/command_support.h"
#include "shell/document/document_galleries.h"
#include "shell/document/import_object_dialog.h"
#include "shell/document/main_frame.h"
#include "shell/document/mv_doc.h"
#include "views/image_frame.h"
#include "solids/mesh_builder.h"
#include "views/model_view.h"
#include "views/view_message_ids.h"
#include "views/view_requests.h"

namespace {

constexpr int kUndoGroupOpen = 46;
constexpr int kUndoGroupClose = 47;
constexpr int kUndoObjectCreated = 16;
constexpr int kFullPathSize = 400;
constexpr DWORD kSaveObjectHelp = 20013;
constexpr int kImport2DSetting = 32854;
constexpr int kShowImageSetting = 4019;
constexpr DWORD kShowImageHelp = 20017;
constexpr int kPictureStopped = 12;
constexpr int kFolderField = 256;
constexpr float kPictureSurfaceSpread = 24.1f;  // 5.0 squared less 0.9
constexpr int kVectorCorelVersion = -24;
constexpr int kVectorInvalid = -1;

constexpr std::array<std::string_view, 10> kPictureExtensions = {"jpg", "jpeg", "png", "bmp", "dib",
                                                                "rle", "gif",  "pcx", "tga", "tif"};

void MakeFolderCurrent(int folder) {
  if (g_sceneContext) g_sceneContext->Path(folder).MakeCurrent();
}

void ShowFormatted(UINT id, const char* value) {
  CString text;
  FormatString3(text, id, value);
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The extension after the last dot of the last path element.
std::string ExtensionOf(const char* path) {
  const std::string_view text(path);
  const size_t slash = text.find_last_of("\\/");
  const size_t dot = text.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return std::string(text.substr(dot + 1));
}

bool IsPictureExtension(std::string extension) {
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kPictureExtensions.begin(), kPictureExtensions.end(), extension) != kPictureExtensions.end();
}

// A remembered folder and filter index of a file dialog; the images
// folder and the first filter when none is stored.
struct RememberedFolder {
  char folder[kFolderField] = {};
  std::int32_t filterIndex = 0;
};
static_assert(sizeof(RememberedFolder) == 260);

RememberedFolder ReadRemembered(int id) {
  RememberedFolder remembered;
  ModelerApp* app = TheModelerApp();
  if (!app || !app->GetBinarySetting(id, &remembered, sizeof remembered)) {
    remembered = RememberedFolder{};
    if (g_sceneContext)
      std::strncpy(remembered.folder, g_sceneContext->Path(kImagesFolder).GetText(), kFolderField - 1);
  }
  remembered.folder[kFolderField - 1] = '\0';
  return remembered;
}

void StoreRemembered(int id, const CString& folder, int filterIndex) {
  RememberedFolder remembered;
  std::strncpy(remembered.folder, folder, kFolderField - 1);
  remembered.filterIndex = filterIndex;
  if (ModelerApp* app = TheModelerApp()) app->SetBinarySetting(id, &remembered, sizeof remembered);
}

// The flat rectangle of the picture's proportions in the middle half of the
// view plane's visible extent.
std::array<float, 4> PicturePlane(double pictureAspect) {
  double left = 0, right = 0, bottom = 0, top = 0;
  GetProjectionFactors(&left, &right, &bottom, &top);
  const double areaAspect =
      WorkingAreaHeight > 0 ? static_cast<double>(WorkingAreaWidth) / WorkingAreaHeight : pictureAspect;
  double x1, x2, y1, y2;
  if (pictureAspect <= areaAspect) {
    y1 = bottom + (top - bottom) / 4;
    y2 = bottom + 3 * (top - bottom) / 4;
    const double width = (y2 - y1) * pictureAspect;
    x1 = left + ((right - left) - width) / 2;
    x2 = x1 + width;
  } else {
    x1 = left + (right - left) / 4;
    x2 = left + 3 * (right - left) / 4;
    const double height = (x2 - x1) / pictureAspect;
    y1 = bottom + ((top - bottom) - height) / 2;
    y2 = y1 + height;
  }
  return {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2)};
}

// The objects artwork brought in: the selected ones that were not in use
// before, which one step of Undo takes away again, however far the
// conversion got before the user stopped it.
class CreatedObjects {
 public:
  CreatedObjects() {
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* o = GetObjectRecord(static_cast<std::int16_t>(h));
      inUse_.push_back(o && ObjectInUse(*o));
    }
  }
  void RecordUndo() const {
    std::vector<std::int16_t> made;
    SelectionManager& selection = TheSelectionManager();
    const int count = selection.Count(IsObjectSelected);
    for (int i = 0; i < count; ++i) {
      const std::int16_t h = selection.At(i, IsObjectSelected);
      if (h >= 0 && (static_cast<size_t>(h) >= inUse_.size() || !inUse_[static_cast<size_t>(h)])) made.push_back(h);
    }
    if (made.empty()) return;
    Services().RecordUndo(kUndoGroupOpen, -1, {});
    for (const std::int16_t h : made) Services().RecordUndo(kUndoObjectCreated, h, {});
    Services().RecordUndo(kUndoGroupClose, -1, {});
  }

 private:
  std::vector<bool> inUse_;
};

}  // namespace

int CMVDoc::IsPictureFileName(const FilePath& path) {
  return IsPictureExtension(std::string(path.Extension())) ? 1 : 0;
}

int CMVDoc::InsertGroupFromStream(ByteStream& stream, const POINT* point) {
  ZTModelView* view = commands::ModelView();
  commands::SceneChange change(true);
  const int result = ReadGroupStream(stream, 1);
  if (result) {
    Services().RecordUndo(kUndoGroupOpen, -1, {});
    SelectionManager& selection = TheSelectionManager();
    const int count = selection.Count(IsObjectSelected);
    for (int i = 0; i < count; ++i) Services().RecordUndo(kUndoObjectCreated, selection.At(i, IsObjectSelected), {});
    if (ModelerContext* context = dynamic_cast<ModelerContext*>(g_sceneContext)) context->PurgeImages();
    SetModifiedFlag();
    if (point && view) {
      float world[3];
      view->ViewPointToWorld(point->x, point->y, world);
      Vector3 moved;
      // Undoing the creation takes the objects away: their move needs no step of its own.
      MoveSelectionCenterTo(&moved, world[0], world[1], world[2], 0);
    }
    if (view && !view->OfferObjectToOverlay(CurrentObjectHandle)) {
      view->CloseOverlay();
    } else {
      const std::unique_ptr<std::int16_t[]> list = selection.List(IsObjectSelected);
      for (int i = 0; i < count; ++i) {
        SetCurrentObject(list[static_cast<size_t>(i)]);
        RecalcCameraView(1);
      }
    }
    Services().RecordUndo(kUndoGroupClose, -1, {});
  }
  return result;
}

int CMVDoc::LoadObjectFile(const FilePath& path) {
  char full[kFullPathSize];
  if (!path.GetFullPath(full, sizeof full)) return 0;
  FileStream stream;
  if (stream.Open(full, 0) != 0) return 0;
  DirectoryPath(full).MakeCurrent();
  const int result = InsertGroupFromStream(stream, nullptr);
  if (!result) {
    char name[kFullPathSize];
    path.GetFileName(name, sizeof name);
    ShowFormatted(IDS_NOT_A_GROUP_FILE, name);
  }
  MakeFolderCurrent(kInstallFolder);
  return result;
}

void CMVDoc::OnLoadObject() {
  MakeFolderCurrent(kObjectsFolder);
  ZTImportObjectDlg dialog(AfxGetMainWnd());
  if (dialog.DoModal() == IDOK) {
    const CString chosen = dialog.GetPathName();
    FilePath path;
    if (path.Set(chosen)) {
      if (g_sceneContext) g_sceneContext->Path(kObjectsFolder).Assign(FilterFileDialog::FolderOf(chosen));
      LoadObjectFile(path);
    }
  }
  MakeFolderCurrent(kInstallFolder);
}

void CMVDoc::OnSaveObject() {
  MakeFolderCurrent(kObjectsFolder);
  CString filter, title;
  filter.LoadString(IDS_OBJECT_FILTER);
  AppFileDialog dialog(kSaveObjectHelp, FALSE, "grp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter,
                       AfxGetMainWnd());
  if (title.LoadString(IDS_SAVE_OBJECT_TITLE)) dialog.m_ofn.lpstrTitle = title;
  if (dialog.DoModal() == IDOK) {
    const CString chosen = dialog.GetPathName();
    FilePath target;
    if (target.Set(chosen)) {
      if (g_sceneContext) g_sceneContext->Path(kObjectsFolder).Assign(FilterFileDialog::FolderOf(chosen));
      commands::SceneChange change(true);
      if (SaveGroupFile(target) == 0) ShowFormatted(IDS_RECENT_FILE_FAILED, chosen);
    }
  }
  MakeFolderCurrent(kProjectsFolder);
}

void CMVDoc::OnUpdateSaveObject(CCmdUI* ui) {
  ui->Enable(!commands::Busy() && commands::CountSelected(IsObjectSelected) >= 1);
}

void CMVDoc::ImportPictureAsPlane(const FilePath& path) {
  commands::SceneChange change(false);
  char full[kFullPathSize];
  ImageHandle picture;
  if (!path.GetFullPath(full, sizeof full) || !g_sceneContext ||
      g_sceneContext->Registry().FindOrLoad(full, &picture) != 0 || !picture.GetImage())
    return;
  ImageSource* image = picture.GetImage();
  if (image->GetHeight() <= 0) return;
  const auto [x1, y1, x2, y2] = PicturePlane(static_cast<double>(image->GetWidth()) / image->GetHeight());
  MeshBuilder builder;
  builder.BeginContour();
  for (const MeshPoint& corner : {MeshPoint{x1, y1, 0}, MeshPoint{x1, y2, 0}, MeshPoint{x2, y2, 0}, MeshPoint{x2, y1, 0}})
    builder.AddPoint(corner);
  builder.EndContour();
  if (builder.Build(15, 0) != kMeshOk || builder.lastObject < 0) return;
  const std::int16_t plane = builder.lastObject;
  SetCurrentObject(plane);
  LinkRecord map{};
  BuildMapRecord(map, picture.GetEntry(), 1);
  ObjectRecord* object = GetObjectRecord(plane);
  object->surfaceLevel = 0.0f;
  object->surfaceSpread = kPictureSurfaceSpread;
  object->flags |= kObjectShadingVariant;
  Services().ProcessSurfaceLinks(8, 0, 0);
  RecalcCameraView(1);
  TheSelectionManager().SelectOnly(plane, 0);
}

void CMVDoc::OnImport2DObject() {
  const RememberedFolder remembered = ReadRemembered(kImport2DSetting);
  DirectoryPath(remembered.folder).MakeCurrent();
  CString filter, title;
  filter.LoadString(IDS_ARTWORK_FILTER);
  FilterFileDialog dialog(0, TRUE, nullptr, remembered.filterIndex, AfxGetMainWnd(), filter);
  if (title.LoadString(IDS_IMPORT_2D_TITLE)) dialog.m_ofn.lpstrTitle = title;
  if (dialog.DoModal() == IDOK) {
    const CString chosen = dialog.GetPathName();
    if (IsPictureExtension(ExtensionOf(chosen))) {
      FilePath picture;
      if (picture.Set(chosen)) ImportPictureAsPlane(picture);
      return;
    }
    const CreatedObjects created;
    const std::int32_t result = RunVectorImport(chosen);
    if (result == 0) {
      AntiAliasFilterValue = 0;
      created.RecordUndo();
    } else if (result == kVectorCorelVersion) {
      AfxMessageBox(IDS_FILTER_COREL_VERSION, MB_OK | MB_ICONEXCLAMATION);
    } else if (result == kVectorInvalid) {
      AfxMessageBox(IDS_FILTER_INVALID_FORMAT, MB_OK | MB_ICONEXCLAMATION);
    } else if (result != 0) {
      AfxMessageBox(IDS_FILTER_IMPORT_FAILED, MB_OK | MB_ICONEXCLAMATION);
    }
    StoreRemembered(kImport2DSetting, dialog.GetFolder(), dialog.GetFilterIndex());
  }
  MakeFolderCurrent(kInstallFolder);
}

void CMVDoc::ImportVectorFile(const FilePath& path) {
  ZTModelView* view = commands::ModelView();
  if (view) view->BeginBusy();
  char full[kFullPathSize];
  const CreatedObjects created;
  const bool read = path.GetFullPath(full, sizeof full) && RunVectorImport(full) == 0;
  if (read) {
    SceneChangedFlag = 1;
    created.RecordUndo();
  } else {
    AfxMessageBox(IDS_ARTWORK_NOT_LOADED, MB_OK | MB_ICONEXCLAMATION);
  }
  SetModifiedFlag();
  if (view) {
    if (SceneChangedFlag) views::CurrentViewRequests().UpdateSelectionInDevice();
    view->RepaintRect(TheSelectionManager().GetBoundsRect(0));
    view->EndBusy();
  }
}

void CMVDoc::ShowImageFile(const FilePath& path) {
  char full[kFullPathSize], name[kFullPathSize];
  if (!path.GetFullPath(full, sizeof full) || !path.GetFileName(name, sizeof name)) return;
  if (imageFrame_) {
    imageFrame_->SetWindowText(name);
  } else {
    auto frame = std::make_unique<CImageFrame>();
    CCreateContext context;
    context.m_pCurrentDoc = this;
    if (!frame->Create(nullptr, name, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, CRect(100, 100, 300, 300),
                       nullptr, nullptr, 0, &context))
      return;
    // The window system owns the frame from here on; it tells the document when it goes.
    imageFrame_ = frame.release();
    imageFrame_->closed = [this] { imageFrame_ = nullptr; };
  }
  ZTModelView* view = commands::ModelView();
  if (view) view->BeginBusy();
  const int result = imageFrame_->LoadImage(full);
  if (view) view->EndBusy();
  if (result == 0) {
    imageFrame_->ShowWindow(SW_SHOW);
    if (CWnd* main = AfxGetMainWnd()) main->EnableWindow(TRUE);
    return;
  }
  imageFrame_->SendMessage(WM_CLOSE);
  if (result != kPictureStopped) AfxMessageBox(IDS_IMAGE_NOT_LOADED, MB_OK | MB_ICONEXCLAMATION);
}

void CMVDoc::OnShowImage() {
  const RememberedFolder remembered = ReadRemembered(kShowImageSetting);
  DirectoryPath(remembered.folder).MakeCurrent();
  CString title;
  FilterFileDialog dialog(kShowImageHelp, TRUE, nullptr, remembered.filterIndex, AfxGetMainWnd(), nullptr);
  if (title.LoadString(IDS_SHOW_IMAGE_TITLE)) dialog.m_ofn.lpstrTitle = title;
  if (dialog.DoModal() == IDOK) {
    FilePath picture;
    if (picture.Set(dialog.GetPathName())) ShowImageFile(picture);
    StoreRemembered(kShowImageSetting, dialog.GetFolder(), dialog.GetFilterIndex());
  }
  MakeFolderCurrent(kInstallFolder);
}

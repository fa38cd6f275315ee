/*
 * Gives the filter bridge its default behaviour by forwarding calls to the renderer, camera,
 * selection and object services. Notices, questions and progress are packed into message records
 * and handed to the active view surface, and are dropped when there is none. Callers reach the
 * methods through Links(), which answers the installed object, and the two free functions at the
 * end take the same route, so an installed override sees their calls too.
 */
#include "filters/filter_links.h"

#include <platform/gdi.h>
#include <platform/modules.h>

#include "geometry/camera_view.h"
#include "geometry/object_grouping.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "images/image_base.h"
#include "images/message_records.h"
#include "images/scene_context.h"
#include "images/simple_string.h"
#include "images/view_messages.h"
#include "render/render_services.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"
#include "scene/selection_filters.h"
#include "solids/mesh_builder.h"
#include "solids/text_fonts.h"

ImageBase* FilterLinks::GetActiveViewSurface() { return Renderer().GetActiveViewSurface(); }

int FilterLinks::PumpPendingMessages() { return PollContextAbort(); }

std::string FilterLinks::FiltersFolder() {
  char path[260] = {};
  GetModuleFileNameA(0, path, sizeof path);
  std::string folder(path);
  const size_t cut = folder.find_last_of("\\/");
  // Keeps the separator so that a file name can be appended directly: "C:\app\m.exe" has its last
  // separator at 6 and is cut to the 7 characters "C:\app\". A path without a separator, or the
  // zeroed buffer left by a failed query, gives an empty folder.
  folder.resize(cut == std::string::npos ? 0 : cut + 1);
  return folder;
}

void FilterLinks::Notify(int kind) {
  if (ImageBase* surface = GetActiveViewSurface()) {
    PointerArray message(kind, 1);
    surface->HandleMessage(&message);
  }
}

namespace {

int CALLBACK FoundFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<int*>(found) = 1;
  // Returning 0 ends the enumeration; one match settles the question.
  return 0;
}

}  // namespace

int FilterLinks::FaceInstalled(const std::string& face) {
  // Without an active view the answer is 0 even for a face that is installed.
  if (!GetActiveViewSurface() || face.empty()) return 0;
  HDC dc = GetDC(0);
  int found = 0;
  EnumFontFamiliesA(dc, face.c_str(), &FoundFace, reinterpret_cast<LPARAM>(&found));
  ReleaseDC(0, dc);
  return found;
}

HWND FilterLinks::ActiveModelView() { return 0; }

// keepAsking is cleared before the view is looked up, so with no view the face stays as it was and
// the caller is told not to ask again. face may be null, keepAsking may not.
void FilterLinks::AskMissingFont(std::string* face, int32_t* keepAsking) {
  *keepAsking = 0;
  if (ImageBase* surface = GetActiveViewSurface()) {
    // The view names the missing face and may replace it with the user's choice.
    SimpleString name(face ? face->c_str() : "");
    PointerArray2 question(kViewMessageMissingFont, 3);
    question.SetPointerAt(0, &name);
    question.SetPointerAt(1, keepAsking);
    surface->AskUser(&question);
    // The reply comes back in the same name object the question pointed to, so it is copied out
    // before that local goes away. A null text leaves the face unchanged.
    if (face && name.GetText()) *face = name.GetText();
  }
}

void FilterLinks::AskFilterFolder(const std::string& path) {
  if (ImageBase* surface = GetActiveViewSurface()) {
    PointerArray2 question(kViewMessageFilterFolderMissing, 1);
    question.SetPointerAt(0, const_cast<char*>(path.c_str()));
    surface->AskUser(&question);
  }
}

void FilterLinks::ShowProgress(int kind, int percent) {
  if (ImageBase* surface = GetActiveViewSurface()) {
    // The closing kind 0 is built with no value slots, so the percentage may be stored only for
    // the other kinds.
    PointerArray3 progress(kind, kind == 0 ? 0 : 1);
    if (kind != 0) progress.SetAt(0, percent);
    surface->ShowProgress(&progress);
  }
}

void FilterLinks::GetViewCenterWorld(double* x1, double* x2, double* y1, double* y2) {
  GetOutputRectWorld(x1, x2, y1, y2);
}

int FilterLinks::ViewClientHeight() {
  int left = 0, top = 0, right = 0, bottom = 0;
  GetViewport(&left, &top, &right, &bottom);
  return GetActiveViewSurface() ? bottom - top : 0;
}

std::unique_ptr<MeshBuilder> FilterLinks::NewMeshBuilder(const uint8_t colour[4]) {
  return std::make_unique<MeshBuilder>(colour);
}

std::unique_ptr<TextFont> FilterLinks::CreateTextFont(const FontDescription& description) {
  return ::CreateTextFont(description, 0);
}

void FilterLinks::ModelPointToScreen(const Vector3& point, int16_t* x, int16_t* y) {
  // The camera steps change the point in place; the copy keeps the caller's point intact.
  Vector3 p = point;
  ApplyCameraTransform(&p);
  TransformToActiveCamera(&p);
  ViewPointToScreen(p.x, p.y, p.z, x, y);
}

void FilterLinks::SetCurrentColour(int32_t colour) {
  if (g_intHolder) g_intHolder->Set(&colour);
}

int16_t FilterLinks::CurrentObject() { return CurrentObjectHandle; }
// The leading :: selects the global function. Unqualified, the name would resolve to this member,
// which would call itself without end.
void FilterLinks::SetCurrentObject(int16_t handle) { ::SetCurrentObject(handle); }
int16_t FilterLinks::GroupObjects(int16_t a, int16_t b) { return ::GroupObjects(a, b); }
int FilterLinks::AttachObjectToParent(int16_t parent, int16_t child) { return ::AttachObjectToParent(parent, child); }
void FilterLinks::SelectOnly(int16_t handle) { TheSelectionManager().SelectOnly(handle, 0); }
void FilterLinks::CommitSelection(int, int, int) {}

std::vector<int16_t> FilterLinks::SelectedNonGroups() {
  SelectionManager& selection = TheSelectionManager();
  // The list carries no length of its own, so Count and List must be given the same filter for the
  // copy below to stay within the array.
  const int count = selection.Count(&IsNotGroupObject);
  std::vector<int16_t> handles;
  if (count <= 0) return handles;
  std::unique_ptr<int16_t[]> list = selection.List(&IsNotGroupObject);
  if (list) handles.assign(list.get(), list.get() + count);
  return handles;
}

void FilterLinks::SetObjectAttr(int16_t handle, int code, const void* value) { ::SetObjectAttr(handle, code, value); }
void FilterLinks::ProcessSurfaceLinks(uint32_t options) { Services().ProcessSurfaceLinks(options, 0, 0); }
void FilterLinks::RecalcCameraView(int redraw) { ::RecalcCameraView(redraw); }

namespace {
FilterLinks builtIn;
FilterLinks* installed = &builtIn;
}  // namespace

// Only the pointer is kept: the caller still owns the object and must install another, or null,
// before destroying it. The pointer is never null, which is why Links() can dereference it
// unchecked.
void InstallFilterLinks(FilterLinks* links) { installed = links ? links : &builtIn; }
FilterLinks& Links() { return *installed; }

ImageBase* GetActiveViewSurface() { return Links().GetActiveViewSurface(); }
int PumpPendingMessages() { return Links().PumpPendingMessages(); }

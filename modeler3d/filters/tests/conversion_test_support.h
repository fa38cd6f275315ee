// Links that record what the conversion of imported pictures asks of the
// scene: the meshes built (their contours), grouping, selection, notices,
// questions, progress and the fonts made for imported text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cgi_test_support.h"
#include "solids/mesh_builder.h"
#include "solids/text_fonts.h"

// What one successful Build leaves behind; the handle is -1 until then.
struct BuiltMesh {
  std::vector<std::vector<MeshPoint>> contours;
  int32_t colour = 0;
  int16_t handle = -1;
};

// Declared ahead because the mesh refers to the links, while the links create meshes.
class ConversionLinks;

// A mesh builder that keeps its contours and makes handles 1, 2, 3 ...
class RecordingMesh final : public MeshBuilder {
 public:
  // The links are held by reference and must outlive the mesh.
  explicit RecordingMesh(ConversionLinks& links) : links_(links) {}
  int BeginContour() override {
    mesh_.contours.emplace_back();
    return kMeshOk;
  }
  int AddPoint(const MeshPoint& point) override {
    // Needs a contour begun before it, as back() on an empty list is undefined.
    mesh_.contours.back().push_back(point);
    return kMeshOk;
  }
  // Defined after ConversionLinks, whose members it uses.
  int Build(std::uint8_t type, int perOutline) override;

 private:
  ConversionLinks& links_;
  BuiltMesh mesh_;
};

// A font whose characters are only recorded, with the pen where each went.
class RecordingFont final : public TextFont {
 public:
  explicit RecordingFont(const FontDescription& description) { Create(description, 0, false); }
  // Builds nothing, so imported text adds no mesh to the record.
  int BuildGlyph(HDC, MeshBuilder&, float) override { return 0; }
  double GetFontHeight() const override { return pointSize; }
  void AddCharacter(HDC, int code, int, const TextPlacement*) override;
};

// A test steers the answers through the public fields, such as faces, chosenFont and failBuilds,
// and afterwards reads the lists, which fill in call order.
class ConversionLinks : public RecordingLinks {
 public:
  void Notify(int kind) override { notices.push_back(kind); }
  int FaceInstalled(const std::string& face) override {
    for (const std::string& installed : faces)
      if (installed == face) return 1;
    return 0;
  }
  HWND ActiveModelView() override { return view; }
  void AskMissingFont(std::string* face, int32_t* keepAsking) override {
    asked.push_back(*face);
    // A cancelled question sets AbortState and leaves the face and the keep-asking flag as the
    // caller passed them.
    if (cancelMissingFont) {
      AbortState = 1;
      return;
    }
    *face = chosenFont;
    *keepAsking = keepAskingAnswer;
  }
  void AskFilterFolder(const std::string& path) override { folderQuestions.push_back(path); }
  // Kind 0 is recorded as -1 to keep it apart from a report of 0 percent.
  void ShowProgress(int kind, int percent) override { progress.push_back(kind == 0 ? -1 : percent); }
  // The view is centred on the origin: a width of 10 gives x from -5 to 5.
  void GetViewCenterWorld(double* x1, double* x2, double* y1, double* y2) override {
    *x1 = -viewWidth / 2;
    *x2 = viewWidth / 2;
    *y1 = -viewHeight / 2;
    *y2 = viewHeight / 2;
  }
  int ViewClientHeight() override { return clientHeight; }
  std::unique_ptr<MeshBuilder> NewMeshBuilder(const uint8_t*) override { return std::make_unique<RecordingMesh>(*this); }
  std::unique_ptr<TextFont> CreateTextFont(const FontDescription& description) override {
    fonts.push_back(description);
    return std::make_unique<RecordingFont>(description);
  }
  // Screen y runs downwards from 100, so the point (3, 4) lands on (103, 96).
  void ModelPointToScreen(const Vector3& point, int16_t* x, int16_t* y) override {
    *x = static_cast<int16_t>(100 + point.x);
    *y = static_cast<int16_t>(100 - point.y);
  }
  void SetCurrentColour(int32_t colour) override { currentColour = colour; }
  int16_t CurrentObject() override { return current; }
  void SetCurrentObject(int16_t handle) override { current = handle; }
  // A fixed handle, far above the mesh handles that count up from 1.
  int16_t GroupObjects(int16_t a, int16_t b) override {
    groupings.push_back({a, b});
    return 500;
  }
  int AttachObjectToParent(int16_t parent, int16_t child) override {
    attached.push_back({parent, child});
    return 1;
  }
  void SelectOnly(int16_t handle) override { selected.push_back(handle); }
  void CommitSelection(int, int, int) override { ++commits; }
  // Returns the handles of all the meshes built, whatever SelectOnly was given.
  std::vector<int16_t> SelectedNonGroups() override {
    std::vector<int16_t> handles;
    for (const BuiltMesh& mesh : meshes) handles.push_back(mesh.handle);
    return handles;
  }
  // Keeps the handle and the code; the value is not recorded.
  void SetObjectAttr(int16_t handle, int code, const void*) override { attributes.push_back({handle, code}); }
  void ProcessSurfaceLinks(uint32_t options) override { surfaceLinks.push_back(static_cast<int>(options)); }
  void RecalcCameraView(int redraw) override { recalcs.push_back(redraw); }

  double viewWidth = 10.0, viewHeight = 10.0;
  int clientHeight = 400;
  bool failBuilds = false;
  std::vector<BuiltMesh> meshes;
  std::vector<int> notices, progress, recalcs, surfaceLinks;
  std::vector<std::pair<int16_t, int16_t>> groupings, attached, attributes;
  std::vector<int16_t> selected;
  int commits = 0;
  int16_t current = -1;
  int32_t currentColour = 0;
  std::vector<std::string> faces, asked, folderQuestions;
  std::string chosenFont = "Arial";
  int32_t keepAskingAnswer = 1;
  bool cancelMissingFont = false;
  HWND view = 0;
  std::vector<FontDescription> fonts;
  // Characters typed, with the pen's x where each began.
  std::vector<std::pair<int, int>> typed;
};

inline int RecordingMesh::Build(std::uint8_t, int) {
  // A failed build leaves no trace: no mesh is recorded and lastObject keeps its value.
  if (links_.failBuilds) return kMeshNoContour;
  mesh_.colour = links_.currentColour;
  // Taken from the count before the mesh is added, so the first handle is 1. It must be set before
  // the push, which stores a copy.
  mesh_.handle = static_cast<int16_t>(links_.meshes.size() + 1);
  lastObject = mesh_.handle;
  links_.meshes.push_back(mesh_);
  return kMeshOk;
}

// Fonts get no reference to the links, so a test that wants typed characters points this at its
// own. While it is null they go unrecorded.
inline ConversionLinks* activeConversionLinks = nullptr;

inline void RecordingFont::AddCharacter(HDC, int code, int, const TextPlacement*) {
  // Recorded before the pen moves, so the x is where the character begins. The advance is 10
  // whatever the character.
  if (activeConversionLinks) activeConversionLinks->typed.push_back({code, PenX});
  AdvancePen(10, 0);
}

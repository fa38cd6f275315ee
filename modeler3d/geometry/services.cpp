#include "geometry/services.h"

namespace {

class InertServices final : public GeometryServices {
 public:
  void AskUser(int) override {}
  void RecordUndo(int, std::int16_t, std::span<const double>) override {}
  void AnimRecordChange(int, std::int16_t, std::span<const double>) override {}
  void AnimObjectDeletedHook() override {}
  void AnimResetScene() override {}
  void ApplyEditLineColor() override {}
  void GetEditLineColor(float rgb[3]) override { rgb[0] = rgb[1] = rgb[2] = 0.0f; }
  void DeselectTree(std::int16_t) override {}
  int TranslateMaskMaps(std::int16_t, int) override { return 1; }
  void DeletePartRecord(std::int16_t) override {}
  bool ResetSceneObjectPools() override { return true; }
  void InitUnitsTable() override {}
  void ResetSpecialCameras() override {}
  void ApplyDefaultTextSettings() override {}
  void ApplyDefaultRenderSettings() override {}
  void GetDefaultAmbient(std::uint16_t percent[3], std::uint8_t* fourth) override {
    percent[0] = percent[1] = percent[2] = 0;
    *fourth = 0;
  }
  void SetBackgroundValues(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t) override {}
  void MarkSceneNew() override {}
  void SetCurrentObject(std::int16_t) override {}
  std::int16_t EditCursorVertexSlot() override { return 0; }
  int UpdateCurrentObjectViewMatrix() override { return 0; }
  void ScreenToEditSpace(double, double, double, double* x, double* y, double* z) override { *x = *y = *z = 0.0; }
  int DrawObjectWithMatrix(std::int16_t, const Matrix4&) override { return 0; }
  void DrawLightSymbol(std::int16_t, const Matrix4&, int) override {}
};

InertServices inertServices;
GeometryServices* installed = &inertServices;

}  // namespace

void InstallGeometryServices(GeometryServices* services) {
  installed = services != nullptr ? services : &inertServices;
}

GeometryServices& Services() { return *installed; }

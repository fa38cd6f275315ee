#include "animation/outline_services.h"

#include "geometry/camera_view.h"
#include "scene/camera_records.h"

namespace {

// Without an import there is nothing on the operand stack; placement and
// colours come from the scene itself.
class SceneOutlineServices final : public OutlineImportServices {
 public:
  int ReadPathOperator(std::int32_t, int*, std::int32_t*) override { return 0; }
  int ReadPathPoint(std::int32_t, float*, float*, std::int32_t*) override { return 0; }
  int PushImportedObject(std::int16_t) override { return 0; }
  void ScreenToWorld(double x, double y, double depth, Vector3* out) override {
    double wx, wy, wz;
    ScreenToWorldThroughCamera(x, y, depth, &wx, &wy, &wz);
    *out = {static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz)};
  }
  void ApplyInverseCameraRotation(Vector3* point) override { ::ApplyInverseCameraRotation(point); }
  void ApplyInverseCameraTransform(Vector3* point) override { ::ApplyInverseCameraTransform(point); }
  double OutlineDepth() override {
    Vector3 target, position;
    GetCameraTarget(&target, &position);
    TransformToActiveCamera(&target);
    return target.z - CameraDistance;
  }
  void DefaultObjectColor(std::uint8_t rgb[3]) override { rgb[0] = rgb[1] = rgb[2] = 0; }
  void NewObjectColor(std::uint16_t rgb[3]) override { rgb[0] = rgb[1] = rgb[2] = 0; }
  void ReselectCurrentObject(std::int16_t) override {}
};

SceneOutlineServices sceneServices;
OutlineImportServices* installed = &sceneServices;

}  // namespace

OutlineImportServices& OutlineServices() { return *installed; }

void InstallOutlineImportServices(OutlineImportServices* services) {
  installed = services != nullptr ? services : &sceneServices;
}

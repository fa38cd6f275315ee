// The view matrix and the projection to the screen checked against a look-at
// and perspective projection computed independently with Eigen.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <random>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "scene/camera_records.h"
#include "scene_fixture.h"

namespace {

class EigenProjectionTest : public SceneFixture {};

// Rows x (right), y (down the screen) and z (forward) of a camera at eye
// looking at target, with y kept near the hint.
Eigen::Matrix3d LookAt(const Eigen::Vector3d& eye, const Eigen::Vector3d& target, const Eigen::Vector3d& yHint) {
  const Eigen::Vector3d f = (target - eye).normalized();
  const Eigen::Vector3d x = f.cross(yHint).normalized();
  const Eigen::Vector3d y = x.cross(f);
  Eigen::Matrix3d rows;
  rows.row(0) = x;
  rows.row(1) = y;
  rows.row(2) = f;
  return rows;
}

TEST_F(EigenProjectionTest, ViewMatrixAndScreenPointsAgreeWithALookAt) {
  std::mt19937 random(4113);
  std::uniform_real_distribution<double> coordinate(-200.0, 200.0), unit(-1.0, 1.0), lensRange(0.2, 2.0),
      angle(-180.0, 180.0);
  const Eigen::DiagonalMatrix<double, 3> flip(1.0, 1.0, -1.0);
  const auto slot = static_cast<std::uint16_t>(GetObjectRecord(ActiveCameraHandle)->dataIndex);
  for (int c = 0; c < 40; ++c) {
    SCOPED_TRACE(c);
    const Eigen::Vector3d eye(coordinate(random), coordinate(random), coordinate(random));
    const Eigen::Vector3d target = eye + Eigen::Vector3d(unit(random), unit(random), unit(random)).normalized() *
                                             (50.0 + std::fabs(coordinate(random)));
    const Eigen::Vector3d hint(unit(random), unit(random), unit(random));
    const Eigen::Matrix3d look = LookAt(eye, target, hint);
    // The record's rotation R satisfies R · F = the look-at rows.
    const Eigen::Matrix3d rotation = look * flip;
    const double lens = lensRange(random);

    // A random rigid world transform X of the camera: world points pass
    // through W = F · X · F before the look-at.
    Matrix4 transform;
    transform.SetIdentity();
    transform.RotateY(angle(random));
    transform.RotateX(angle(random));
    transform.Translate(unit(random) * 20, unit(random) * 20, unit(random) * 20);
    Eigen::Matrix4d x = Eigen::Map<Eigen::Matrix<float, 4, 4, Eigen::RowMajor>>(transform.m).cast<double>();
    Eigen::Matrix4d f4 = Eigen::Matrix4d::Identity();
    f4(2, 2) = -1.0;
    const Eigen::Matrix4d w = f4 * x * f4;

    CameraRecord& record = CameraRecords[slot];
    record.transform = transform;
    record.rotation.SetIdentity();
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) record.rotation.m[4 * i + j] = static_cast<float>(rotation(i, j));
    record.position = {static_cast<float>(eye.x()), static_cast<float>(eye.y()), static_cast<float>(eye.z())};
    record.distance = static_cast<float>((target - eye).norm());
    record.lens = static_cast<float>(lens);

    Vector3 derivedTarget, derivedPosition;
    GetCameraTarget(&derivedTarget, &derivedPosition);
    EXPECT_NEAR(derivedTarget.x, target.x(), 1e-3);
    EXPECT_NEAR(derivedTarget.y, target.y(), 1e-3);
    EXPECT_NEAR(derivedTarget.z, target.z(), 1e-3);
    SetCameraLookAt(derivedTarget, derivedPosition);
    UpdateViewMatrix();

    const double d = (target - eye).norm();
    const double h = d / (3.0 * lens * 2.0);
    // The new-scene viewport 640 × 480 and the 4 × 3 working area give x in ±h, y in ±0.75 h.
    Eigen::Matrix<double, 3, 4> projection = Eigen::Matrix<double, 3, 4>::Zero();
    const double scale = 640.0 / (2.0 * h);
    projection << scale * d, 0, 320.0, 0, 0, scale * d, 240.0, 0, 0, 0, 1, 0;

    std::uniform_real_distribution<double> around(-0.4 * h, 0.4 * h), depth(-0.5 * d, 0.5 * d);
    for (int p = 0; p < 25; ++p) {
      // A point in view, expressed in the world.
      const Eigen::Vector3d inView(around(random), around(random) * 0.75, d + depth(random));
      const Eigen::Vector3d transformed = look.transpose() * inView + eye;
      const Eigen::Vector4d world = w.inverse() * transformed.homogeneous();

      const Eigen::Vector3d expectedView = look * ((w * world).head<3>() - eye);
      Vector3 view{static_cast<float>(world.x()), static_cast<float>(world.y()), static_cast<float>(world.z())};
      Mat4TransformPoint(ViewMatrix.m, &view);
      const double tolerance = 1e-4 * std::max(1.0, expectedView.norm());
      EXPECT_NEAR(view.x, expectedView.x(), tolerance);
      EXPECT_NEAR(view.y, expectedView.y(), tolerance);
      EXPECT_NEAR(view.z, expectedView.z(), tolerance);

      const Eigen::Vector3d screen = projection * expectedView.homogeneous();
      std::int16_t sx = 0, sy = 0;
      WorldToScreen(world.x(), world.y(), world.z(), &sx, &sy);
      EXPECT_NEAR(sx, screen.x() / screen.z(), 1.0);
      EXPECT_NEAR(sy, screen.y() / screen.z(), 1.0);
    }
  }
}

}  // namespace

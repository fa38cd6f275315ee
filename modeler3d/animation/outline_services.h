// What the outline path store and its join need of the outline import
// (its operand stack and list of new objects) and of the scene (placement in
// front of the camera, colours, selection). The import installs one
// implementation; tests install recording fakes.
#pragma once

#include <cstdint>

#include "geometry/vector3.h"

class OutlineImportServices {
 public:
  virtual ~OutlineImportServices() = default;

  // The operator at index (its character code), 1; 0 when the entry is not
  // an operator or lies past the stack. next is the index after it.
  virtual int ReadPathOperator(std::int32_t index, int* op, std::int32_t* next) = 0;
  // Two numbers at index as a point, 1; 0 when either is not a number.
  virtual int ReadPathPoint(std::int32_t index, float* x, float* y, std::int32_t* next) = 0;
  // Appends to the import's list of new objects (-1 a group mark): 0, or
  // 1280 when the list is full.
  virtual int PushImportedObject(std::int16_t handle) = 0;

  // Screen point at a depth to world, then the inverse camera rotation and
  // transform; the depth at which outlines are placed.
  virtual void ScreenToWorld(double x, double y, double depth, Vector3* out) = 0;
  virtual void ApplyInverseCameraRotation(Vector3* point) = 0;
  virtual void ApplyInverseCameraTransform(Vector3* point) = 0;
  virtual double OutlineDepth() = 0;

  // The scene's default object colour (red, green, blue) and the configured
  // colour for new objects (each component times 256).
  virtual void DefaultObjectColor(std::uint8_t rgb[3]) = 0;
  virtual void NewObjectColor(std::uint16_t rgb[3]) = 0;
  virtual void ReselectCurrentObject(std::int16_t handle) = 0;
};

OutlineImportServices& OutlineServices();
// nullptr restores the built-in services, which read an empty stack.
void InstallOutlineImportServices(OutlineImportServices* services);

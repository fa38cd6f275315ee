// Camera objects: their set-up, the active camera, the three view kinds and
// the view through a spot light with its beam outline.
#pragma once

#include <cstdint>

#include "scene/camera_records.h"

extern std::int16_t SceneCameraHandle;
extern std::int16_t LightCameraHandle;  // "LightCam"
extern std::int16_t DCCameraHandle;     // "DCCamera"
extern std::int16_t ViewLightHandle;
// 0: the view looks through the scene camera; 2: through the light camera.
extern int ViewSource;
// The application's switch that divides the light view's lens by three.
extern std::uint8_t ReducedLightLens;
// The view kind 1 to 3 of the current view.
extern int CurrentViewKind;

// Makes the object a camera; the active camera also gets the live camera state.
void InitCameraObject(std::int16_t handle);
// Empties the slot table and makes a new object in slot 0 the active scene camera; 1.
int SetUpSceneCamera();
// Makes the object the active camera and re-derives the live camera state; 1.
int SetActiveCamera(std::int16_t handle);
// Undoes from's turn and applies to's; 0, or -1 for a kind outside 1..3.
int TurnCameraToViewKind(int from, int to);
// Converts a camera record between view kinds; 0, or -1 for a bad kind.
int ConvertCameraKind(CameraRecord* record, int from, int to);
// Places the light camera at the light, looking along it; 1, or 0 when the
// light's record cannot be read.
int ViewThroughLight(int ignored, std::int16_t light);
int RefreshLightView(int ignored);
// Outlines the beam of the spot light the view looks through (20 sides).
void DrawLightBeamCircle();
// Adds delta radians to the light's cone half-angle; the write's result.
int AddToLightConeAngle(std::int16_t object, double delta);
// The yaw and pitch (degrees) that turn the view along the direction d.
void LightViewAngles(Vector3 d, double* yaw, double* pitch);

/*
 * Passes the text tools' questions to the current view, the camera and the user's profile. Nothing
 * is cached, so a call answers for the view that is current at that moment.
 */
#include "shell/services/text_font_services.h"

#include <platform/profile.h>

#include "geometry/camera_view.h"
#include "scene/camera_records.h"
#include "shell/context/active_view.h"

HWND ProgramTextFontServices::ActiveModelView() { return CurrentView().Window(); }

void ProgramTextFontServices::Request(int code) { CurrentView().Request(code); }

void ProgramTextFontServices::Report(int code) { CurrentView().Report(code); }

double ProgramTextFontServices::Zoom() { return GetViewZoom(); }

std::string ProgramTextFontServices::OrientationSetting() {
  char text[64] = {};
  // A missing entry reads as LeftToRight, and a value over 63 characters is cut to leave room for
  // the terminator.
  GetProfileStringA("Main Window", "Orientation", "LeftToRight", text, sizeof text);
  return text;
}

Vector3 ProgramTextFontServices::ScreenPointToWorld(float x, float y, float depth) {
  double wx = 0, wy = 0, wz = 0;
  ScreenToWorldThroughCamera(x, y, depth, &wx, &wy, &wz);
  return {static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz)};
}

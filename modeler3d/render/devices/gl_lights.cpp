// The scene device's background and lights: the clear colour, the
// background picture as a textured quad behind everything, one OpenGL light
// per light object (as many as the implementation has), and the light glyphs
// of the lights display.
#include <cmath>

#include "geometry/camera_view.h"
#include "geometry/model_tables.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "images/image_buffer.h"
#include "images/scale_rect.h"
#include "images/scene_services.h"
#include "render/background.h"
#include "render/devices/gl_scene_device.h"
#include "render/offscreen_buffer.h"
#include "render/render_state.h"
#include "scene/light_records.h"

namespace {

constexpr float kBlack[4] = {0, 0, 0, 1};
constexpr double kDegreesPerRadian = 57.2957795130823;

// Without an options object every kind of light is allowed; with one, a set bit forbids.
bool DiffuseAllowed(int kind) { return !g_lightRenderOptions || g_lightRenderOptions->FlagBit0Clear(kind); }
bool SpecularAllowed(int kind) { return !g_lightRenderOptions || g_lightRenderOptions->FlagBit1Clear(kind); }

int OptionKind(std::uint8_t kind) { return kind == kLightDistant ? 1 : kind == kLightSpot ? 2 : 0; }

// A glyph glows in its emission, lit only for its diffuse part.
void GlyphMaterial(const float emission[4], const float diffuse[4]) {
  // Material state persists in OpenGL, so all the terms are set, and DrawLightGlyph turns the
  // emission off again at its end.
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kBlack);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kBlack);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
}

// The cast cuts toward zero, so half is added away from zero first: 2.5 gives 3 and -2.5 gives -3.
int RoundAway(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

void TurnToDirection(float dx, float dy, float dz) {
  const float yaw = AngleDeg(dz, dx);
  const float pitch = AngleDeg(std::sqrt(dx * dx + dz * dz), dy);
  // Each rotation is multiplied onto the right of the matrix, so vertices are pitched about x
  // first and then turned about y.
  glRotatef(-yaw, 0, 1, 0);
  glRotatef(pitch, 1, 0, 0);
}

Vector3 Direction(const Vector3& from, const Vector3& to) {
  Vector3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // The lower bound on the length makes two equal points give a zero vector instead of a division
  // by zero.
  if (length < 0.000001f) length = 0.000001f;
  return {d.x / length, d.y / length, d.z / length};
}

}  // namespace

// The arguments are x, then y: (1, 1) gives 45 and (-1, 0) gives 180. With x at 0 the answer is 90
// or 270, and 270 also for (0, 0).
float AngleDeg(float x, float y) {
  if (x == 0) return y > 0 ? 90.0f : 270.0f;
  return static_cast<float>(std::atan2(y, x) * kDegreesPerRadian);
}

// The clear colour stays black in background mode 2 and in the lights display. Otherwise the
// factor maps a component of 65280 to about 1.0, and OpenGL clamps anything above.
void GLSceneDevice::ClearBackground() {
  float rgb[3] = {0, 0, 0};
  if (BackgroundMode != 2 && !LightsVisible)
    for (int i = 0; i < 3; ++i) rgb[i] = static_cast<float>(BackgroundColor[i] * 0.000015318628);
  glClearColor(rgb[0], rgb[1], rgb[2], 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!StandardViewFlag && ReducedZoomActive == 0 && !LightsVisible && (renderFlags & kRenderBackgroundPicture) &&
      BackgroundMode == 1 && BackgroundPictureHandle.GetImage())
    DrawBackgroundPicture(BackgroundPictureHandle);
}

void GLSceneDevice::DrawBackgroundPicture(const ImageHandle& picture) {
  ImageSource* image = picture.GetImage();
  if (!image) return;
  int size[2] = {0, 0};
  image->GetSize(size);
  const double w = size[0], h = size[1];
  if (w <= 0 || h <= 0) return;
  Rect source{0, 0, size[0], size[1]};
  Rect output{0, 0, OutputWidth, OutputHeight};
  // This fitted rectangle holds unless the layout is 2 or 3. Layout 2 takes the whole picture,
  // with texture coordinates from 0 to 1. Layout 3 takes a rectangle of the output's size, so an
  // 800 wide output over a 200 wide picture reaches coordinate 4 and repeats it four times.
  ScaleRect(&source, 1.0, &output, 1.0, fit_mode::kFill);
  if (BackgroundLayout == 3) {
    int ow = 0, oh = 0;
    ComputeOutputSize(&ow, &oh);
    source = Rect{0, 0, ow, oh};
  } else if (BackgroundLayout == 2) {
    source = Rect{0, 0, size[0], size[1]};
  }
  double left, right, top, bottom;
  GetOutputRectWorld(&left, &right, &top, &bottom);
  // The quad lies far back, at -7.005 camera distances. Under perspective things shrink with
  // distance, so its edges are moved out to keep the view covered.
  if (PerspectiveOn) {
    left *= 8;
    right *= 8;
    top *= 8;
    bottom *= 8;
  }
  const int l = RoundAway(left), r = RoundAway(right), t = RoundAway(top), b = RoundAway(bottom);
  const int z = static_cast<int>(CameraDistance * -7.005);
  glEnable(GL_TEXTURE_2D);
  UseTexture(picture);
  // Repeating is what tiles the picture when coordinates pass 1. These settings belong to the
  // bound texture, so they follow UseTexture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
  glDisable(GL_CULL_FACE);
  glBegin(GL_POLYGON);
  glNormal3d(0, 0, -1);
  glTexCoord2d(source.left / w, source.bottom / h);
  glVertex3i(l, t, z);
  glTexCoord2d(source.right / w, source.bottom / h);
  glVertex3i(r, t, z);
  glTexCoord2d(source.right / w, source.top / h);
  glVertex3i(r, b, z);
  glTexCoord2d(source.left / w, source.top / h);
  glVertex3i(l, b, z);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

// Object 0 takes a light as well, whatever its kind, and supplies the ambient part. The number of
// enabled lights is kept between frames and only the difference is switched: going from 5 to 3
// lights disables number 4, then number 3.
void GLSceneDevice::SetupLights() {
  GLint most = 8;
  glGetIntegerv(GL_MAX_LIGHTS, &most);
  int used = 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    const ObjectRecord* object = GetObjectRecordRaw(handle);
    if (!object || !ObjectInUse(*object) || !(object->flags & kObjectDrawn)) continue;
    if (ObjectKind(*object) != kKindLight && handle != 0) continue;
    // Lights past the implementation's limit are left out of the display.
    if (used >= most) break;
    if (used >= enabledLights) {
      glEnable(static_cast<GLenum>(GL_LIGHT0 + enabledLights));
      ++enabledLights;
    }
    // OpenGL transforms a light's position and spot direction by the matrix current when they are
    // set, so the object's transform must be in place before SetupGLLight. Popping it also undoes
    // the moves made by the glyph.
    glPushMatrix();
    ApplyObjectTransform(object);
    SetupGLLight(static_cast<GLenum>(GL_LIGHT0 + used), object, handle);
    glPopMatrix();
    DrawMotionPath(handle);
    ++used;
  }
  while (enabledLights > used) {
    glDisable(static_cast<GLenum>(GL_LIGHT0 + enabledLights - 1));
    --enabledLights;
  }
}

void GLSceneDevice::SetupGLLight(GLenum light, const ObjectRecord* object, std::int16_t handle) {
  const float c[4] = {object->color[0] / 255.0f, object->color[1] / 255.0f, object->color[2] / 255.0f, 1};
  if (handle == 0) {
    glLightfv(light, GL_AMBIENT, c);
    glLightfv(light, GL_DIFFUSE, kBlack);
    glLightfv(light, GL_SPECULAR, kBlack);
    return;
  }
  const LightRecord* record = object->dataIndex >= 0 ? GetLightRecord(static_cast<std::uint16_t>(object->dataIndex))
                                                      : nullptr;
  if (!record) return;
  const int kind = OptionKind(record->kind);
  // A part shines only if both the light's own flags and the options for its kind allow it.
  glLightfv(light, GL_DIFFUSE, !(record->flags & kLightNoDiffuse) && DiffuseAllowed(kind) ? c : kBlack);
  glLightfv(light, GL_SPECULAR, !(record->flags & kLightNoSpecular) && SpecularAllowed(kind) ? c : kBlack);
  glLightfv(light, GL_AMBIENT, kBlack);
  const Vector3& p = record->position;
  const Vector3& t = record->target;
  if (record->kind == kLightDistant) {
    // A fourth component of 0 makes the light directional; the vector then points toward the
    // light, hence position minus target.
    const float position[4] = {p.x - t.x, p.y - t.y, p.z - t.z, 0};
    glLightfv(light, GL_POSITION, position);
  } else {
    const float position[4] = {p.x, p.y, p.z, 1};
    glLightfv(light, GL_POSITION, position);
  }
  if (record->kind == kLightSpot) {
    const Vector3 d = Direction(p, t);
    const float direction[3] = {d.x, d.y, d.z};
    glLightfv(light, GL_SPOT_DIRECTION, direction);
    glLightf(light, GL_SPOT_EXPONENT, 50);
    // Converts radians to degrees: a cone angle of 0.5 gives a cutoff of about 28.6.
    glLightf(light, GL_SPOT_CUTOFF, static_cast<float>(record->coneAngle * 180 * 0.31831015504887655));
  } else {
    // A cutoff of 180 shines in all directions. It must be set each time, since the same OpenGL
    // light may have been a spot in the frame before.
    glLightf(light, GL_SPOT_CUTOFF, 180);
  }
  if ((options & kDeviceLightGlyphs) && LightsVisible)
    DrawLightGlyph(record->kind, p, t, record->coneAngle, object->color);
}

void GLSceneDevice::DrawLightGlyph(std::uint8_t kind, const Vector3& position, const Vector3& target, float cone,
                                   const std::uint8_t rgb[3]) {
  if (!quadric) return;
  if (kind != kLightDistant && kind != kLightSpot) {
    const float emission[4] = {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1};
    GlyphMaterial(emission, kBlack);
    glTranslatef(position.x, position.y, position.z);
    gluSphere(quadric, 10, 20, 20);
  } else {
    // Dividing by 511 gives about half the colour, so emission and full diffuse light together
    // come to roughly the whole.
    const float dim[4] = {rgb[0] / 511.0f, rgb[1] / 511.0f, rgb[2] / 511.0f, 1};
    GlyphMaterial(dim, dim);
    glTranslatef(position.x, position.y, position.z);
    const Vector3 d = Direction(position, target);
    TurnToDirection(d.x, d.y, d.z);
    if (kind == kLightSpot) {
      // Cylinders grow from z = 0 along +z, so the wide end sits at the light's position. A cone
      // of 0 gives radius 4, one of 0.5 about 7.5; the tube then runs from 10 to 20.
      gluCylinder(quadric, std::tan(cone * 2.0 / 3.0) * 10 + 4, 4, 10, 10, 10);
      glTranslatef(0, 0, 10);
      gluCylinder(quadric, 4, 4, 10, 10, 10);
    } else {
      // The shaft runs from -10 to 10 and the head from its tip at -20 to its base at -10.
      glTranslatef(0, 0, -10);
      gluCylinder(quadric, 4, 4, 20, 10, 10);
      glTranslatef(0, 0, -10);
      gluCylinder(quadric, 0, 10, 10, 10, 10);
    }
  }
  // Emission left set would make the models drawn next glow.
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kBlack);
}

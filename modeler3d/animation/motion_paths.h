// Motion paths: the track of each animated object's reference point over
// the whole animation, one point a frame, computed by posing the live
// objects, stored for erasing and redrawing, and drawn in the wireframe
// views (or handed to a ready render device as world points).
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/vector3.h"

inline constexpr int kTogglePathsCommand = 32860;
inline constexpr char kHidePathsText[] = "&Hide Paths";
inline constexpr char kShowPathsText[] = "Show Paths";
inline constexpr char kTogglePathsPrompt[] = "Toggles the display of the motion paths in wireframe mode";

inline constexpr std::uint32_t kPathPoint = 0x1;
inline constexpr std::uint32_t kPathKeyframe = 0x2;
inline constexpr std::uint32_t kPathFirst = 0x4;
inline constexpr std::uint32_t kPathLift = 0x8;
inline constexpr std::uint32_t kPathWorld = 0x10;
inline constexpr std::uint32_t kPathViewsMask = 0x3;
inline constexpr std::uint32_t kPathIncomplete = 0x4;
inline constexpr int kPathCancelled = -7;

// Path draw modes.
inline constexpr int kPathEraseAndForget = 1;
inline constexpr int kPathErase = 3;
inline constexpr int kPathDraw = 4;

struct PathEntry {
  std::int16_t handle;
  std::int16_t points;  // per view
  std::uint32_t flags;  // view count, incomplete
};
static_assert(sizeof(PathEntry) == 8);

struct PathPoint {
  float x, y;
  float depth;
  std::uint32_t flags;
};
static_assert(sizeof(PathPoint) == 16);

struct MotionPathStore {
  std::vector<PathEntry> directory;
  std::vector<PathPoint> points;  // the paths in directory order, views one after another
};
extern MotionPathStore MotionPaths;

// What paths need of the views, the display, the progress object and the
// render device. The program installs one; tests install recording fakes.
class MotionPathServices {
 public:
  virtual ~MotionPathServices() = default;
  virtual bool WireframeDisplay() = 0;
  virtual bool ThreeViews() = 0;
  // The views' interruption flag, and clearing it.
  virtual bool ViewsCancelled() = 0;
  virtual void ClearViewsCancel() = 0;
  virtual void SetViewsCancel() = 0;
  // ProgressMonitor::CheckCancel: non-zero when the user has cancelled.
  virtual int CheckCancel() = 0;
  virtual bool DeviceReady() = 0;
  virtual void SetDevicePath(std::int16_t handle, const Vector3* points, int count) = 0;
  virtual void BeginDrawing() = 0;
  virtual void EndDrawing() = 0;
  // The screen point and depth of a world point in view 1..3.
  virtual void Project(int view, const Vector3& world, float* x, float* y, float* depth) = 0;
  virtual void SetLineColor(std::uint16_t red, std::uint16_t green, std::uint16_t blue, std::uint16_t fourth) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // The application's settings flag 0x10: frames on a tenth of a second get
  // a mark on their path.
  virtual bool MarkTenths() { return false; }
};

MotionPathServices& PathServices();
// nullptr: the display's own services again.
void InstallMotionPathServices(MotionPathServices* services);

extern "C" {

void AnimDrawMotionPaths();
int AnimUpdateObject(std::int16_t handle);
void AnimUpdateObjectTree(std::int16_t handle, int withAncestors);
void AnimTogglePaths();
void AnimErasePath(std::int16_t handle);
void AnimClearPaths();
int AnimComputePath(std::int16_t handle, std::int32_t first, std::int32_t last, int keepDirectory, int work);
void AnimDrawPath(std::int16_t handle, std::int32_t first, std::int32_t count, int mode);
int AnimReservePath(std::int32_t frames, int views);
// The entry's view count, -1 when the object has no path.
int AnimFindPath(std::int16_t handle, int* entry, std::int32_t* firstPoint, std::int32_t* lastPoint);
// The frames to recompute around an edit at frame f of a path of count
// frames: from the third keyframe marker back from f (counting one at f;
// frame 1 when there are fewer) to the third one forward (the last frame
// when there are fewer); beyond the path from the second marker back to f;
// in edit mode 1 to the path's end.
void AnimPathRange(std::int16_t handle, std::int32_t frame, std::int32_t count, std::int32_t* first,
                   std::int32_t* last);

}  // extern "C"

// The toggle command's menu text for the present state.
const char* TogglePathsText();

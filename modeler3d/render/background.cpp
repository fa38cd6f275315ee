/*
 * Keeps the scene background in globals shared with the rest of the program. SetBackground finds
 * or loads the named picture before it changes any state, then hands it to SetBackgroundPicture,
 * which moves the map flag from the old picture to the new one; RestoreBackground puts the saved
 * picture back the same way. SaveBackground fills a single slot, so a second save replaces the
 * first.
 */
#include "render/background.h"

#include "geometry/scene_state.h"
#include "images/scene_context.h"

std::uint8_t BackgroundMode = kBackgroundColour;
std::uint16_t BackgroundColor[3] = {0, 0, 0};
std::uint16_t BackgroundFourth = 0;
double SuperblackLevel = 0;
int BackgroundLayout = kLayoutScaled;
int BackgroundPictureShown = 0;
std::uint8_t BackgroundEnabled = 1;

namespace {

// The slot covers mode, colour, picture and superblack level; the fourth value and the layout are
// not part of a save and restore.
struct Backup {
  std::uint8_t mode = 0;
  std::uint16_t colour[3] = {0, 0, 0};
  ImageHandle picture;
  double level = 0;
} backup;

const char* PictureName(const ImageHandle& handle) {
  const ImageSource* image = handle.GetImage();
  return image ? image->GetFileName() : nullptr;
}

}  // namespace

std::uint8_t GetBackgroundMode() { return BackgroundMode; }

std::uint8_t SetBackgroundMode(int mode) {
  // Only the low eight bits are kept, so 257 is stored and answered as 1.
  BackgroundMode = static_cast<std::uint8_t>(mode);
  return BackgroundMode;
}

void GetBackgroundColor(std::uint16_t* red, std::uint16_t* green, std::uint16_t* blue) {
  *red = BackgroundColor[0];
  *green = BackgroundColor[1];
  *blue = BackgroundColor[2];
}

SimpleString GetBackground(std::uint8_t* mode, std::uint16_t* red, std::uint16_t* green, std::uint16_t* blue) {
  *mode = BackgroundMode;
  GetBackgroundColor(red, green, blue);
  const char* name = PictureName(BackgroundPictureHandle);
  return SimpleString(name ? name : "");
}

int SetBackground(int mode, std::uint16_t red, std::uint16_t green, std::uint16_t blue, const SimpleString& name,
                  double level) {
  ImageHandle picture;
  if (!name.IsEmpty()) {
    const char* current = PictureName(BackgroundPictureHandle);
    // A name equal to the current picture's reuses its handle, so the registry is asked only for a
    // different one.
    if (current && SimpleString(current) == name) {
      picture = BackgroundPictureHandle;
    } else if (!g_sceneContext || g_sceneContext->Registry().FindOrLoad(name.GetText(), &picture) != 0) {
      return 0;
    }
  }
  // Picture mode without a name keeps the current picture; in the other modes an empty name passes
  // an empty handle and drops it.
  if (!(mode == kBackgroundPicture && name.IsEmpty())) SetBackgroundPicture(picture);
  BackgroundMode = static_cast<std::uint8_t>(mode);
  DocumentModifiedFlag = 1;
  BackgroundColor[0] = red;
  BackgroundColor[1] = green;
  BackgroundColor[2] = blue;
  if (mode == kBackgroundSuperblack) SuperblackLevel = level;
  return 1;
}

int GetBackgroundLayout() { return BackgroundLayout; }

void SetBackgroundLayout(int layout) { BackgroundLayout = layout; }

void SaveBackground() {
  backup.mode = BackgroundMode;
  for (int i = 0; i < 3; ++i) backup.colour[i] = BackgroundColor[i];
  backup.picture = BackgroundPictureHandle;
  backup.level = SuperblackLevel;
}

void RestoreBackground() {
  SetBackgroundPicture(backup.picture);
  BackgroundMode = backup.mode;
  for (int i = 0; i < 3; ++i) BackgroundColor[i] = backup.colour[i];
  SuperblackLevel = backup.level;
}

void GetBackgroundContrastColor(std::uint8_t out[3]) {
  std::uint32_t high = BackgroundColor[0], low = BackgroundColor[0];
  for (std::uint32_t c : {BackgroundColor[1], BackgroundColor[2]}) {
    high = c > high ? c : high;
    low = c < low ? c : low;
  }
  // The midpoint of the strongest and weakest channel decides: (60000, 0, 0) gives 30000 and
  // white, while (65535, 0, 0) gives 32767, which is not below the limit, and black.
  const std::uint8_t value = (high + low) / 2 < 0x7FFF ? 255 : 0;
  out[0] = out[1] = out[2] = value;
}

void GetBackgroundValues(std::uint16_t* red, std::uint16_t* green, std::uint16_t* blue, std::uint16_t* fourth) {
  GetBackgroundColor(red, green, blue);
  *fourth = BackgroundFourth;
}

void SetBackgroundValues(std::uint16_t red, std::uint16_t green, std::uint16_t blue, std::uint16_t fourth) {
  BackgroundColor[0] = red;
  BackgroundColor[1] = green;
  BackgroundColor[2] = blue;
  BackgroundFourth = fourth;
}

int SetBackgroundPicture(ImageHandle picture) {
  // Choosing the current picture again returns before its flag is cleared and set once more.
  if (picture.GetImage() && picture == BackgroundPictureHandle) return 1;
  if (ImageSource* old = BackgroundPictureHandle.GetImage()) old->mapFlags.SetBit0(0);
  if (ImageSource* image = picture.GetImage()) {
    image->mapFlags.SetBit0(1);
    BackgroundPictureHandle = picture;
    BackgroundPictureShown = 1;
  } else {
    BackgroundPictureHandle = ImageHandle();
    BackgroundPictureShown = 0;
  }
  return 1;
}

void ResetBackground() {
  BackgroundMode = kBackgroundColour;
  BackgroundColor[0] = BackgroundColor[1] = BackgroundColor[2] = 0;
  BackgroundFourth = 0;
  SuperblackLevel = 0;
  BackgroundLayout = kLayoutScaled;
  BackgroundPictureHandle = ImageHandle();
  BackgroundPictureShown = 0;
  backup = Backup{};
}

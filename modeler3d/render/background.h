// The scene background: a plain colour, a picture of the shared image
// registry, or the superblack background of video output; its fourth value;
// one backup slot for passes that switch the background off; the contrast
// colour of lines drawn over it.
#pragma once

#include <cstdint>

#include "images/image_registry.h"
#include "images/simple_string.h"

inline constexpr std::uint8_t kBackgroundColour = 0;
inline constexpr std::uint8_t kBackgroundPicture = 1;
inline constexpr std::uint8_t kBackgroundSuperblack = 2;
inline constexpr int kLayoutScaled = 1;
inline constexpr int kLayoutViewport = 2;
inline constexpr int kLayoutTiled = 3;

extern std::uint8_t BackgroundMode;
extern std::uint16_t BackgroundColor[3];
extern std::uint16_t BackgroundFourth;
extern double SuperblackLevel;
extern int BackgroundLayout;
// 1 while a background picture is set (the picture is BackgroundPictureHandle).
extern int BackgroundPictureShown;
// The background-enabled switch, 1 normally; while it is 0 Set Background
// opens with neither a colour nor a picture chosen.
extern std::uint8_t BackgroundEnabled;

std::uint8_t GetBackgroundMode();
std::uint8_t SetBackgroundMode(int mode);
void GetBackgroundColor(std::uint16_t* red, std::uint16_t* green, std::uint16_t* blue);
// The picture's file name, "" without a picture or a name.
SimpleString GetBackground(std::uint8_t* mode, std::uint16_t* red, std::uint16_t* green, std::uint16_t* blue);
// 1 done; 0 when the named picture cannot be loaded (nothing changes then).
int SetBackground(int mode, std::uint16_t red, std::uint16_t green, std::uint16_t blue, const SimpleString& name,
                  double level);
int GetBackgroundLayout();
void SetBackgroundLayout(int layout);
void SaveBackground();
void RestoreBackground();
// White (255) on a dark background, else black.
void GetBackgroundContrastColor(std::uint8_t out[3]);

void GetBackgroundValues(std::uint16_t* red, std::uint16_t* green, std::uint16_t* blue, std::uint16_t* fourth);
void SetBackgroundValues(std::uint16_t red, std::uint16_t green, std::uint16_t blue, std::uint16_t fourth);
// Makes the picture (or none) the background picture; answers 1.
int SetBackgroundPicture(ImageHandle picture);
void ResetBackground();

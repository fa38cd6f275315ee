// The behaviour bits of a preview swatch, fixed by each kind of preview.
#pragma once

inline constexpr int kPreviewUsesRenderDevice = 0x1;
inline constexpr int kPreviewRendersToPicture = 0x2;
inline constexpr int kPreviewKeepsBackgroundPicture = 0x8;
inline constexpr int kPreviewAnimated = 0x10;
inline constexpr int kPreviewDescendsIntoGroups = 0x20;
inline constexpr int kPreviewCentresAtOrigin = 0x40;
inline constexpr int kPreviewFramesAllObjects = 0x80;
inline constexpr int kPreviewFramesFirstObject = 0x100;
inline constexpr int kPreviewOwnsObjectMotions = 0x200;

// Levels of outline paragraphs (0 a slide title, 1 to 6 body levels) and
// the text styles that stand for them: 1 "Normal", 2 "Presentation Title",
// 3 "Presentation Subtitle", 4 "Slide Title", 5 "Body Text", 6 to 10
// "Bullet 1" to "Bullet 5".
#pragma once

#include <platform/types.h>

constexpr WORD kStylePresentationTitle = 2;
constexpr WORD kStyleSubtitle = 3;
constexpr WORD kStyleSlideTitle = 4;
constexpr WORD kStyleBodyText = 5;
constexpr int kDeepestLevel = 6;

// The level of a paragraph of the style; 0 always in a title item.
int bxLevelOfStyle(int style, bool inTitleItem);
// The style a relative level change gives a paragraph of the old style.
WORD bxStyleForLevel(int level, int oldStyle);

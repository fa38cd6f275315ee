// The Tools bar as it is laid out: its buttons in bar order and what each
// of its three drop buttons offers, in the order of their menus.
#pragma once

#include <platform/afx/command_ids.h>
#include <platform/types.h>

#include <array>
#include <span>

// The tool commands on the bar.
#define BX_TOOL_SELECT 41000
#define BX_TOOL_PATH 41001
#define BX_TOOL_TEXT 41002
#define BX_TOOL_BEZIER 41003
#define BX_TOOL_SHAPE 41004
#define BX_TOOL_BUTTON 41005
#define BX_TOOL_CHART 41006
#define BX_TOOL_IMAGE 41007
#define BX_TOOL_ANIMATION 41008
#define BX_TOOL_SOUND 41009
#define BX_TOOL_MOVIE 41010
#define BX_TOOL_PRINT_MASTER 41011
#define BX_TOOL_3DTEXT 41014

// The bar's slots: the buttons, their images in bitmap 202 in this order
// (separators take none).
inline constexpr std::array<UINT, 16> kToolsBarButtons = {
    BX_TOOL_SELECT, BX_TOOL_PATH,   ID_SEPARATOR,   BX_TOOL_TEXT,  BX_TOOL_3DTEXT,  BX_TOOL_BEZIER,
    BX_TOOL_SHAPE,  BX_TOOL_BUTTON, BX_TOOL_CHART,  ID_SEPARATOR,  BX_TOOL_IMAGE,   BX_TOOL_ANIMATION,
    BX_TOOL_SOUND,  BX_TOOL_MOVIE,  ID_SEPARATOR,   BX_TOOL_PRINT_MASTER};

// The tools a double click opens the settings of (or, for Select, selects
// everything with) and the tools with a menu of alternatives when held.
inline constexpr std::array<UINT, 5> kToolsWithDoubleClick = {BX_TOOL_SELECT, BX_TOOL_TEXT, BX_TOOL_BUTTON,
                                                              BX_TOOL_CHART, BX_TOOL_SHAPE};
inline constexpr std::array<UINT, 3> kToolsWithDropDown = {BX_TOOL_PATH, BX_TOOL_SHAPE, BX_TOOL_PRINT_MASTER};

// One alternative of a drop button: the value it stands for and its
// picture in the button's bitmap.
struct bxToolChoice {
  UINT value;
  int image;
};

// One drop button: its command, the bitmap of its pictures, how many
// columns its menu has (0: the library's default) and its alternatives.
struct bxDropButtonSpec {
  UINT command;
  UINT bitmap;
  int columns;
  std::span<const bxToolChoice> choices;
};

// The Shape button: the item type the Shape tool draws.
inline constexpr bxToolChoice kShapeChoices[] = {
    {257, 0},  {268, 1},  {300, 20}, {277, 4},  {281, 8},  {260, 5},  {259, 6},  {267, 7},  {278, 9},
    {279, 13}, {287, 10}, {261, 11}, {269, 12}, {284, 14}, {301, 21}, {258, 15}, {283, 17}, {282, 3},
    {285, 19}, {286, 2},  {262, 16}, {302, 22}, {303, 23}, {280, 18}, {295, 24}};
// The Path button: points added one per click (2) or freehand (1).
inline constexpr bxToolChoice kPathChoices[] = {{2, 0}, {1, 1}};
// The Print Master Templates button: the print master's layout.
inline constexpr bxToolChoice kPrintMasterChoices[] = {
    {1, 0},   {7, 1},   {13, 2},  {2, 3},   {8, 4},   {14, 5},  {3, 6},   {9, 7},   {15, 8},
    {4, 9},   {10, 10}, {16, 11}, {5, 12},  {11, 13}, {17, 14}, {6, 15},  {12, 16}, {18, 17}};

// The path kinds of the Path button.
#define BX_PATH_BY_CLICKS 2
#define BX_PATH_FREEHAND 1

inline constexpr bxDropButtonSpec kShapeButton{BX_TOOL_SHAPE, 221, 5, kShapeChoices};
inline constexpr bxDropButtonSpec kPathButton{BX_TOOL_PATH, 230, 0, kPathChoices};
inline constexpr bxDropButtonSpec kPrintMasterButton{BX_TOOL_PRINT_MASTER, 321, 6, kPrintMasterChoices};

// The file names of the library files: a colour scheme's file from its
// name, and a texture's from the name it carries or the user typed. A name
// of either never reaches outside its folder.
#pragma once

#include <platform/afx/string.h>

// The scheme's name reduced to letters, digits, double-byte characters,
// blanks, commas, hyphens and underscores, with ".QCS"; empty when nothing
// is left.
CString SchemeFileName(LPCSTR schemeName);
// A file name with its extension made ".QCS" (compared without case).
CString WithSchemeExtension(LPCSTR fileName);

// One plain file-name component of a texture's name: separators, drive
// colons and control characters removed; empty when nothing, or only dots,
// is left.
CString TextureFileTitle(LPCSTR name);
// The title of a name the user typed: cut at its first ".", then as above.
CString TypedTextureFileTitle(LPCSTR typed);
// title + ".QTR".
CString TextureFileName(LPCSTR title);

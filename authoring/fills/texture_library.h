// Custom textures: a texture kept as a ".QTR" file in the textures folder,
// a picture resource linked to the texture, written and read through the
// engine's save and load (1111). A texture's name becomes one plain file
// name of that folder before it names a file; nothing reaches outside it.
#pragma once

#include "fills/owned_object.h"

#include <platform/afx/string.h>

#include <vector>

constexpr DWORD kTextureType = 0xFF05;
constexpr DWORD kPictureResourceType = 0x0403;

// The textures folder + the title made plain + ".QTR"; FALSE when the
// folder is not known or nothing is left of the title.
BOOL GetTextureFilePath(LPCSTR title, CString& path);
// The texture's name, or an empty text.
CString TextureName(qxObject* texture);
// The title names a file of the textures folder.
BOOL TextureFileExists(LPCSTR title);
// The texture's name names a file of the textures folder.
BOOL IsCustomTexture(qxObject* texture);
// The text a texture list shows for the texture: "<name>" when its name
// names a file of the textures folder, else the texture's title.
CString TextureEntryText(qxObject* texture);
// A copy of the texture the file of the title holds; the picture the load
// put into `owner` is deleted once the texture is copied. Empty on failure.
bxOwnedObject LoadCustomTexture(LPCSTR title, qxObject* owner);

enum class bxTextureSave { kSaved, kNoName, kFailed };
// The texture saved under the name the user typed (cut at its first ".");
// `saved` is the copy that the file holds, named after its title.
bxTextureSave SaveCustomTexture(qxObject* texture, LPCSTR typed, qxObject* owner, bxOwnedObject& saved,
                                CString& title);
// Deletes the file of the texture's name; FALSE when there is none.
BOOL DeleteCustomTexture(qxObject* texture);

// One entry of a texture list: its text ("<name>" for a custom texture)
// and its texture; custom textures are held by the entry.
struct bxTextureEntry {
  CString text;
  qxObject* texture = nullptr;
  bxOwnedObject owned;
};
// The engine's textures (walk 3 over `presentation`) and the custom
// texture files of the folder; the files that did not load go to `failed`.
std::vector<bxTextureEntry> ListTextures(qxObject* presentation, std::vector<CString>* failed);

/*
 * Keeps custom textures as ".QTR" files in the Textures folder and saves, loads, lists and deletes
 * them. A texture is tied to its file by its name property alone: it counts as custom when a file
 * for that name exists at the moment of asking. Titles become paths in GetTextureFilePath, which
 * saving, loading and deleting share. In a file the texture hangs on a picture resource, so saving
 * wraps a copy in one and loading copies it back out. Objects returned as bxOwnedObject belong to
 * the caller.
 */
#include "fills/texture_library.h"

#include "fills/fill_file_names.h"
#include "fills/fill_folders.h"
#include "fills/library_files.h"
#include "objects/walk_helpers.h"

#include <platform/files.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>

namespace {

// Leaves both strings as they were on failure, so callers that pass fresh ones get empty text for
// a null or unreadable texture.
BOOL ReadNames(qxObject* texture, CString& title, CString& name) {
  if (texture == nullptr) return FALSE;
  qxTextureProps props{};
  props.textureNameState = props.nameState = qxStateValid;
  if (qxGetObjectProperties(texture, &props) != qxOK) return FALSE;
  title = props.textureName;
  name = props.name;
  return TRUE;
}

// A folder that happens to bear the file's name does not count.
BOOL FileExists(const CString& path) {
  const DWORD attributes = ::GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The copy of the texture of a ".QTR" file; the picture the load put into
// `owner` goes once its texture is copied.
bxOwnedObject LoadTextureFile(const CString& path, qxObject* owner) {
  if (owner == nullptr) return {};
  qxObject* picture = LoadLibraryFile(path, qx_operation::kPictureLibrary, owner);
  if (picture == nullptr) return {};
  qxObject* texture = nullptr;
  bxOwnedObject copy;
  if (qxGetLinkedObject(picture, kTextureType, &texture) == qxOK && texture != nullptr)
    copy = CopyOwnedObject(texture);
  // Also reached when the picture has no texture, so a useless file leaves nothing behind in
  // `owner`; the empty copy then tells the caller that the load failed.
  qxDeleteObject(owner, picture);
  return copy;
}

}  // namespace

// The title is reduced to a plain file title first, so "a/b" ends up as "ab.QTR". Fails when
// nothing is left of it or the folder is unknown, and sets `path` on success only.
BOOL GetTextureFilePath(LPCSTR title, CString& path) {
  const CString plain = TextureFileTitle(title);
  CString folder;
  if (plain.IsEmpty() || !GetFillsFolder("Textures", folder) || folder.IsEmpty()) return FALSE;
  path = folder + TextureFileName(plain);
  return TRUE;
}

CString TextureName(qxObject* texture) {
  CString title, name;
  ReadNames(texture, title, name);
  return name;
}

BOOL TextureFileExists(LPCSTR title) {
  CString path;
  return GetTextureFilePath(title, path) && FileExists(path);
}

BOOL IsCustomTexture(qxObject* texture) { return TextureFileExists(TextureName(texture)); }

// With a file "Granite.QTR" present, a texture named "Granite" shows as "<Granite>"; one whose
// name has no file shows its title.
CString TextureEntryText(qxObject* texture) {
  CString title, name;
  if (!ReadNames(texture, title, name)) return title;
  return TextureFileExists(name) ? "<" + name + ">" : title;
}

bxOwnedObject LoadCustomTexture(LPCSTR title, qxObject* owner) {
  CString path;
  if (!GetTextureFilePath(title, path)) return {};
  return LoadTextureFile(path, owner);
}

bxTextureSave SaveCustomTexture(qxObject* texture, LPCSTR typed, qxObject* owner, bxOwnedObject& saved,
                                CString& title) {
  title = TypedTextureFileTitle(typed);
  CString path;
  if (title.IsEmpty() || !GetTextureFilePath(title, path)) return bxTextureSave::kNoName;
  qxTextureProps named{};
  named.nameState = qxStateValid;
  // The name is set before copying, so the caller's texture, the copy in `saved` and the one in
  // the file all carry it, and IsCustomTexture can find the file from any of them.
  named.name = title;
  if (texture == nullptr || qxSetObjectProperties(texture, &named) != qxOK) return bxTextureSave::kFailed;
  bxOwnedObject copy = CopyOwnedObject(texture);
  bxOwnedObject picture = MakeOwnedObject(kPictureResourceType);
  if (!copy || !picture) return bxTextureSave::kFailed;
  // The picture holds a copy of its own; `copy` stays the caller's.
  bxOwnedObject linked = CopyOwnedObject(copy.get());
  if (!linked || qxSetLinkedObject(picture.get(), linked.get(), nullptr) != qxOK) return bxTextureSave::kFailed;
  // The picture owns the linked copy from here on; keeping it in `linked` as well would dispose it
  // twice.
  linked.release();
  if (!SaveLibraryFile(path, qx_operation::kPictureLibrary, picture.get(), owner)) return bxTextureSave::kFailed;
  saved = std::move(copy);
  return bxTextureSave::kSaved;
}

// Removes the file and leaves the texture object alone, which from then on no longer counts as
// custom.
BOOL DeleteCustomTexture(qxObject* texture) {
  CString path;
  if (!GetTextureFilePath(TextureName(texture), path) || !FileExists(path)) return FALSE;
  return ::DeleteFileA(path);
}

// Lists the presentation's textures first, then one loaded copy per file. The former have an empty
// `owned` and merely point into the presentation, so they must not be used after it is disposed.
// Without a folder or files the first part is still returned.
std::vector<bxTextureEntry> ListTextures(qxObject* presentation, std::vector<CString>* failed) {
  std::vector<bxTextureEntry> entries;
  bxCIterator walk;
  walk.kind = qxWalkTextures;
  qxObject* texture = nullptr;
  for (LONG s = qxGetFirst(presentation, &walk, &texture); s == qxOK && texture != nullptr;
       s = qxGetNext(&walk, &texture)) {
    // Entries whose names cannot be read are left out.
    CString title, name;
    if (!ReadNames(texture, title, name)) continue;
    bxTextureEntry entry;
    entry.text = TextureEntryText(texture);
    entry.texture = texture;
    entries.push_back(std::move(entry));
  }
  CString folder;
  if (!GetFillsFolder("Textures", folder) || folder.IsEmpty()) return entries;
  WIN32_FIND_DATAA found{};
  const HANDLE files = ::FindFirstFileA(folder + "*.QTR", &found);
  if (files == INVALID_HANDLE_VALUE) return entries;
  do {
    // In a do-while loop, continue jumps to the FindNextFileA condition, so a skipped entry still
    // moves on to the next file.
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0)
      continue;
    bxTextureEntry entry;
    entry.owned = LoadTextureFile(folder + found.cFileName, presentation);
    if (!entry.owned) {
      if (failed != nullptr) failed->push_back(found.cFileName);
      continue;
    }
    // The pointer stays valid when the entry is moved into the vector, because the ownership moves
    // and the object itself does not.
    entry.texture = entry.owned.get();
    entry.text = "<" + TextureName(entry.texture) + ">";
    entries.push_back(std::move(entry));
  } while (::FindNextFileA(files, &found));
  ::FindClose(files);
  return entries;
}

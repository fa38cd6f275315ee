/*
 * Gives the meshes of an object subtree link records of their own, using two tables: the objects
 * visited so far, and the old link numbers with their replacements. In a mesh, the model's link
 * entries are replaced first, then the mask references inside the records are renumbered through
 * the same link table. The old link loses a use as its replacement gains one, and the
 * replacement's picture is either copied into the scene context's registry or shared under a
 * higher use count. The tables must be open before the walk starts and are closed after it.
 */
#include "geometry/mask_maps.h"

#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/translation_tables.h"
#include "images/scene_context.h"

namespace {

constexpr std::uint32_t kLinkFlag15 = 1u << 15;
constexpr std::uint32_t kLinkLeading = 1u << 18;
constexpr std::uint16_t kNoMaskMap = 0xFFFF;

// Old link number, then its translation.
struct LinkTranslation {
  // Has to stay the first field, because lookups pass just the old number as the key.
  std::uint16_t from;
  std::uint16_t to;
};

int PictureMode(const LinkRecord& record) { return static_cast<int>((record.flags >> 8) & 3u); }

// The record shares its picture: it remembers the picture's use count as
// its use number and the picture gains one use.
void SharePicture(LinkRecord* record) {
  ImageSource* image = ImageHandle(record->picture).GetImage();
  if (image == nullptr) return;
  // With a count of 3, the record gets use number 3 and the picture's count becomes 4.
  const std::uint16_t count = image->mapFlags.GetUseCount();
  record->value826 = count;
  image->mapFlags.SetUseCount(static_cast<std::uint16_t>(count + 1));
}

std::unique_ptr<ImageBuffer> CopyPicture(ImageSource& image) {
  int size[2] = {0, 0};
  image.GetSize(size);
  ImageDesc desc;
  desc.width = size[0];
  desc.height = size[1];
  image.GetPixelFormat(&desc.format);
  std::unique_ptr<ImageBuffer> copy(new (std::nothrow) ImageBuffer(desc));
  // The size test must come before the row buffer, since a negative width cast to size_t would ask
  // for a huge allocation.
  if (!copy || copy->GetStorage() == nullptr || size[0] <= 0 || size[1] <= 0) return nullptr;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(size[0]) * 8);
  for (int y = 0; y < size[1]; ++y) {
    // The pixels are taken from the returned pointer, not from the row buffer, so a null result
    // ends the copy.
    const std::uint8_t* pixels = image.GetRow(row.data(), y, &desc.format);
    if (pixels == nullptr) return nullptr;
    copy->PutRow(y, pixels, &desc.format);
  }
  return copy;
}

class SubtreeTranslation {
 public:
  explicit SubtreeTranslation(int keepRootLinks) : keepRootLinks_(keepRootLinks) {}

  bool Open() { return OpenTranslationTables2(2, 2, &objects_, 4, 2, &links_) == 0; }
  void Close() { CloseTranslationTables(&objects_); }

  void TranslateObject(std::int16_t handle) {
    // Entered before its links are examined, so that links the object already owns are recognised
    // as its own. The root is visited first and thus gets index 0, which IsForeign relies on.
    objects_.Append(&handle);
    const ObjectRecord* object = GetObjectRecord(handle);
    if (ObjectKind(*object) != kKindMesh) return;
    const std::int16_t model = object->dataIndex;
    const ModelRecord* record = GetModelRecord(model);
    if (record == nullptr || record->linkCount <= 0) return;
    const std::int32_t count = record->linkCount;
    const std::int32_t leading = record->leadingLinkCount;
    for (std::int32_t j = 0; j < count; ++j) TranslateEntry(handle, model, j, j < leading);
    // A separate pass, because a mask may refer to a link at a later position, whose translation
    // exists only after the first loop.
    for (std::int32_t j = 0; j < count; ++j) TranslateMaskEntry(handle, model, j);
  }

 private:
  bool IsForeign(std::uint16_t link) {
    const LinkRecord* record = GetLinkRecord(link);
    if (record == nullptr) return false;
    std::int16_t owner = static_cast<std::int16_t>(record->values816to819[0]);
    int index = 0;
    // Find answers 0 for an owner not visited so far. If objects 5 (root) and 7 are entered, a
    // link owned by 9 is foreign, one owned by 7 is not, and one owned by 5 is foreign only when
    // keepRootLinks is 0.
    if (objects_.Find(&owner, &index) == 0) return true;
    return index == 0 && keepRootLinks_ == 0;
  }

  void TranslateEntry(std::int16_t handle, std::int16_t model, std::int32_t j, bool leading) {
    std::uint16_t link = 0;
    if (GetModelLinkIndex(model, j, &link) != 0 || !IsForeign(link)) return;
    int index = 0;
    // Another entry already had this link replaced: the replacement is reused with one use more,
    // so links shared within the subtree remain shared there.
    if (links_.Find(&link, &index) != 0) {
      LinkTranslation done{};
      links_.Get(index, &done);
      ReleaseLinkUse(link, -1);
      ReleaseLinkUse(done.to, 1);
      SetModelLinkIndex(model, j, &done.to);
      return;
    }
    LinkRecord copy;
    // The copy is taken before the use is given up, as the release may free the record.
    if (GetLinkRecordCopy(&copy, link) != 0) return;
    ReleaseLinkUse(link, -1);
    copy.flags &= ~(kLinkFlag15 | kLinkSharedFlag);
    // Set from the entry's position in this model, whatever the source record said: with 2 leading
    // links, entries 0 and 1 get the flag and entry 2 loses it.
    copy.flags = leading ? copy.flags | kLinkLeading : copy.flags & ~kLinkLeading;
    copy.useCount = 1;
    copy.values816to819[0] = static_cast<std::uint16_t>(handle);
    if (PictureMode(copy) == 2 || PictureMode(copy) == 3) {
      DuplicateLinkPicture(&copy);
    } else {
      SharePicture(&copy);
    }
    std::int32_t number = -1;
    if (AllocLinkRecord(&copy, &number) != 0) return;
    const LinkTranslation translation{link, static_cast<std::uint16_t>(number)};
    links_.Append(&translation);
    SetModelLinkIndex(model, j, &translation.to);
  }

  void TranslateMaskEntry(std::int16_t handle, std::int16_t model, std::int32_t j) {
    std::uint16_t link = 0;
    if (GetModelLinkIndex(model, j, &link) != 0) return;
    LinkRecord* record = GetLinkRecord(link);
    if (record == nullptr) return;
    const std::uint16_t mask = record->value812;
    if (mask == kNoMaskMap || !IsForeign(mask)) return;
    int index = 0;
    if (links_.Find(&mask, &index) != 0) {
      LinkTranslation done{};
      links_.Get(index, &done);
      record->value812 = done.to;
    } else {
      std::printf("Mask map entry %hu not translated in link %hu\n", mask, static_cast<std::uint16_t>(handle));
    }
  }

  int keepRootLinks_;
  TranslationTable objects_;
  TranslationTable links_;
};

void Walk(std::int16_t handle, const std::function<void(std::int16_t)>& visit) {
  // Siblings are handled by the loop and children by recursion, so stack depth follows the depth
  // of the tree. The visitor must leave the object valid, since its links are read afterwards.
  for (; handle != -1; handle = GetObjectRecord(handle)->nextSibling) {
    visit(handle);
    Walk(GetObjectRecord(handle)->firstChild, visit);
  }
}

}  // namespace

int WalkObjectTree(std::int16_t root, const std::function<void(std::int16_t)>& visit) {
  if (root == -1) return 1;
  visit(root);
  // Starts at the first child, which keeps the root's own siblings out of the walk.
  Walk(GetObjectRecord(root)->firstChild, visit);
  return 1;
}

int TranslateMaskMaps(std::int16_t root, int keepRootLinks) {
  SubtreeTranslation translation(keepRootLinks);
  if (!translation.Open()) return 0;
  WalkObjectTree(root, [&](std::int16_t handle) { translation.TranslateObject(handle); });
  translation.Close();
  return 1;
}

int ReleaseLinkUse(std::int32_t link, int change) {
  LinkRecord* record = GetLinkRecord(link);
  if (record == nullptr) return -1;
  if (change == 1) {
    ++record->useCount;
    return link;
  }
  if (record->useCount > 0) --record->useCount;
  // Only counting down touches this flag; the branch that adds a use leaves it as it was.
  if (record->useCount == 1) record->flags &= ~kLinkSharedFlag;
  if (record->useCount == 0) {
    record->flags &= ~kLinkInUse;
    return ReleaseLinkPicture(record->picture);
  }
  return record->useCount;
}

int DuplicateLinkPicture(LinkRecord* record) {
  ImageSource* image = ImageHandle(record->picture).GetImage();
  std::unique_ptr<ImageBuffer> copy;
  // Without a scene context there is no registry to take the copy, so none is made.
  if (image != nullptr && g_sceneContext != nullptr) copy = CopyPicture(*image);
  if (!copy) {
    SharePicture(record);
    return 1;
  }
  // The flag and counts are set while the pointer is still held here; release() below hands the
  // buffer over.
  copy->mapFlags.SetBit4(1);
  record->value826 = copy->mapFlags.GetUseCount();
  copy->mapFlags.SetUseCount(static_cast<std::uint16_t>(record->value826 + 1));
  ImageHandle handle;
  g_sceneContext->Registry().FindOrAdd(copy.release(), &handle);
  record->picture = handle.GetEntry();
  return 1;
}

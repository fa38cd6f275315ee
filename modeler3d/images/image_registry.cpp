/*
 * Keeps pictures in a list of entries and finds them by pointer or by file name. Removing a
 * picture frees the image but leaves its entry in the list marked invalid, so searches and
 * iteration step over invalid entries through NextValid. A purge runs in two steps: one scan
 * raises a pending flag, and the second deletes only if that flag is set. One cursor serves both
 * iteration and searches, so a search in the middle of a GetFirst/GetNext loop moves the loop's
 * position.
 */
#include "images/image_registry.h"

#include "images/simple_string.h"

// Starts empty, and an empty handle matches no entry, because InUse compares it with the address
// of a real one.
ImageHandle BackgroundPictureHandle;

// Usage bit 6 keeps a picture through a purge made with flag 0.

int ImageHandle::IsInUse(int flag) const {
  const ImageSource* image = GetImage();
  if (!image) return 0;
  if (image->mapFlags.GetUseCount() != 0 || *this == BackgroundPictureHandle) return 1;
  return flag == 0 && image->mapFlags.GetBit6() ? 1 : 0;
}

ImageRegistry::~ImageRegistry() { DeleteAll(); }

// Unlike ImageHandle::IsInUse this leaves out usage bit 6, so the purge has to test that bit
// itself.
bool ImageRegistry::InUse(const ImageHandle::Entry& entry) {
  if (entry.image && entry.image->mapFlags.GetUseCount() != 0) return true;
  return BackgroundPictureHandle.GetEntry() == &entry;
}

ImageRegistry::Entries::iterator ImageRegistry::NextValid(Entries::iterator from) {
  while (from != entries_.end() && !from->valid) ++from;
  return from;
}

// Steps the cursor past the entry before answering, so the cursor names the next entry to deliver.
// At the end, out is left untouched.
ImageSource* ImageRegistry::Take(Entries::iterator at, ImageHandle* out) {
  if (at == entries_.end()) {
    cursor_ = entries_.end();
    return nullptr;
  }
  if (out) *out = ImageHandle(&*at);
  cursor_ = NextValid(std::next(at));
  return at->image.get();
}

// Compares pointers, not contents: two images read from the same file get two entries.
int ImageRegistry::FindOrAdd(ImageSource* image, ImageHandle* out) {
  for (cursor_ = NextValid(entries_.begin()); cursor_ != entries_.end(); cursor_ = NextValid(std::next(cursor_)))
    if (cursor_->image.get() == image) {
      *out = ImageHandle(&*cursor_);
      return 0;
    }
  entries_.push_back(ImageHandle::Entry{std::unique_ptr<ImageSource>(image), true});
  *out = ImageHandle(&entries_.back());
  return 0;
}

// A hit leaves the cursor on the match, so a following GetNext delivers that same entry; a miss
// leaves it at the end.
ImageRegistry::Entries::iterator ImageRegistry::FindName(const char* fileName) {
  const SimpleString wanted(fileName);
  for (cursor_ = NextValid(entries_.begin()); cursor_ != entries_.end(); cursor_ = NextValid(std::next(cursor_))) {
    const char* name = cursor_->image ? cursor_->image->GetFileName() : nullptr;
    if (name && SimpleString(name) == wanted) return cursor_;
  }
  return entries_.end();
}

int ImageRegistry::FindOrLoad(const char* fileName, ImageHandle* out) {
  if (auto found = FindName(fileName); found != entries_.end()) {
    *out = ImageHandle(&*found);
    return 0;
  }
  auto image = std::make_unique<ImageBuffer>(fileName);
  int width = 0, height = 0;
  double aspect = 1.0;
  PixelFormat format;
  // Any nonzero code returns before the entry is made, and the unique_ptr frees the half-read
  // image.
  if (const int rc = image->ReadHeader(&width, &height, &aspect, &format)) return rc;
  if (const int rc = image->Load(nullptr, 0)) return rc;
  entries_.push_back(ImageHandle::Entry{std::move(image), true});
  *out = ImageHandle(&entries_.back());
  return 0;
}

ImageSource* ImageRegistry::FindByName(const char* fileName) {
  auto found = FindName(fileName);
  return found != entries_.end() ? found->image.get() : nullptr;
}

ImageSource* ImageRegistry::GetFirst(ImageHandle* out) { return Take(NextValid(entries_.begin()), out); }

ImageSource* ImageRegistry::GetNext(ImageHandle* out) {
  if (cursor_ == entries_.end()) return nullptr;
  return Take(cursor_, out);
}

// The entry stays the same, so every handle to it shows the new image; an entry emptied by
// RemoveImage becomes valid again.
void ImageRegistry::ReplaceImage(ImageSource* image, const ImageHandle& handle) {
  ImageHandle::Entry* entry = handle.GetEntry();
  if (!entry) return;
  entry->image.reset(image);
  entry->valid = true;
}

void ImageRegistry::RemoveImage(const ImageHandle& handle) {
  ImageHandle::Entry* entry = handle.GetEntry();
  if (!entry) return;
  entry->image.reset();
  entry->valid = false;
}

// Marks each entry invalid before freeing its image, so handles already answer null while the
// image is destroyed. The removed hook is not called here.
void ImageRegistry::DeleteAll() {
  for (auto it = NextValid(entries_.begin()); it != entries_.end(); it = NextValid(entries_.begin())) {
    it->valid = false;
    it->image.reset();
  }
  cursor_ = entries_.end();
  purgePending_ = 0;
}

int ImageRegistry::Purge() {
  FindUnusedImages();
  PurgeUnusedImages(0);
  return 0;
}

// Stops at the first unused entry. Bit 6 is not looked at, so the flag may be raised although a
// purge with flag 0 then deletes nothing.
void ImageRegistry::FindUnusedImages() {
  if (purgePending_ == 1) return;
  for (auto it = NextValid(entries_.begin()); it != entries_.end() && purgePending_ == 0;
       it = NextValid(std::next(it)))
    if (!InUse(*it)) purgePending_ = 1;
}

// Take three entries, none the background picture: one with use count 2, one with count 0 and bit
// 6 set, one with count 0 and bit 6 clear. Flag 0 deletes only the third; flag 1 deletes the
// second and third.
void ImageRegistry::PurgeUnusedImages(int flag) {
  if (purgePending_ != 1) return;
  auto it = NextValid(entries_.begin());
  while (it != entries_.end()) {
    const bool keep = InUse(*it) || (flag == 0 && it->image && it->image->mapFlags.GetBit6());
    if (keep) {
      it = NextValid(std::next(it));
      continue;
    }
    // The hook runs while the entry is still valid, so it can reach the image through the handle.
    if (removedHook_) removedHook_(ImageHandle(&*it));
    it->image.reset();
    it->valid = false;
    // The scan starts over after each deletion, so entries kept earlier are judged again by their
    // current use counts.
    it = NextValid(entries_.begin());
  }
  cursor_ = entries_.end();
  purgePending_ = 0;
}

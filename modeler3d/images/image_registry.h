// The pictures the scene uses, loaded once and shared: the registry owns
// every registered image, and everyone else holds an ImageHandle, which
// names a registry entry. Entries are never unlinked while the registry
// lives, so a handle never dangles; removing an image only marks its entry
// invalid.
#pragma once

#include <functional>
#include <list>
#include <memory>

#include "images/image_buffer.h"

class ImageRegistry;

class ImageHandle {
 public:
  struct Entry {
    std::unique_ptr<ImageSource> image;
    bool valid = false;
  };

  ImageHandle() = default;
  explicit ImageHandle(Entry* entry) : entry_(entry) {}
  virtual ~ImageHandle() = default;
  ImageHandle(const ImageHandle&) = default;
  ImageHandle& operator=(const ImageHandle&) = default;

  // NULL when the handle is empty or its entry invalid.
  ImageSource* GetImage() const { return entry_ && entry_->valid ? entry_->image.get() : nullptr; }
  // 1 when the image is used (a use count, or it is the background
  // picture), or, with flag 0, when its usage bit 6 keeps it.
  int IsInUse(int flag) const;

  Entry* GetEntry() const { return entry_; }
  bool operator==(const ImageHandle& other) const { return entry_ == other.entry_; }

 private:
  Entry* entry_ = nullptr;
};

// The scene's background-picture handle; its entry is always in use.
extern ImageHandle BackgroundPictureHandle;

class ImageRegistry {
 public:
  // Told about each picture that a purge deletes, before it goes (the
  // rotoscoping source list drops the source that shows it).
  using RemovedHook = std::function<void(const ImageHandle&)>;

  ImageRegistry() = default;
  ImageRegistry(const ImageRegistry&) = delete;
  ImageRegistry& operator=(const ImageRegistry&) = delete;
  virtual ~ImageRegistry();

  // The handle of the entry holding this very image; an image not yet
  // registered gets a new entry, and the registry owns it from then on.
  int FindOrAdd(ImageSource* image, ImageHandle* out);
  // The first valid entry whose image has this file name (letter case
  // aside); otherwise the picture is read (header, then pixels) and
  // registered. On a read error nothing is registered, the handle is left
  // alone and the error is answered.
  int FindOrLoad(const char* fileName, ImageHandle* out);
  ImageSource* FindByName(const char* fileName);
  ImageSource* GetAt(const ImageHandle& handle) const { return handle.GetImage(); }

  // Iteration over the valid entries; searches share the cursor.
  ImageSource* GetFirst(ImageHandle* out);
  ImageSource* GetNext(ImageHandle* out);

  // Deletes the entry's image and keeps the new one in it, valid.
  void ReplaceImage(ImageSource* image, const ImageHandle& handle);
  // Deletes the entry's image and marks the entry invalid.
  void RemoveImage(const ImageHandle& handle);
  void DeleteAll();

  // FindUnusedImages, then PurgeUnusedImages(0); answers 0.
  virtual int Purge();
  // Sets the purge-pending flag when some valid entry is not in use.
  void FindUnusedImages();
  // With the flag pending: deletes every image not in use, keeping, when
  // flag is 0, those whose usage bit 6 is set; then clears the flag.
  void PurgeUnusedImages(int flag);

  int IsPurgePending() const { return purgePending_; }
  void SetRemovedHook(RemovedHook hook) { removedHook_ = std::move(hook); }

 private:
  using Entries = std::list<ImageHandle::Entry>;

  // The first valid entry from `from` on; end() when none.
  Entries::iterator NextValid(Entries::iterator from);
  ImageSource* Take(Entries::iterator at, ImageHandle* out);
  // The first valid entry whose image has this file name.
  Entries::iterator FindName(const char* fileName);
  static bool InUse(const ImageHandle::Entry& entry);

  Entries entries_;
  Entries::iterator cursor_ = entries_.end();
  int purgePending_ = 0;
  RemovedHook removedHook_;
};

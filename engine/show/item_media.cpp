// Item preparation at slide start (timeline windows, interactions and
// their targets), the starting and stopping of item media, and the resets
// at the end of a slide and of the show.
#include <platform/core.h>
#include <platform/memory_status.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "model/model.h"
#include "model/page_sound.h"
#include "movies/vid_player.h"
#include "render/item_tree.h"
#include "render/palettes.h"
#include "show/interactions.h"
#include "show/item_media.h"
#include "show/item_transitions.h"
#include "show/show.h"
#include "show/show_services.h"
#include "show/slide_sounds.h"

namespace {

// Sets items up for a slide, runs their media and puts things back afterwards. shwPrepareItem
// records an item's designed windows before changing them, sets the states and windows of its
// interaction's targets, and opens movie players; shwStartMovieItem and shwStopItemMedia work on
// those players. shwResetItem closes them and drops what the show added. The run record holds the
// player and flags, and show->designed holds the original windows, which shwRestoreDesignedWindows
// writes back separately from the item reset.
constexpr DWORD kHighMemoryLoad = 74;
constexpr SIZE_T kMegabyte = 1 << 20;
constexpr WORD kRunPrepared = 8;

BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

// The show-time state of an item: its interaction's, or one the show makes.
qxInteraction* StateOf(qxItem* item) {
  // The made interaction has no triggers, and kStateMadeByShow lets shwResetItem tell it from one
  // the item came with and free it. The result is null if none could be made, so callers have to
  // check.
  if (item->interaction == nullptr) {
    item->interaction = objNewInteraction();
    if (item->interaction != nullptr) {
      item->interaction->one = 0;
      item->interaction->state = kStateMadeByShow;
    }
  }
  return item->interaction;
}

void Never(qxItem* item) { shwSetWindows(item, shwWindows{{kNever, kNever, kNever, kNever}}); }

void PrepareTargets(shwShowRecord* show, qxItem* item, qxInteraction* it) {
  const LONG action = TargetActionOf(it);
  const bool keepHidden = KeepHidden(it);
  LONG counter = 0;
  for (qxItem* target = objIterateItems(item->page, it, &counter); target != nullptr;
       target = objIterateItems(item->page, it, &counter)) {
    // Read before the target's windows are changed, since the first call for an item is the one
    // that records its design.
    const shwWindows designed = shwDesignedWindows(show, target);
    qxInteraction* state = StateOf(target);
    if (state == nullptr) continue;
    // With any action but a start, targets begin at their designed times and marked as shown by
    // design, the bit ApplyPass tests before it stops or exits them. A start, or a toggle with
    // hidden targets, takes the path below.
    if (action != 0 && !(action == 0x200 && keepHidden)) {
      shwSetWindows(target, designed);
      state->state = static_cast<WORD>((state->state & ~(kStateShown | kStateStopped | kStateFired)) | 0x50);
      continue;
    }
    // Hiding an item that is its own target would leave nothing to click.
    if (keepHidden && target != item) {
      Never(target);
      state->state |= kStateHiddenUntil;
    } else {
      shwSetWindows(target, shwWindows{{0, 0, kEndOfSlide - 1, kEndOfSlide - 1}});
    }
    state->state = static_cast<WORD>((state->state & ~(kStateShown | kStateStopped | kStateFired | kStateShownByDesign)) |
                                     kStatePrepared);
  }
}

void ClosePlayer(shwShowRecord* show, qxItem* item) {
  shwItemRun& run = shwRunOf(show, item);
  auto* player = static_cast<vidPlayer*>(run.player);
  if (player == nullptr) return;
  // The show must not keep using the palette of a player about to be closed.
  if (show->moviePalette == player->palette) show->moviePalette = 0;
  engine::showServices().vidDispatch(kVidClose, player);
  delete player;
  run.player = nullptr;
}

// A player for this slide from the movie's stored settings, opened and rewound.
void OpenMovie(shwShowRecord* show, qxItem* item) {
  auto* movie = reinterpret_cast<qxMovie*>(item->movie);
  if (movie == nullptr || !shwMemoryCheck()) return;
  // Held by the unique pointer until the last line, so a failed open frees it.
  auto player = std::make_unique<vidPlayer>();
  // The template the movie's load probed knows its device and kind.
  const auto* loaded = movie->player != nullptr ? static_cast<const vidPlayer*>(movie->player->instance) : nullptr;
  if (loaded != nullptr)
    std::memcpy(player.get(), loaded, sizeof(vidPlayer));
  else
    std::memset(player.get(), 0, sizeof(vidPlayer));
  if (movie->player != nullptr && movie->player->device[0] != 0)
    std::memcpy(player->deviceName, movie->player->device, sizeof player->deviceName);
  player->deviceName[sizeof player->deviceName - 1] = 0;
  std::memcpy(player->file, movie->path, strnlen(movie->path, sizeof player->file - 1));
  player->loop = (item->playOption & 1) != 0 ? 1 : 0;
  player->volume = kInitialVolume;
  player->parent = show->window;
  // Means that no length is known yet; shwStartMovieItem takes over a positive length only.
  player->length = -1;
  engine::ShowServices& services = engine::showServices();
  if (services.vidDispatch(kVidOpen, player.get()) == 0) return;
  services.vidDispatch(kVidRewind, player.get());
  // Palette movies bring their palette; the slide's first one is the show's.
  const LONG kind = player->deviceKind;
  if (kind == 2 || kind == 6 || kind == 8) {
    services.vidDispatch(kVidGetPoster, player.get());
    if (show->moviePalette == 0 && kind != 6) show->moviePalette = player->palette;
  }
  // The run record owns the player from now on, and ClosePlayer deletes it.
  shwRunOf(show, item).player = player.release();
}

}  // namespace

void* shwItemPlayer(shwShowRecord* show, const qxItem* item) {
  // Looks up with find, so that asking about an item does not add a run record for it.
  auto found = show->items.find(item);
  return found != show->items.end() ? found->second.player : nullptr;
}

shwWindows shwCurrentWindows(const qxItem* item) {
  return shwWindows{{static_cast<SHORT>(item->entry.start), static_cast<SHORT>(item->entry.end),
                     static_cast<SHORT>(item->exit.start), static_cast<SHORT>(item->exit.end)}};
}

// Values pass through 16 unsigned bits and shwCurrentWindows casts them back, so a -1 written here
// reads as -1 again.
void shwSetWindows(qxItem* item, const shwWindows& w) {
  item->entry.start = static_cast<WORD>(w.values[0]);
  item->entry.end = static_cast<WORD>(w.values[1]);
  item->exit.start = static_cast<WORD>(w.values[2]);
  item->exit.end = static_cast<WORD>(w.values[3]);
}

shwWindows shwDesignedWindows(shwShowRecord* show, const qxItem* item) {
  // Only the first call copies the item's windows; later calls return that copy even after the
  // item was moved. A first call made after the windows have changed would record the wrong
  // design.
  auto [at, added] = show->designed.try_emplace(item);
  if (added) {
    const shwWindows now = shwCurrentWindows(item);
    std::copy(std::begin(now.values), std::end(now.values), at->second.begin());
  }
  shwWindows w{};
  std::copy(at->second.begin(), at->second.end(), w.values);
  return w;
}

// Clamping happens in LONG before the narrowing, so 70000 becomes kEndOfSlide and not a wrapped
// value, and -50 becomes 0.
SHORT shwClampPosition(LONG position) { return static_cast<SHORT>(std::clamp<LONG>(position, 0, kEndOfSlide)); }

void shwRestoreDesignedWindows(shwShowRecord* show) {
  for (auto& [item, values] : show->designed) {
    shwWindows w{};
    std::copy(values.begin(), values.end(), w.values);
    shwSetWindows(const_cast<qxItem*>(item), w);
  }
  // Emptied so that the next request records the windows afresh.
  show->designed.clear();
}

void shwPrepareItem(shwShowRecord* show, qxItem* item) {
  const bool hidden = item->style != nullptr && (item->style->flags & kStyleHidden) != 0;
  if (hidden && item->interaction == nullptr) return;
  shwItemRun& run = shwRunOf(show, item);
  const shwWindows designed = shwDesignedWindows(show, item);
  run.runFlags = kRunPrepared;
  if (KindOf(item) == item_kind::kSound && item->style != nullptr && item->style->flags == 0) Never(item);
  qxInteraction* it = item->interaction;
  // Taken now because the code below changes the state. It is true if an earlier item prepared
  // this one as a target, whose windows then must not be overwritten.
  const bool target = it != nullptr && (it->state & (kStatePrepared | kStateMadeByShow)) != 0;
  if (it != nullptr && (it->state & kStateMadeByShow) == 0) {
    if ((it->one & kTriggerHand) != 0) show->hotSpotCursor = TRUE;
    // A target prepared by an item before it keeps the state that gave it.
    WORD cleared = kStateFired | kStateStopped;
    if ((it->state & kStatePrepared) == 0) cleared |= kStateShownByDesign | kStateShown;
    it->state = static_cast<WORD>((it->state | kStatePreparedForSlide) & ~cleared);
    // The interaction's sound stays off the timeline until ApplyPass gives it windows.
    if (qxItem* sound = it->soundItem; sound != nullptr) {
      Never(sound);
      if (qxInteraction* state = StateOf(sound); state != nullptr) state->state = kStateMadeByShow | kStatePrepared | kStateHiddenUntil;
    }
    PrepareTargets(show, item, it);
  }
  // The state is read again because PrepareTargets may have just prepared this item as its own
  // target.
  if (!target && !(it != nullptr && (it->state & kStatePrepared) != 0)) {
    shwWindows w = designed;
    if (it != nullptr && it->pauseByte == 4 && designed.values[0] < 2) {
      // Raises each value to at least 2, so 0, 0, 500, 500 becomes 2, 2, 500, 500.
      for (SHORT& v : w.values) v = std::max<SHORT>(v, 2);
    }
    // Sounds with a style but no style flags keep the kNever windows given above.
    if (KindOf(item) != item_kind::kSound || item->style == nullptr || item->style->flags != 0) shwSetWindows(item, w);
  }
  engine::ShowServices& services = engine::showServices();
  if (KindOf(item) == item_kind::kChart) services.shwEffectCommand(&item, show, 0, 64);
  if (KindOf(item) == item_kind::kText && !(show->ordinarySlides && item->placeholderKind != 0 && item->page != nullptr &&
                                           item->page == show->currentSlide->master)) {
    services.gfxPrepareTextItem(item);
  }
  if (KindOf(item) == item_kind::kMovie && show->param(show_param::kPlayMovies) != 0) {
    OpenMovie(show, item);
  }
}

BOOL shwMemoryCheck() {
  MEMORYSTATUS status{};
  status.dwLength = sizeof status;
  GlobalMemoryStatus(&status);
  // Above 74 percent load a trial allocation decides. A quarter of the available page file is
  // tried, but at least 1 MB, and 4 MB once the quarter exceeds 12 MB: 20 MB available tries 5 MB,
  // 100 MB available tries 4 MB.
  if (status.dwMemoryLoad <= kHighMemoryLoad) return TRUE;
  const SIZE_T quarter = status.dwAvailPageFile / 4;
  const SIZE_T size = quarter < kMegabyte ? kMegabyte : quarter > 12 * kMegabyte ? 4 * kMegabyte : quarter;
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, size);
  if (block == 0) return FALSE;
  GlobalFree(block);
  return TRUE;
}

void shwStartMovieItem(qxItem* item, shwShowRecord* show, BOOL restart) {
  shwItemRun& run = shwRunOf(show, item);
  auto* player = static_cast<vidPlayer*>(run.player);
  if (player == nullptr) return;
  engine::ShowServices& services = engine::showServices();
  // The first call places the movie. Later calls without restart act as a poll: they return while
  // the player is not stopped, stop the item's media if the movie does not loop, and fall through
  // to rewind and play if it does.
  if ((run.runFlags & kRunMovieStarted) == 0) {
    run.runFlags |= kRunMovieStarted;
    player->parent = show->window;
    player->frame = item->frame.unscaled;
    player->display = item->frame.unscaled;
    objClippedFrame(item, &player->display);
    player->displayFlag = EqualRect(&player->frame, &player->display) ? 0 : 1;
    services.vidDispatch(kVidPlace, player);
  } else if (!restart) {
    // The movie learns the length and size its player found.
    if (auto* movie = reinterpret_cast<qxMovie*>(item->movie); movie != nullptr) {
      if (movie->duration <= 0 && player->length > 0) movie->duration = player->length;
      if (movie->width == 0 && movie->height == 0) {
        movie->width = player->naturalWidth;
        movie->height = player->naturalHeight;
      }
    }
    if (services.vidDispatch(kVidMode, player) != kVidModeStopped) return;
    if (player->loop == 0) {
      shwStopItemMedia(show, item, 0);
      return;
    }
  }
  shwHold(show, hold::kMovieStart | hold::kSet);
  run.runFlags &= ~kRunMovieStopped;
  // A restart plays on from where the player stands.
  if (!restart) services.vidDispatch(kVidRewind, player);
  const bool mute = show->narration != 0 || show->param(show_param::kNoSound) != 0 || show->muted ||
                    (!show->active && show->param(show_param::kMuteWhenInactive) != 0) ||
                    objItemVolume(item) == 0;
  player->args[0] = mute ? 1 : 0;
  player->args[1] = 0;
  player->args[2] = player->loop;
  services.vidDispatch(kVidPlay, player);
  shwApplyPalette(0, show);
  shwHold(show, hold::kMovieStart | hold::kRelease);
}

// Scripts and sounds return 0 early and skip the stopped state at the end; a result of 1 lets
// shwResetItem close the player.
LONG shwStopItemMedia(shwShowRecord* show, qxItem* item, LONG mode) {
  shwItemRun& run = shwRunOf(show, item);
  switch (KindOf(item)) {
    case item_kind::kMCI: shwRunMciScript(show, item, TRUE); return 0;
    case item_kind::kSound:
      if ((mode & kStopKeepSounds) == 0) shwStopSoundItem(show, item);
      return 0;
    case item_kind::kMovie:
      // A movie marked kRunMovieStopped is left alone until shwStartMovieItem clears the mark.
      if (auto* player = static_cast<vidPlayer*>(run.player); player != nullptr && (run.runFlags & kRunMovieStopped) == 0) {
        engine::ShowServices& services = engine::showServices();
        run.runFlags |= 0x480;
        services.vidDispatch(kVidStop, player);
        if ((mode & (kStopFinal | kStopKeepSounds)) != 0) {
          player->parent = 0;
          services.vidDispatch(kVidPlace, player);
        } else {
          player->args[0] = 3;
          player->args[1] = 0x2003;
          services.vidDispatch(kVidControl, player);
        }
        if ((mode & kStopRewind) != 0) services.vidDispatch(kVidRewind, player);
      }
      break;
    default:
      if (shwIsScrollingText(item)) shwScrollBar(show, item, 2, nullptr);
      break;
  }
  if (qxInteraction* it = item->interaction; it != nullptr && (it->state & (kStateShown | kStateShownByDesign)) != 0) {
    it->state |= kStateStopped;
    run.runFlags |= kRunPrepared;
  }
  return 1;
}

void shwResetItem(qxItem* item, shwShowRecord* show) {
  // The show record must not point at an item whose state is being dropped.
  if (show->hotSpotItem == item) show->hotSpotItem = nullptr;
  if (show->previousHotSpot == item) show->previousHotSpot = nullptr;
  if (show->activatedItem == item) show->activatedItem = nullptr;
  if (qxInteraction* it = item->interaction; it != nullptr) {
    if ((it->state & kStateMadeByShow) != 0) {
      objFreeInteraction(it);
      // Nulled before shwStopItemMedia runs below, because that reads the item's interaction.
      item->interaction = nullptr;
    } else {
      it->state &= ~kStatePrepared;
    }
  }
  auto found = show->items.find(item);
  if (found == show->items.end()) return;
  shwItemRun& run = found->second;
  run.numerator = 0;
  run.denominator = 1;
  if (shwStopItemMedia(show, item, kStopFinal) != 0) ClosePlayer(show, item);
  shwEndItemTransitions(show, item, FALSE);
  shwFreeMotionCaches(&run.entry);
  shwFreeMotionCaches(&run.exit);
  // Comes last because stopping the media sets flags again.
  run.runFlags = 0;
}

void shwResetSlideItems(qxPage* slide, shwShowRecord* show) {
  if (slide == nullptr) return;
  // The master's items are reset first; the test against the slide itself keeps a slide that is
  // its own master from recursing without end.
  if (slide->master != nullptr && slide->master != slide) shwResetSlideItems(slide->master, show);
  engine::ShowServices& services = engine::showServices();
  for (qxItem* item = slide->firstItem; item != nullptr; item = objNextItemInTree(item)) {
    shwResetItem(item, show);
    services.shwEffectCommand(&item, show, 0, 2);
    if (KindOf(item) == item_kind::kText) services.gfxReleaseTextItem(item);
  }
}

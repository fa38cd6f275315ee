// Readers of the resource and media records ("QH" movies, "AH" actors, "SS"
// sounds, "PH" pictures, "MC" MCI scripts, "GH"/"GI" fill data, the chart
// engine's "GM" and "DTSS" blocks) and of the text records of earlier
// versions ("WSRL", "LHTF"). Each is called after its tag was read and reads
// the record's payload from the current file (spCurrentFile()); it answers 0
// or an engine message identifier, recorded with module 2 (spload).
//
// A resource reader fills the object in *slot, or a new one when the slot is
// empty. On an error inside the record the object is freed, the slot cleared
// and the load error dialog asked (spLoadObjectError): when the user skips
// the object the reader answers 0 with the slot empty and the file after the
// record; otherwise it answers the error.
#pragma once

#include <platform/types.h>

#include "model/records.h"

// Bits of the load flags that the resource readers look at.
namespace sp_load_flag {
constexpr DWORD kDocument = 0x008;     // a presentation record ("DC") was read
constexpr DWORD kMediaReload = 0x080;  // the media loader reads records on demand
}  // namespace sp_load_flag

// What a resource reader needs of the load in progress.
struct spResourceLoad {
  qxPresentation* presentation;  // the target: owner of new resources, searched for equal identity stamps
  DWORD loadFlags;               // sp_load_flag bits
};

extern "C" {

// "QH" ("QHDQ"): a movie; error-object kind 9.
LONG spReadMovie(const spResourceLoad* load, qxMovie** slot);
// "AH" ("AHDA", "AHBL"): an actor; error-object kind 5. An actor whose "TMAC"
// stamp matches an actor of the target without a save id gives that actor
// its save id and is freed: 0 with the slot empty.
LONG spReadActor(const spResourceLoad* load, qxActor** slot);
// "SS" ("SSDS"): a sound with the data it embeds; error-object kind 6. A
// matching "TMSD" stamp merges as for actors.
LONG spReadSound(const spResourceLoad* load, qxSound** slot);
// "PH": a picture through the media loader's header pass; error-object kind 4.
LONG spReadPicture(const spResourceLoad* load, qxPicture** slot);
// "MC" ("MCID"): an MCI script with its four command lists; error-object kind 7.
LONG spReadMCIScript(const spResourceLoad* load, qxMCIScript** slot);
// "GH" and "GI": fill data; error-object kind 3. With `link` null the "GH"
// form reads a data pair only; otherwise the "GI" form also makes the data
// link that holds the pair ("SHGI" its save id). The pair goes to *pair,
// finished with spFinishDataPair; on a skip both stay empty.
LONG spReadFillData(const spResourceLoad* load, qxDataPair** pair, qxDataLink** link);
// "GM" family and "DTSS" at the top level: the chart engine reads its own
// data when the target has a chart set; the file then moves to the end of
// the block, whatever the chart engine consumed.
LONG spReadChartBlock(const spResourceLoad* load, DWORD tag);

// "WSRL": an item's text in the earlier version's layout, into its text instance.
LONG spReadEarlierText(qxObject* instance);
// "LHTF": the formats of the four list levels, into the text instance's styles.
LONG spReadListFormats(qxObject* instance);
// After "LHTF" on an item of a kind other than 16: bullets typed at the
// start of lines become list styles.
LONG spConvertBullets(qxItem* item);

}  // extern "C"

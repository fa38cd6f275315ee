// The engine's seams to what lies outside it: the file system and memory
// around the presentation file, and the host program. Tests stand in for
// them; each default body is the engine's own answer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <platform/gdi/devmode.h>
#include <platform/mm.h>
#include <platform/ole.h>
#include <platform/user.h>

#include <qndul50/filekinds.h>
#include <qndul50/libload.h>

#include "model/records.h"

// The pixel map record of the presentation file, in its fields' order.
struct spPixMapRecord {
  LONG baseAddress;
  WORD rowBytes;  // bit 15 set for a pixel map; the low 13 bits are the row length
  RECT bounds;
  WORD version;
  WORD packType;
  LONG packSize;
  LONG hResolution;
  LONG vResolution;
  WORD pixelType;
  WORD pixelSize;
  WORD componentCount;
  WORD componentSize;
  LONG planeBytes;
  LONG colorTable;
  LONG reserved;
};

namespace engine {

// What lies around the presentation file outside the engine: the file
// system and memory, and the host's OLE sites. Tests read presentations
// from compound files, describe the files the catalogue asks about, run
// the DIB builder out of memory and record what is asked of the sites.
class FilesService {
 public:
  virtual ~FilesService() = default;
  // Describes the media file of the stream into the record (and previews or
  // plays it as the request asks); 1 when described, else 0.
  virtual LONG fileDescribeMedia(LONG stream, bxFileProperties* record);
  // The file a presentation was read from and its storage stream name inside
  // that file (empty for a plain file); FALSE when it has no file.
  virtual BOOL spPresentationSource(qxPresentation* presentation, std::string* file, std::string* stream);
  // A DIB from a bit array (freed in every case) with the header's layout
  // and the palette (may be 0); null on failure.
  virtual void* spBuildDib(HGLOBAL bits, LONG length, const spPixMapRecord* header, HPALETTE palette);
  // The host's OLE site callbacks: a verb on the site (an OLE result), closing
  // and destroying the site.
  virtual LONG hostOleDoVerb(void* site, HWND window, LONG verb, const RECT* rect);
  virtual void hostOleClose(void* site);
  virtual void hostOleDestroy(void* site);
};

// The host program: its document's modified flag and the engine's message
// boxes, which tests record instead of showing.
class HostService {
 public:
  virtual ~HostService() = default;
  virtual void setModifiedFlag(void* document, BOOL modified);
  virtual void engMessageBoxOk(LONG stringId);
  // A message box with the text of the engine's string and the style's
  // buttons and icon; -1 when none is shown.
  virtual LONG engMessageBoxId(LONG stringId, UINT style);
};

HostService& host();
FilesService& files();

// Installs an implementation; null restores the default one.
void InstallHost(HostService* service);
void InstallFiles(FilesService* service);

}  // namespace engine

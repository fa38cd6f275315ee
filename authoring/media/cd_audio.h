// The CD audio object of the Define CD Track dialog: the MCI "cdaudio"
// device opened under an alias in minutes-seconds-frames, the disc's
// identity, tracks and length in seconds, its title, artist and track
// names from the CD player's settings ("cdplayer.ini"), the player's mode
// and position, play from a position, and the drive's door.
#pragma once

#include <platform/afx/string.h>
#include <platform/mm.h>

#include <vector>

#include "media/cd_clip.h"

// Player modes.
enum bxCDMode : int { bxCDUnknown = 0, bxCDStopped = 1, bxCDPaused = 2, bxCDPlaying = 3, bxCDDoorOpen = 4, bxCDNoDisc = 5 };

class bxCCDAudio {
 public:
  bxCCDAudio() = default;
  ~bxCCDAudio();
  bxCCDAudio(const bxCCDAudio&) = delete;
  bxCCDAudio& operator=(const bxCCDAudio&) = delete;

  // Opens the device under the alias (closing an open one) and reads the
  // disc; TRUE when the device opened.
  BOOL Open(LPCSTR alias);
  void Close();
  BOOL IsOpen() const { return !m_strAlias.IsEmpty(); }
  // The disc anew: without a device "No CD drives are available.", with an
  // open door or no disc "CD drive is open.", else its tracks.
  void ReadDisc();
  int GetMode();
  // Seconds from the disc's beginning; the last position when the device fails.
  DWORD GetPosition();
  // Plays from the position to the disc's end, or to `to` (seconds, not
  // included); the device's result.
  MCIERROR PlayFrom(DWORD seconds);
  MCIERROR PlayRange(DWORD from, DWORD to);
  MCIERROR Stop();
  // Opens the door, or closes it when it is open or the drive holds no disc.
  MCIERROR ToggleDoor();

  const bxCDDiscTimes& Disc() const { return m_disc; }
  DWORD GetIdentity() const { return m_dwIdentity; }
  const CString& GetTitle() const { return m_strTitle; }
  const CString& GetArtist() const { return m_strArtist; }
  // The track's name in the list; empty out of range.
  CString GetTrackName(size_t index) const;
  // The system's text of the last failure; empty when the last command succeeded.
  CString GetErrorText() const;

 private:
  MCIERROR Send(const CString& command, CString* reply = nullptr);

  CString m_strAlias;
  DWORD m_dwIdentity = 0;
  bxCDDiscTimes m_disc;
  CString m_strTitle;
  CString m_strArtist;
  std::vector<CString> m_trackNames;
  DWORD m_dwPosition = 0;
  MCIERROR m_nLastError = 0;
};

/*
 * Drives a CD drive with MCI command strings and keeps what the last read of the disc told about
 * it. Each command goes through Send, which overwrites m_nLastError, so the error kept is that of
 * the latest one. Open records the alias on success, and a non-empty alias is what IsOpen and the
 * other methods take as an open device. ReadDisc rebuilds m_disc, the titles and m_trackNames
 * together; the play and name methods then work from that snapshot, so a changed disc needs
 * another ReadDisc first.
 */
#include "media/cd_audio.h"

#include <platform/profile.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr UINT kUnknownCd = 49424;
constexpr UINT kTrackFormat = 49425;
constexpr UINT kNoDrives = 49427;
constexpr UINT kDriveOpen = 49428;
constexpr UINT kUnknownArtist = 49429;
constexpr LPCSTR kPlayerSettings = "cdplayer.ini";

CString CdText(UINT id, LPCSTR fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback;
  return text;
}

CString PlayerSetting(LPCSTR section, LPCSTR key) {
  // Values longer than 255 characters are cut, and a missing key gives an empty string, which
  // ReadDisc takes as no setting.
  char text[256] = {};
  ::GetPrivateProfileStringA(section, key, "", text, sizeof text, kPlayerSettings);
  return CString(text);
}

// The frame part is always 00, as positions are kept in whole seconds: 125 becomes "2:05:00".
CString MsfOf(DWORD seconds) {
  CString text;
  text.Format("%u:%02u:00", static_cast<unsigned>(seconds / 60), static_cast<unsigned>(seconds % 60));
  return text;
}

}  // namespace

bxCCDAudio::~bxCCDAudio() { Close(); }

MCIERROR bxCCDAudio::Send(const CString& command, CString* reply) {
  char text[260] = {};
  m_nLastError = ::mciSendStringA(command, text, sizeof text, 0);
  if (reply != nullptr) *reply = text;
  return m_nLastError;
}

BOOL bxCCDAudio::Open(LPCSTR alias) {
  Close();
  CString command;
  command.Format("open cdaudio alias %s wait", alias);
  const BOOL opened = Send(command) == 0;
  if (opened) {
    m_strAlias = alias;
    // ReadDisc and GetPosition parse replies as minutes, seconds and frames, so the format has to
    // be set before the first query.
    Send("set " + m_strAlias + " time format msf wait");
  }
  // Runs after a failed open too, to mark the disc invalid and set the no-drive title.
  ReadDisc();
  return opened;
}

void bxCCDAudio::Close() {
  if (!IsOpen()) return;
  Send("close " + m_strAlias + " wait");
  m_strAlias.Empty();
}

void bxCCDAudio::ReadDisc() {
  m_disc = {};
  m_disc.valid = TRUE;
  m_strTitle.Empty();
  m_strArtist.Empty();
  m_trackNames.clear();
  if (!IsOpen()) {
    m_disc.valid = FALSE;
    m_strTitle = CdText(kNoDrives, "No CD drives are available.");
    return;
  }
  // The mode picks only the fallback title; whether the disc counts as valid is decided by the
  // length and track queries below.
  const int mode = GetMode();
  if (mode == bxCDDoorOpen || mode == bxCDNoDisc) {
    m_strTitle = CdText(kDriveOpen, "CD drive is open.");
  } else {
    m_strTitle = CdText(kUnknownCd, "Unknown CD");
    m_strArtist = CdText(kUnknownArtist, "Unknown Artist");
  }
  CString reply;
  m_dwIdentity = Send("info " + m_strAlias + " identity wait", &reply) == 0
                     ? static_cast<DWORD>(std::strtoul(reply, nullptr, 10))
                     : 0;
  CString section;
  // The settings file names a disc's section by its identity in upper-case hex without padding:
  // 1048575 becomes "FFFFF".
  section.Format("%X", static_cast<unsigned>(m_dwIdentity));
  if (const CString artist = PlayerSetting(section, "artist"); !artist.IsEmpty()) m_strArtist = artist;
  if (const CString title = PlayerSetting(section, "title"); !title.IsEmpty()) m_strTitle = title;

  CString length, count;
  const bool read = Send("status " + m_strAlias + " length wait", &length) == 0 &&
                    Send("status " + m_strAlias + " number of tracks wait", &count) == 0;
  const auto seconds = read ? SecondsOfMsf(static_cast<LPCSTR>(length)) : std::nullopt;
  const size_t tracks = read ? std::min<size_t>(std::strtoul(count, nullptr, 10), bxCDDiscTimes::kMostTracks) : 0;
  if (!seconds || tracks == 0) {
    m_disc.valid = FALSE;
    return;
  }
  m_disc.length = *seconds;
  const CString trackFormat = CdText(kTrackFormat, "Track %d");
  for (size_t i = 0; i < tracks; ++i) {
    bxCDTrackTime track;
    CString start, span;
    CString command;
    command.Format("status %s position track %u wait", static_cast<LPCSTR>(m_strAlias), static_cast<unsigned>(i + 1));
    const bool gotStart = Send(command, &start) == 0;
    command.Format("status %s length track %u wait", static_cast<LPCSTR>(m_strAlias), static_cast<unsigned>(i + 1));
    const bool gotLength = Send(command, &span) == 0;
    const auto startSeconds = gotStart ? SecondsOfMsf(static_cast<LPCSTR>(start)) : std::nullopt;
    const auto lengthSeconds = gotLength ? SecondsOfMsf(static_cast<LPCSTR>(span)) : std::nullopt;
    // A track that fails either query is still added, marked invalid, so that an index keeps
    // meaning the same track in m_disc.tracks and m_trackNames.
    if (startSeconds && lengthSeconds) track = {TRUE, *startSeconds, *lengthSeconds};
    m_disc.tracks.push_back(track);
    // Settings keys count from 0 while the names shown count from 1: key "0" holds the title of
    // track 1.
    const CString title = PlayerSetting(section, std::to_string(i).c_str());
    m_trackNames.emplace_back(CDTrackName(static_cast<LPCSTR>(title), static_cast<int>(i + 1),
                                          static_cast<LPCSTR>(trackFormat)).c_str());
  }
  // Failed queries for the identity or for single tracks don't count as an error once the disc as
  // a whole was read.
  m_nLastError = 0;
}

int bxCCDAudio::GetMode() {
  if (!IsOpen()) return bxCDUnknown;
  CString mode;
  if (Send("status " + m_strAlias + " mode wait", &mode) != 0) return bxCDUnknown;
  if (mode == "stopped") return bxCDStopped;
  if (mode == "paused") return bxCDPaused;
  if (mode == "playing") return bxCDPlaying;
  if (mode == "open") return bxCDDoorOpen;
  if (mode == "not ready") return bxCDNoDisc;
  return bxCDUnknown;
}

DWORD bxCCDAudio::GetPosition() {
  CString reply;
  if (IsOpen() && Send("status " + m_strAlias + " position wait", &reply) == 0) {
    if (const auto seconds = SecondsOfMsf(static_cast<LPCSTR>(reply))) m_dwPosition = *seconds;
  }
  return m_dwPosition;
}

MCIERROR bxCCDAudio::PlayRange(DWORD from, DWORD to) {
  if (!m_disc.valid || !IsOpen()) return MCIERR_HARDWARE;
  // Sent without "wait", so the call returns while the disc plays and the caller has to poll
  // GetMode or GetPosition.
  return Send("play " + m_strAlias + " from " + MsfOf(from) + " to " + MsfOf(to));
}

MCIERROR bxCCDAudio::PlayFrom(DWORD seconds) {
  const size_t last = m_disc.tracks.empty() ? 0 : m_disc.tracks.size() - 1;
  return PlayRange(seconds, m_disc.TrackStart(last) + m_disc.TrackLength(last));
}

MCIERROR bxCCDAudio::Stop() { return IsOpen() ? Send("stop " + m_strAlias + " wait") : MCIERR_HARDWARE; }

MCIERROR bxCCDAudio::ToggleDoor() {
  if (!IsOpen()) return MCIERR_HARDWARE;
  const int mode = GetMode();
  const bool close = mode == bxCDDoorOpen || mode == bxCDNoDisc;
  return Send("set " + m_strAlias + (close ? " door closed wait" : " door open wait"));
}

CString bxCCDAudio::GetTrackName(size_t index) const {
  return m_disc.valid && index < m_trackNames.size() && m_disc.tracks[index].valid ? m_trackNames[index] : CString();
}

CString bxCCDAudio::GetErrorText() const {
  if (m_nLastError == 0) return CString();
  char text[256] = {};
  ::mciGetErrorStringA(m_nLastError, text, sizeof text);
  return CString(text);
}

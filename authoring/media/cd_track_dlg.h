// The Define CD Track dialog (template 659, "Define CD Track"): names a CD
// clip, plays the disc with a small transport toolbar and marks the clip's
// start and end as a range or as one whole track, over the CD audio object.
#pragma once

#include <platform/afx/string.h>
#include <platform/afx/toolbar_ctrl.h>
#include <qnden50/objects.h>
#include <qndul50/uidialog.h>

#include "media/cd_audio.h"

class bxCFormattedEdit;

constexpr UINT kDefineCDTrackTemplate = 659;
constexpr int kCdClipName = 2030;
constexpr int kCdTitle = 2031;
constexpr int kCdTrackName = 2032;
constexpr int kCdArtist = 2033;
constexpr int kCdSlider = 2034;
constexpr int kCdTrackStrip = 2035;
constexpr int kCdPlay = 2036;
constexpr int kCdModeToggle = 2038;
constexpr int kCdSingleLabel = 2039;
constexpr int kCdTrackList = 2040;
constexpr int kCdRangeFirst = 2041;
constexpr int kCdStartTrack = 2043;
constexpr int kCdStartTime = 2046;
constexpr int kCdSetStart = 2048;
constexpr int kCdEndTrack = 2051;
constexpr int kCdEndTime = 2054;
constexpr int kCdSetEnd = 2056;
constexpr int kCdStop = 2057;
constexpr int kCdEject = 2058;
constexpr int kCdPreviousTrack = 2059;
constexpr int kCdBack = 2060;
constexpr int kCdForward = 2061;
constexpr int kCdNextTrack = 2062;
constexpr int kCdPositionText = 2063;
constexpr UINT kCdTransportBar = 102;
constexpr UINT kCdTransportBitmap = 220;
constexpr UINT kCdModeBitmap = 334;
constexpr UINT_PTR kCdDiscTimer = 100;
constexpr UINT_PTR kCdDeviceTimer = 101;
constexpr UINT_PTR kCdPlayTimer = 102;
constexpr char kCdAlias[] = "bxqnd3cd";

class bxCDefineCDTrackDlg : public bxCDialog {
 public:
  explicit bxCDefineCDTrackDlg(CWnd* parent);
  ~bxCDefineCDTrackDlg() override;

  // Where a new clip goes, and the clip edited (none for a new one); set
  // before DoModal. After IDOK GetClip answers the clip written.
  void SetPresentation(qxObject* presentation) { m_pPresentation = presentation; }
  void SetClip(qxObject* clip) { m_pClip = clip; }
  qxObject* GetClip() const { return m_pClip; }

  BOOL OnInitDialog() override;
  void OnOK() override;

  DWORD GetStart() const { return m_dwStart; }
  DWORD GetEnd() const { return m_dwEnd; }
  DWORD GetPosition() const { return m_dwPosition; }
  // 0 range (start and end fields), 1 single track (the track list).
  int GetSelectionMode() const { return m_nSelectionMode; }
  bxCCDAudio& Audio() { return m_audio; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL CreateTransportBar();
  void SetPlayImage(BOOL playing);
  void FillControls();
  void MovePosition(DWORD seconds, BOOL play);
  void ShowPosition();
  void SetSelectionMode(int mode);
  void SetStart(DWORD seconds);
  void SetEnd(DWORD seconds);
  void ShowStart();
  void ShowEnd();
  void OnFieldDone(int id);
  // FALSE (with the beep and the focus back in the field) for an empty name.
  BOOL TakeName();
  BOOL ReadClip();
  BOOL WriteClip(qxObject* clip);
  void OnTransport(int id);
  void OnTimer(UINT_PTR id);
  void OnDeviceChange();
  void OnSlider(int code);
  void DrawTrackEntry(const DRAWITEMSTRUCT& item);
  void DrawTrackStrip(const DRAWITEMSTRUCT& item);
  BOOL IsPlaying() { return m_audio.GetMode() == bxCDPlaying; }
  bxCFormattedEdit* Edit(int id) const;

  qxObject* m_pPresentation = nullptr;
  qxObject* m_pClip = nullptr;
  DWORD m_dwStart = 0;
  DWORD m_dwEnd = 0;
  CString m_strName;
  bxCCDAudio m_audio;
  CToolBarCtrl m_transport;
  HBITMAP m_hModeBitmap = 0;
  int m_nSelectionMode = 0;
  DWORD m_dwPosition = 0;
};

// The dialog over the presentation and, to edit, the clip; IDOK with the
// clip written in `result`.
INT_PTR RunDefineCDTrackDialog(qxObject* presentation, qxObject* clip, CWnd* parent, qxObject** result);

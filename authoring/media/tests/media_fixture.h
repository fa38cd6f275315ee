// What the media tests share: the application, engine context and a new
// document on the shell tests' set-up; media files written into the test's
// folder (pictures drawn and saved as PNG, damaged and lying files byte by
// byte); the presentation's resources of a type; message boxes recorded and
// answered; the open dialogs and editors replaced by scripted ones.
#pragma once

#include <platform/user.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "media/media_import.h"
#include "shell/tests/shell_fixture.h"

namespace qndtest_media {

// The open dialog as a script: what it was asked, and what it answers.
class ScriptedOpenDialogs : public bxCMediaOpenDialogs {
 public:
  INT_PTR Run(const bxMediaOpenRequest& request, bxMediaOpenChoice& choice) override {
    asked.push_back(request);
    if (answer == IDOK) choice = chosen;
    return answer;
  }
  std::vector<bxMediaOpenRequest> asked;
  INT_PTR answer = IDCANCEL;
  bxMediaOpenChoice chosen;
};

// The editors, recorded: each call's name; answers as scripted.
class RecordingEditors : public bxCMediaEditors {
 public:
  INT_PTR RunImageProcessing(qxObject*, qxObject** resource) override {
    calls.push_back("ImageProcessing");
    if (answer == IDOK && replacement != nullptr) *resource = replacement;
    return answer;
  }
  INT_PTR RunDefineCDTrack(qxObject*, qxObject* resource, CWnd*, qxObject** result) override {
    calls.push_back(resource != nullptr ? "DefineCDTrack edit" : "DefineCDTrack new");
    if (answer == IDOK) *result = replacement;
    return answer;
  }
  BOOL EditMciScript(qxObject*, qxObject*, CWnd*) override {
    calls.push_back("EditMciScript");
    return answer == IDOK;
  }
  std::vector<std::string> calls;
  INT_PTR answer = IDCANCEL;
  qxObject* replacement = nullptr;
};

class MediaTest : public qndtest_shell::ShellTest<bxCQndApp, bxCQndDoc> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A PNG of `width` by `height` pixels in `color` (a white band across the middle); its path.
  std::string WritePng(const std::string& name, int width, int height, COLORREF color);
  // A file of the given bytes; its path.
  std::string WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes);
  // A valid PCM WAVE of `samples` 8-bit mono samples; `claimedData` overrides the data chunk's size.
  std::string WriteWave(const std::string& name, unsigned samples, unsigned claimedData = 0);
  // The presentation's resources of the type, in walk order.
  std::vector<qxObject*> Resources(DWORD type);
  // A new resource of the type inserted into the presentation, named.
  qxObject* AddResource(DWORD type, const char* name);
  // A sound resource loaded from a new WAVE file, then made of the sound kind
  // (1 wave, 2 MIDI, 3 CD clip, 4 stream).
  qxObject* AddSound(const std::string& name, LONG kind);
  // The texts of the message boxes shown since the last call.
  std::vector<std::string> TakeBoxes();

  ScriptedOpenDialogs* dialogs = nullptr;
  RecordingEditors* editors = nullptr;
  // Answers every message box (its request recorded); IDOK unless set.
  std::function<int(const platform::user::MessageBoxRequest&)> answerBox;
  std::vector<platform::user::MessageBoxRequest> boxes;
};

}  // namespace qndtest_media

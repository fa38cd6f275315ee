/*
 * Sets up a media test's surroundings and supplies its inputs and checks. Set-up opens the shell,
 * then hands scripted dialogs, recording editors and a message-box handler to the media code;
 * tear-down takes them out before the shell closes. In between, tests write pictures and sounds
 * into the test's folder, add resources to the presentation and read back what was inserted or
 * reported.
 */
#include "media_fixture.h"

#include <platform/gdi.h>
#include <platform/gdi/png.h>
#include <qnden50/properties.h>

#include <fstream>
#include <memory>

#include "objects/walk_helpers.h"
#include "controls/preview_ctrl.h"

namespace qndtest_media {

void MediaTest::SetUp() {
  OpenShell("Media", RECT{0, 0, 800, 600}, false);
  RegisterPreviewCtrlClass();
  // The raw pointer is read before the move, which empties the unique_ptr. Tests script answers
  // through it after ownership has passed on, so it must not be used past tear-down.
  auto scripted = std::make_unique<ScriptedOpenDialogs>();
  dialogs = scripted.get();
  SetMediaOpenDialogs(std::move(scripted));
  auto recording = std::make_unique<RecordingEditors>();
  editors = recording.get();
  SetMediaEditors(std::move(recording));
  // The handler captures this fixture, so it has to be removed before the fixture is destroyed.
  platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& request) {
    boxes.push_back(request);
    return answerBox ? answerBox(request) : IDOK;
  });
}

void MediaTest::TearDown() {
  platform::user::SetMessageBoxHandler(nullptr);
  SetMediaOpenDialogs(nullptr);
  SetMediaEditors(nullptr);
  CloseShell();
}

std::string MediaTest::WritePng(const std::string& name, int width, int height, COLORREF color) {
  const HDC screen = GetDC(0);
  const HDC dc = CreateCompatibleDC(screen);
  // Made from the screen DC because a new memory DC holds a monochrome bitmap, and one compatible
  // with that would lose the colour.
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(0, screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  const HBRUSH fill = CreateSolidBrush(color);
  FillRect(dc, &all, fill);
  DeleteObject(fill);
  RECT band{0, height / 3, width, 2 * height / 3};
  FillRect(dc, &band, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The bitmap has to leave the DC first: GDI doesn't delete a bitmap that is still selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  const std::string path = (folder / name).string();
  EXPECT_TRUE(QndSaveBitmapPng(bitmap, path.c_str()));
  DeleteObject(bitmap);
  return path;
}

std::string MediaTest::WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) {
  const std::string path = (folder / name).string();
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string MediaTest::WriteWave(const std::string& name, unsigned samples, unsigned claimedData) {
  std::vector<unsigned char> b;
  auto word = [&](unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
  };
  auto dword = [&](unsigned v) {
    word(v & 0xFFFF);
    word(v >> 16);
  };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  // 36 counts what lies between this field and the samples: 4 for "WAVE", 24 for the format chunk,
  // 8 for the data chunk's header.
  dword(36 + samples);
  tag("WAVE");
  tag("fmt ");
  dword(16);
  word(1);      // PCM
  word(1);      // mono
  dword(8000);  // samples per second
  dword(8000);
  word(1);
  word(8);
  tag("data");
  // The override touches this size alone; the RIFF size above keeps to the real sample count. Zero
  // means no override.
  dword(claimedData != 0 ? claimedData : samples);
  // A square wave around the 8-bit silence level 128: ten samples at 88, ten at 168, which makes
  // 400 Hz.
  for (unsigned i = 0; i < samples; ++i) b.push_back(static_cast<unsigned char>(128 + ((i / 10) % 2 ? 40 : -40)));
  return WriteBytes(name, b);
}

std::vector<qxObject*> MediaTest::Resources(DWORD type) {
  std::vector<qxObject*> found;
  bxCIterator walk;
  qxObject* member = nullptr;
  for (LONG status = FindFirstMode0Object(Presentation(), &walk, &member); status == qxOK && member != nullptr;
       status = qxGetNext(&walk, &member))
    if (TypeCodeOf(member) == type) found.push_back(member);
  return found;
}

qxObject* MediaTest::AddResource(DWORD type, const char* name) {
  qxObject* resource = nullptr;
  EXPECT_EQ(qxCreateObject(type, &resource, nullptr), qxOK);
  EXPECT_EQ(qxInsertObject(Presentation(), resource, nullptr), qxOK);
  qxNameAttrs attrs{};
  attrs.nameState = qxStateValid;
  attrs.name = name;
  qxSetObjectName(resource, &attrs);
  return resource;
}

qxObject* MediaTest::AddSound(const std::string& name, LONG kind) {
  qxObject* sound = nullptr;
  EXPECT_TRUE(LoadMediaFileAsResource(WriteWave(name, 800).c_str(), 0x1000, &sound, Presentation(), nullptr, nullptr));
  // The file is a WAVE whatever the kind, so kinds other than 1 are set on the loaded resource.
  if (sound != nullptr && kind != 1) {
    qxSoundProps props{};
    props.kind = kind;
    EXPECT_EQ(qxSetObjectProperties(sound, &props), qxOK);
  }
  return sound;
}

std::vector<std::string> MediaTest::TakeBoxes() {
  std::vector<std::string> texts;
  for (const auto& box : boxes) texts.push_back(box.text);
  boxes.clear();
  return texts;
}

}  // namespace qndtest_media

// 100 slides (titles, text, eight shapes and a picture each) published as
// HTML to a pyftpdlib server on 127.0.0.1 the way the Distribution Wizard
// does it: the engine's export into a private staging folder with its upload
// list, each listed file once, the FTP library's upload, the staging
// removed. Beside it, in one run, LibreOffice Impress converting a
// comparable 100-slide presentation to HTML (its start-up on a one-slide
// file subtracted) followed by lftp's "mirror -R" of what it wrote to the
// same server. Seconds; target: ahead of the pair.
#include <benchmark/benchmark.h>

#include <platform/modules.h>
#include <platform/user/message_box.h>
#include <qnden50/webexport.h>
#include <qndft50/qndftp.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "ftp_bench_server.h"
#include "impress_peer.h"
#include "internal/host_path.h"
#include "presentation_fixture.h"
#include "spfile/spfile.h"
#include "spfileio/spfileio.h"

namespace {

namespace fs = std::filesystem;
constexpr int kSlides = 100;

struct Setup {
  fs::path folder = fs::path("/tmp") / ("bench_distribution_publish." + std::to_string(getpid()));
  fs::path root = folder / "root";
  presentation_fixture::Fixture fixture{(folder / "talk.qnd").string(), false, kSlides};
  qxPresentation* presentation = nullptr;
  std::unique_ptr<qndbench::FtpBenchServer> server;

  Setup() {
    fs::create_directories(root);
    const LONG stream = bxOpenMemFileEx(fixture.file.data(), BXF_MEMPTR, static_cast<LONG>(fixture.file.size()));
    spLoadPresentationFile(stream, fixture.path.c_str(), "", spTag("DCDC"), &presentation);
    bxClose(stream, nullptr);
    server = std::make_unique<qndbench::FtpBenchServer>(root, folder / "commands.log");
  }
  ~Setup() {
    server.reset();
    if (presentation != nullptr) qxDisposeObject(reinterpret_cast<qxObject*>(presentation));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

// The player files the engine ships beside itself.
std::string PlayerFiles() {
  char engine[MAX_PATH] = {};
  GetModuleFileNameA(platform::ModuleForAddress(reinterpret_cast<const void*>(&qxExportHTML)), engine, MAX_PATH);
  std::string folder(engine);
  return folder.substr(0, folder.find_last_of('\\') + 1) + "player\\";
}

double PublishOurs(const std::string& target) {
  static HMODULE library = LoadLibraryA("QNDFT50.DLL");
  auto upload = platform::ProcAs<int (*)(qndFtpRequest*)>(GetProcAddress(library, "qndPutFilesToFTPDirectory"));
  Setup& setup = TheSetup();
  if (upload == nullptr || setup.presentation == nullptr) return -1;
  const auto start = std::chrono::steady_clock::now();
  std::string staging = (fs::temp_directory_path() / "dirXXXXXX").string();
  if (mkdtemp(staging.data()) == nullptr) return -1;
  const std::string folder = platform::WindowsPath(staging) + "\\";
  const std::string list = folder + "qndhtml.ftp";
  std::ofstream(staging + "/qndhtml.ftp", std::ios::binary | std::ios::trunc).flush();
  auto request = std::make_unique<expExportSettings>();
  request->recordSize = sizeof(expExportSettings);
  request->presentation = reinterpret_cast<qxObject*>(setup.presentation);
  lstrcpynA(request->outputDirectory, folder.c_str(), sizeof request->outputDirectory);
  lstrcpynA(request->fileListName, list.c_str(), sizeof request->fileListName);
  lstrcpynA(request->playerFilesDirectory, PlayerFiles().c_str(), sizeof request->playerFilesDirectory);
  request->writeFileList = 1;
  request->pageColour = 0x00FFFFFF;
  request->jpegQuality = 1;
  request->exportFlags = expStaticPages | expPlayerPages;
  if (qxExportHTML(request.get()) != 0) return -1;
  // Each listed file once, in the order first seen.
  std::ifstream in(staging + "/qndhtml.ftp", std::ios::binary);
  std::string text, line;
  std::set<std::string> seen;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && seen.insert(line).second) text += line + "\r\n";
  }
  in.close();
  std::ofstream(staging + "/qndhtml.ftp", std::ios::binary | std::ios::trunc) << text;
  const std::string server = "127.0.0.1:" + std::to_string(setup.server->port());
  char directory[QND_FTP_DIRECTORY_SIZE] = {};
  std::snprintf(directory, sizeof directory, "%s", target.c_str());
  qndFtpRequest ftp{};
  ftp.version = 1;
  ftp.size = QND_FTP_REQUEST_SIZE;
  ftp.reservedFlag = 1;
  ftp.directory = directory;
  ftp.listFile = list.c_str();
  ftp.server = server.c_str();
  ftp.userName = "good";
  ftp.password = "secret";
  const int result = upload(&ftp);
  std::error_code ignored;
  fs::remove_all(staging, ignored);
  if (result != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PublishHtmlOverFtp(benchmark::State& state) {
  Setup& setup = TheSetup();
  if (setup.server->port() == 0) {
    state.SkipWithError("pyftpdlib did not start");
    return;
  }
  // The upload's closing report is answered at once.
  platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDOK; });
  static impress_peer::Impress impress("bench_distribution_publish", kSlides, "html");
  double ours = 0, pair = 0;
  int run = 0;
  for (auto _ : state) {
    ++run;
    fs::create_directories(setup.root / ("ours" + std::to_string(run)));
    ours = PublishOurs("/ours" + std::to_string(run));
    const double mirror = qndbench::LftpMirror(setup.server->port(), impress.dir + "/out", "/impress" + std::to_string(run));
    if (ours < 0 || mirror < 0 || impress.whole < 0) {
      state.SkipWithError(ours < 0 ? "publishing failed" : "the peer failed");
      return;
    }
    pair = impress.whole - impress.startup + mirror;
    state.SetIterationTime(ours);
  }
  state.counters["ours_s"] = ours;
  state.counters["impress_lftp_s"] = pair;
  state.counters["pair_over_ours"] = pair / ours;
  std::printf("publish: ours %.2f s, Impress + lftp %.2f s, pair/ours %.2f\n", ours, pair, pair / ours);
}
BENCHMARK(BM_PublishHtmlOverFtp)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

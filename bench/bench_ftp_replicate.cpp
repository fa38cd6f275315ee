// Sending a site of 2,000 small files and four of 16 MiB to a pyftpdlib
// server on 127.0.0.1: qndReplicateDirectoryToFTP beside lftp's "mirror -R"
// in active mode, to the same server in one run. Wall-clock seconds.
#include <benchmark/benchmark.h>

#include "ftp_bench_server.h"
#include "internal/host_path.h"

#include <platform/modules.h>
#include <qndft50/qndftp.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Builds a site of random files in a temporary folder, starts a local FTP server beside it, and
// uploads the site alternately through the DLL's replication call and through lftp. Site owns the
// folders and the server; it is made on first use and taken down at exit. Each upload goes to a
// new remote folder, so no run finds files left by an earlier one. The reported time is the DLL's,
// with lftp's in the counters.
constexpr int kSmallFiles = 2000;
constexpr int kLargeFiles = 4;
constexpr size_t kLargeSize = size_t{16} << 20;

// The site, the server's folder and the server, made once and removed at exit.
struct Site {
  // The process id keeps simultaneous runs apart. This member must stay ahead of source and root,
  // whose initialisers use it.
  fs::path folder = fs::path("/tmp") / ("bench_ftp_replicate." + std::to_string(getpid()));
  fs::path source = folder / "site";
  fs::path root = folder / "root";
  std::unique_ptr<qndbench::FtpBenchServer> server;
  int port = 0;

  Site() {
    fs::create_directories(source);
    fs::create_directories(root);
    std::mt19937 random(7);
    std::vector<char> bytes(kLargeSize);
    for (char& b : bytes) b = static_cast<char>(random());
    for (int i = 0; i < kSmallFiles; ++i) {
      // A hundred files share a folder, so file 250 goes to part2 and the 2,000 files fill 20
      // folders.
      fs::path dir = source / ("part" + std::to_string(i / 100));
      fs::create_directories(dir);
      // Sizes run from 1,024 to 65,536 bytes. Each file is a slice of the one random buffer
      // starting at byte i, so neighbours differ without new random data.
      size_t size = 1024 + random() % (63 * 1024 + 1);
      std::ofstream(dir / ("page" + std::to_string(i) + ".htm"), std::ios::binary).write(bytes.data() + i, static_cast<std::streamsize>(size));
    }
    for (int i = 0; i < kLargeFiles; ++i)
      std::ofstream(source / ("movie" + std::to_string(i) + ".avi"), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    server = std::make_unique<qndbench::FtpBenchServer>(root, folder / "commands.log");
    port = server->port();
  }
  ~Site() {
    // The server goes first because its root and log lie in the folder about to be removed. The
    // error code keeps a failed removal from throwing out of the destructor.
    server.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

Site& TheSite() {
  static Site site;
  return site;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double RunLftp(const std::string& target) { return qndbench::LftpMirror(TheSite().port, TheSite().source, target); }

// Returns the seconds taken, or -1 if the export is missing or the call reports failure. The
// library loads once and the request is filled before the clock starts, so only the replication is
// timed.
double RunOurs(const std::string& target) {
  static HMODULE library = LoadLibraryA("QNDFT50.DLL");
  auto replicate = platform::ProcAs<int (*)(qndFtpRequest*)>(GetProcAddress(library, "qndReplicateDirectoryToFTP"));
  if (!replicate) return -1;
  Site& site = TheSite();
  std::string server = "127.0.0.1:" + std::to_string(site.port);
  std::string local = platform::WindowsPath(site.source.string());
  // The request takes this path from a writable buffer, so it is copied and given its terminating
  // zero by hand.
  std::vector<char> directory(target.begin(), target.end());
  directory.push_back('\0');
  qndFtpRequest request{};
  request.version = 1;
  request.size = QND_FTP_REPLICATE_REQUEST_SIZE;
  request.directory = directory.data();
  request.server = server.c_str();
  request.userName = "good";
  request.password = "secret";
  request.localDirectory = local.c_str();
  auto start = std::chrono::steady_clock::now();
  int result = replicate(&request);
  return result == 0 ? Seconds(start) : -1;
}

// Counts across all iterations, so remote folder names never repeat within the process.
int g_run = 0;

void BM_ReplicateDirectoryToFtp(benchmark::State& state) {
  // A port of 0 is the sign that the server didn't start.
  if (TheSite().port == 0) {
    state.SkipWithError("pyftpdlib did not start");
    return;
  }
  double ours = 0, lftp = 0;
  for (auto _ : state) {
    ++g_run;
    ours = RunOurs("/ours" + std::to_string(g_run));
    lftp = RunLftp("/lftp" + std::to_string(g_run));
    if (ours < 0 || lftp < 0) {
      state.SkipWithError(ours < 0 ? "replication failed" : "lftp failed");
      return;
    }
    // Only our time is the benchmark's; lftp's run is left out of it. The counters below hold the
    // last iteration's figures, and 3 s against 2 s gives a ratio of 1.5.
    state.SetIterationTime(ours);
  }
  state.counters["ours_s"] = ours;
  state.counters["lftp_s"] = lftp;
  state.counters["lftp_over_ours"] = lftp / ours;
  std::printf("replicate: ours %.2f s, lftp %.2f s, lftp/ours %.2f\n", ours, lftp, lftp / ours);
}
BENCHMARK(BM_ReplicateDirectoryToFtp)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

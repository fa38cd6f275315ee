// Processes started with posix_spawn: the argument vector goes to the program
// as it is, never through a shell.
#include "internal/host_error.h"
#include "internal/host_path.h"
#include "internal/kernel_handles.h"
#include "internal/text_codec.h"
#include "kernel/waitable.h"

#include <platform/process.h>
#include <platform/sync.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

// Starts host programs and lets them be waited for, queried and ended through handles.
// CreateProcessA and WinExec split a command line into arguments, and both end in Spawn, which
// resolves the program, prepares streams, folder and environment, and wraps the new pid in a
// ProcessObject. The handle table shares that object, and the later calls find it again by handle.
// Its exit state is collected lazily: whoever asks first after the child has ended reaps it, so
// poll, exitCode and terminate must run under the object's lock.
extern char** environ;

namespace platform {
namespace {

class ProcessObject : public Waitable {
 public:
  // Where pidfd_open is not available the descriptor is -1, and block() falls back to short
  // sleeps.
  explicit ProcessObject(pid_t pid) : pid_(pid), pidfd_(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))) {}
  ~ProcessObject() override {
    if (pidfd_ >= 0) close(pidfd_);
    // Nobody will wait for a child still running: reap it when it ends.
    if (!exited_) std::thread([pid = pid_] {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
      }).detach();
  }
  ProcessObject(const ProcessObject&) = delete;
  ProcessObject& operator=(const ProcessObject&) = delete;

  pid_t pid() const { return pid_; }

  void lock() override { mutex_.lock(); }
  void unlock() override { mutex_.unlock(); }
  // Asking may also reap the child and store its exit code, so this is more than a plain read.
  bool ready(const WaitContext&) override { return poll(); }
  // Takes nothing away: an ended process stays signalled, and every later wait on it succeeds.
  DWORD take(const WaitContext&) override { return WAIT_OBJECT_0; }
  // Entered and left with the mutex held. It is released during the wait so that other threads can
  // query or terminate the process meanwhile.
  void block(uint64_t nanoseconds) override {
    // At least 1 ms, as a shorter time would round to 0 and make the wait a busy loop: 300 ns
    // gives 1 ms, 2,500,000 ns gives 2.
    int milliseconds = static_cast<int>(std::max<uint64_t>(1, nanoseconds / 1'000'000));
    mutex_.unlock();
    if (pidfd_ >= 0) {
      // A pidfd becomes readable when its process ends, so the wait can finish early.
      pollfd watch{pidfd_, POLLIN, 0};
      ::poll(&watch, 1, milliseconds);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, 5)));
    }
    mutex_.lock();
  }
  std::pair<int, uint64_t> order() const override { return {2, static_cast<uint64_t>(pid_)}; }

  // Under the lock: reaps the child when it has ended.
  bool poll() {
    // Once reaped, the pid may belong to another process, so waitpid must not be called for it
    // again.
    if (exited_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    exited_ = true;
    // A code given to terminate() replaces the host's status, which would just show SIGKILL.
    // Otherwise exit(3) gives 3, and death by signal 11 gives 128 + 11 = 139.
    if (terminatedWith_)
      exitCode_ = *terminatedWith_;
    else if (WIFEXITED(status))
      exitCode_ = static_cast<DWORD>(WEXITSTATUS(status));
    else
      exitCode_ = 128u + static_cast<DWORD>(WTERMSIG(status));
    return true;
  }

  DWORD exitCode() { return poll() ? exitCode_ : STILL_ACTIVE; }

  bool terminate(DWORD code) {
    // A child that has already ended keeps its own exit code. One still unreaped holds on to its
    // pid, so the signal below cannot reach a stranger that was given the same number.
    if (poll()) return true;
    terminatedWith_ = code;
    return kill(pid_, SIGKILL) == 0;
  }

 private:
  pid_t pid_;
  int pidfd_;
  std::mutex mutex_;
  bool exited_ = false;
  DWORD exitCode_ = 0;
  // Empty until terminate() meets a running child.
  std::optional<DWORD> terminatedWith_;
};

bool IsFile(const std::string& hostPath) {
  struct stat info {};
  return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool EndsWithExe(std::string_view name) {
  if (name.size() < 4) return false;
  std::string_view tail = name.substr(name.size() - 4);
  // Setting bit 0x20 turns an ASCII capital into its small letter, so ".EXE" and ".exe" both
  // match.
  return tail[0] == '.' && (tail[1] | 0x20) == 'e' && (tail[2] | 0x20) == 'x' && (tail[3] | 0x20) == 'e';
}

// The host program for a Windows-form path or a bare name; `search` tells
// whether PATH is to be searched. "" when a path names nothing.
std::string ResolveProgram(const std::string& program, bool& search) {
  // A bare name has no separator or drive colon. "tool.exe" is then searched for as "tool", since
  // host programs usually carry no such ending.
  search = program.find_first_of("\\/:") == std::string::npos;
  if (search) {
    std::string name = HostFileName(program);
    return EndsWithExe(name) ? name.substr(0, name.size() - 4) : name;
  }
  std::string host = HostPath(program);
  if (host.empty()) return host;
  // For a path the exact file comes first; the name without ".exe" is used only when the exact one
  // is missing and the shorter one is a regular file.
  if (!IsFile(host) && EndsWithExe(host) && IsFile(host.substr(0, host.size() - 4))) return host.substr(0, host.size() - 4);
  return host;
}

// posix_spawn's file actions and attributes, released on every path.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  // A copy would destroy the same actions and attributes twice.
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

bool RedirectStream(SpawnSetup& setup, HANDLE file, int target) {
  // No handle means that the child keeps the parent's stream.
  if (!file) return true;
  int fd = FileDescriptor(file);
  if (fd < 0) return false;
  // This merely records the dup2, which runs in the child; the parent's own streams stay as they
  // are.
  posix_spawn_file_actions_adddup2(&setup.actions, fd, target);
  return true;
}

// The program to run and argv[0] are separate, so a child can be shown another name than the file
// it came from. A null result means that no child was started.
std::shared_ptr<ProcessObject> Spawn(const std::string& program, const std::vector<std::string>& argv,
                                     const ProcessStart& start) {
  if (argv.empty() || program.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool search = false;
  std::string host = ResolveProgram(program, search);
  if (host.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }

  SpawnSetup setup;
  // The child starts with the default signal handling and mask.
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&setup.attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&setup.attributes, &signals);
  // Without these flags posix_spawn would ignore the mask and the signal set stored above.
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  if (!RedirectStream(setup, start.standardInput, 0) || !RedirectStream(setup, start.standardOutput, 1) ||
      !RedirectStream(setup, start.standardError, 2)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!start.currentDirectory.empty()) {
    std::string folder = HostPath(start.currentDirectory);
    struct stat info {};
    // Checked here so that a bad folder is reported as ERROR_DIRECTORY, apart from the errors of
    // the program itself.
    if (folder.empty() || stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      SetLastError(ERROR_DIRECTORY);
      return nullptr;
    }
    posix_spawn_file_actions_addchdir_np(&setup.actions, folder.c_str());
  }

  // Arguments are mostly file names: a name the page cannot spell reaches the
  // child with the host's own bytes.
  std::vector<std::string> arguments;
  for (const std::string& argument : argv) arguments.push_back(HostFileName(argument));
  // Pointers are taken in a second pass, once the vector is complete: a push_back that reallocates
  // would move short strings and leave earlier pointers dangling. The variables below follow the
  // same order.
  std::vector<char*> argumentPointers;
  for (std::string& argument : arguments) argumentPointers.push_back(argument.data());
  argumentPointers.push_back(nullptr);

  std::vector<std::string> variables;
  for (const std::string& variable : start.environment) variables.push_back(AnsiToUtf8(variable));
  std::vector<char*> variablePointers;
  for (std::string& variable : variables) variablePointers.push_back(variable.data());
  variablePointers.push_back(nullptr);
  // An empty list passes on the parent's environment; any entry at all replaces it entirely, with
  // nothing merged.
  char** environment = start.environment.empty() ? environ : variablePointers.data();

  pid_t pid = 0;
  // Both calls return the error number instead of setting errno. Only posix_spawnp looks through
  // PATH.
  int error = search ? posix_spawnp(&pid, host.c_str(), &setup.actions, &setup.attributes, argumentPointers.data(), environment)
                     : posix_spawn(&pid, host.c_str(), &setup.actions, &setup.attributes, argumentPointers.data(), environment);
  if (error != 0) {
    FailFromErrno(error, search ? std::string() : host);
    return nullptr;
  }
  return std::make_shared<ProcessObject>(pid);
}

std::shared_ptr<ProcessObject> FindProcess(HANDLE handle) {
  auto process = FindWaitableAs<ProcessObject>(handle);
  if (!process) SetLastError(ERROR_INVALID_HANDLE);
  return process;
}

}  // namespace

HANDLE StartProcess(const std::vector<std::string>& argv, const ProcessStart& start) {
  // argv[0] is both program and first argument; an empty argv yields an empty name, which Spawn
  // refuses.
  std::shared_ptr<ProcessObject> process = Spawn(argv.empty() ? std::string() : argv[0], argv, start);
  return process ? AddWaitable(HandleKind::Process, std::move(process)) : 0;
}

std::string Opener() {
  const char* configured = std::getenv("QND_OPENER");
  // An empty variable counts as unset.
  return configured && *configured ? configured : "xdg-open";
}

}  // namespace platform

extern "C" BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                               BOOL, DWORD, LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA startupInfo,
                               LPPROCESS_INFORMATION information) {
  std::vector<std::string> argv = platform::SplitCommandLine(commandLine ? commandLine : "");
  // applicationName decides what runs, while the command line still supplies the arguments,
  // argv[0] included.
  std::string program = applicationName ? applicationName : (argv.empty() ? std::string() : argv[0]);
  // With no command line the program's name becomes argv[0], as Spawn refuses an empty vector.
  if (argv.empty()) argv.push_back(program);

  platform::ProcessStart start;
  if (currentDirectory) start.currentDirectory = currentDirectory;
  // The block is a run of terminated strings closed by an empty one: "A=1\0B=2\0\0" gives two
  // variables.
  for (const char* variable = static_cast<const char*>(environment); variable && *variable; variable += std::strlen(variable) + 1)
    start.environment.emplace_back(variable);
  if (startupInfo && (startupInfo->dwFlags & STARTF_USESTDHANDLES)) {
    start.standardInput = startupInfo->hStdInput;
    start.standardOutput = startupInfo->hStdOutput;
    start.standardError = startupInfo->hStdError;
  }

  std::shared_ptr<platform::ProcessObject> process = platform::Spawn(program, argv, start);
  if (!process) return FALSE;
  DWORD pid = static_cast<DWORD>(process->pid());
  HANDLE processHandle = platform::AddWaitable(platform::HandleKind::Process, process);
  // The thread handle is a second handle to the same process object, so waiting on either one
  // waits for the process. The pid serves as thread id as well.
  HANDLE threadHandle = processHandle ? platform::AddWaitable(platform::HandleKind::Process, process) : 0;
  if (!threadHandle) {
    if (processHandle) CloseHandle(processHandle);
    return FALSE;
  }
  if (information) {
    *information = {processHandle, threadHandle, pid, pid};
  } else {
    // The caller has no way to close handles it was not given. Once the last reference goes, the
    // destructor sees to reaping the child.
    CloseHandle(processHandle);
    CloseHandle(threadHandle);
  }
  return TRUE;
}

extern "C" UINT WinExec(LPCSTR commandLine, UINT) {
  const std::vector<std::string> argv = platform::SplitCommandLine(commandLine ? commandLine : "");
  if (argv.empty() || argv[0].empty()) return ERROR_FILE_NOT_FOUND;
  HANDLE process = platform::StartProcess(argv);
  if (process == 0) {
    const DWORD error = GetLastError();
    // Results above 31 mean success to WinExec's callers, so only the two small not-found codes
    // are passed on and other errors become 0.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? error : 0;
  }
  CloseHandle(process);
  return 33;
}

extern "C" BOOL GetExitCodeProcess(HANDLE handle, LPDWORD exitCode) {
  auto process = platform::FindProcess(handle);
  if (!process || !exitCode) {
    // For an unknown handle FindProcess has already set the error.
    if (process) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The lock is the process object's own, needed because exitCode() may reap the child.
  std::lock_guard lock(*process);
  *exitCode = process->exitCode();
  return TRUE;
}

extern "C" BOOL TerminateProcess(HANDLE handle, UINT exitCode) {
  auto process = platform::FindProcess(handle);
  if (!process) return FALSE;
  std::lock_guard lock(*process);
  if (!process->terminate(exitCode)) return platform::FailFromErrno(errno);
  return TRUE;
}

extern "C" DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

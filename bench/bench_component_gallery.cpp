// A Component Gallery folder of 2,000 description files (parameters, a
// parameter set, multi-line values): every file loaded as a component and
// saved again, beside Python's configparser reading and writing the same
// files, in one run.
#include <benchmark/benchmark.h>

#include <platform/paths.h>

#include "program_time.h"
#include "web/components/internet_component.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 2000;

// The folder of description files, removed when the benchmark ends.
struct Gallery {
  fs::path folder;
  // The folder goes with all its contents, the saved copies included, when the static object in
  // Folder is destroyed at normal program exit.
  ~Gallery() { fs::remove_all(folder); }
};

const Gallery& Folder() {
  // The lambda runs on the first call only, and its path initialises the member directly. No
  // temporary Gallery exists whose destructor would delete the folder early.
  static const Gallery gallery{[] {
    // On a memory file system where the machine has one: the disk would
    // measure itself, for both readers alike.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::path("/tmp");
    const fs::path folder = base / ("bench_component_gallery." + std::to_string(getpid()));
    fs::create_directories(folder / "saved");
    for (int i = 0; i < kFiles; ++i) {
      // Starting at 10000000 keeps the file names at eight digits each.
      std::ofstream out(folder / (std::to_string(10000000 + i) + ".cfg"));
      // The TEXT value refers to a numbered section of the same file: for i = 7 it is /507, and
      // the lines stand under [507]. Both numbers must stay in step.
      out << "[General]\nName=Component " << i << "\nGeneric=0\nDefaultImage=images\\c" << i
          << ".bmp\nDescr=A component\\, described\nFiles=a.class,b.gif\nType=0\n\n[Attributes]\n"
          << "CLASSID=0,Class,Clock" << i << ".class,The class\nWIDTH=0,Width,120,Pixels\n"
          << "TEXT=0,Text,/" << 500 + i << ",Lines\nPARAM=2,Parameters,PARAM,The parameters\n"
          << "ALTTEXT=0,Alternate Text,No Java,Shown without Java\n\n[" << 500 + i << "]\n0=first\n1=.\n2=..third\n\n"
          << "[PARAM]\nSpeed=" << i << ",4,The speed\nColour=00336699,17,The colour\nAnchor=##top,The anchor\n";
    }
    return folder;
  }()};
  return gallery;
}

std::vector<fs::path> Files() {
  std::vector<fs::path> files;
  // The iterator does not descend into subfolders, so copies under "saved" are not picked up as
  // input, and the extension test drops the "saved" entry itself.
  for (const auto& entry : fs::directory_iterator(Folder().folder))
    if (entry.path().extension() == ".cfg") files.push_back(entry.path());
  return files;
}

double ConfigParserSeconds() {
  // Python runs once per process and the result is kept. RawConfigParser leaves percent signs
  // alone, strict=False accepts repeated sections and keys, and optionxform = str stops keys being
  // lower-cased. The output goes to the same "saved" names that our loop writes, replacing those
  // files.
  static const double seconds = ProgramCpuSeconds(
      {"/usr/bin/python3", "-c",
       "import configparser, glob, os, sys\n"
       "for path in glob.glob(os.path.join(sys.argv[1], '*.cfg')):\n"
       "    c = configparser.RawConfigParser(strict=False)\n"
       "    c.optionxform = str\n"
       "    c.read(path)\n"
       "    with open(os.path.join(sys.argv[1], 'saved', os.path.basename(path)), 'w') as out:\n"
       "        c.write(out)\n",
       Folder().folder.string()});
  return seconds;
}

void BM_ComponentGalleryLoadSave(benchmark::State& state) {
  const std::vector<fs::path> files = Files();
  std::vector<std::string> names, saved;
  for (const fs::path& file : files) {
    // Paths are converted ahead of the loop, so the conversion stays out of the measured time.
    names.push_back(platform::WindowsPath(file.string()));
    saved.push_back(platform::WindowsPath((file.parent_path() / "saved" / file.filename()).string()));
  }
  // This clock counts processor time of this process over all its threads. Waiting and child
  // processes do not add to it.
  auto cpu = [] {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
  };
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    const double start = cpu();
    for (size_t i = 0; i < names.size(); ++i) {
      // A fresh component for each file means nothing carries over from the previous one. If Load
      // fails, Save is not attempted.
      bxCInternetComponent component;
      if (!component.Load(names[i].c_str(), "x.cfg") || !component.Save(saved[i].c_str()))
        state.SkipWithError("a description failed");
    }
    total += cpu() - start;
    ++runs;
  }
  const double ours = total / runs;
  const double python = ConfigParserSeconds();
  state.counters["files"] = kFiles;
  // Above 1 means ours used less processor time: 0.6 s against 0.2 s gives 3.
  if (python > 0) state.counters["configparser_over_ours"] = python / ours;
  std::printf("component gallery load and save, CPU seconds: ours %.4f, configparser %.4f\n", ours, python);
}
BENCHMARK(BM_ComponentGalleryLoadSave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

// Runs korvelin-script like ScriptRun.h does, but as a direct child (no
// shell, no `timeout`) so that its own peak memory can be read from wait4,
// and with the printer destination chosen by the test. Header-only.
#pragma once

#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill and SIGKILL are POSIX, declared here
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../support/ScriptRun.h"

extern char** environ;

namespace korvelin::testing {

struct MeasuredResult {
  ScriptResult run;
  long peakKilobytes = 0;  // the runner's maximum resident set size
};

// The peak counts the pages the child holds when it starts the runner, so a
// test that compares peaks keeps its own memory alike across the runs.
// `printer` becomes KORVELIN_PRINTER; relative paths are inside the run's
// directory. A run that is still going after `limitSeconds` is killed and
// reported with exit status -1 (a hang).
inline MeasuredResult RunScriptMeasured(const std::string& script, std::vector<FixtureFile> files,
                                        const std::string& printer = "PRINTER.OUT",
                                        int limitSeconds = 120) {
  MeasuredResult result;
  ScriptResult& run = result.run;
  run.keeper = NewRunDirectory("korvelin-robust", files);
  run.dir = run.keeper->path;
  std::ofstream(run.dir / "run.kvs", std::ios::binary) << script;
  // The runner's memory is measured from a copy of this process: big
  // fixtures are let go first (pass them in by moving).
  files.clear();
  files.shrink_to_fit();

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("KORVELIN_PRINTER=", 0) != 0) env.emplace_back(*e);
  env.push_back("KORVELIN_PRINTER=" + printer);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const std::string out = (run.dir / "stdout.txt").string(), err = (run.dir / "stderr.txt").string();
  const std::string scriptPath = (run.dir / "run.kvs").string();
  const std::string dir = run.dir.string();
  std::string bin = KORVELIN_SCRIPT_BIN;
  std::vector<char*> argv{bin.data(), const_cast<char*>(scriptPath.c_str()), nullptr};
  // fork, not vfork or posix_spawn: a child that shares the test's memory
  // until it starts the runner would be charged with the test's own peak.
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execve(bin.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }

  int status = 0;
  rusage usage{};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  for (;;) {
    const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::wait4(pid, &status, 0, &usage);
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  run.exitStatus = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.peakKilobytes = usage.ru_maxrss;
  run.out = ReadBytes(run.dir / "stdout.txt");
  run.err = ReadBytes(run.dir / "stderr.txt");
  run.screens = SplitScreens(run.out);
  return result;
}

}  // namespace korvelin::testing

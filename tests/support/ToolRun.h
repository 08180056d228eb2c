// korvelin-catalogue run end to end in a new directory of its own, its
// standard output, error and exit status kept. Header-only.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScriptRun.h"

#ifndef KORVELIN_CATALOGUE_BIN
#error "KORVELIN_CATALOGUE_BIN must name the korvelin-catalogue program"
#endif

namespace korvelin::testing {

struct ToolRun {
  int exitStatus = -1;
  std::string out, err;
  std::filesystem::path dir;
  std::shared_ptr<RunDirectory> keeper;
  std::string File(const std::string& name) const { return ReadBytes(dir / name); }
  bool Has(const std::string& name) const { return std::filesystem::exists(dir / name); }
};

// Runs korvelin-catalogue with `args` (shell words, and more commands after
// them) in a new directory holding `files`, after the shell command `before`
// when there is one (an `export` there reaches the tool).
inline ToolRun RunTool(const std::string& args, const std::vector<FixtureFile>& files,
                       const std::string& before = {}) {
  ToolRun run;
  run.keeper = NewRunDirectory("korvelin-tool", files);
  run.dir = run.keeper->path;
  const std::string command = "cd '" + run.dir.string() + "' && " + (before.empty() ? "" : before + " && ") +
                              "{ timeout 60 '" KORVELIN_CATALOGUE_BIN "' " + args + "; } > stdout.txt 2> stderr.txt";
  const int status = std::system(command.c_str());
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadBytes(run.dir / "stdout.txt");
  run.err = ReadBytes(run.dir / "stderr.txt");
  return run;
}

}  // namespace korvelin::testing

// peak-memory OUT COMMAND [ARG...]: runs COMMAND and writes its peak resident
// memory in kilobytes (ru_maxrss) to the file OUT; exits with the command's
// status. The peak of a process counts from before its exec, so a command
// forked from a large parent (a Python interpreter) carries the parent's
// peak; forked from this small program, it shows its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Usage: peak-memory OUT COMMAND [ARG...]\n");
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) return 126;
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 126;
  if (std::FILE* out = std::fopen(argv[1], "w")) {
    std::fprintf(out, "%ld\n", usage.ru_maxrss);
    std::fclose(out);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

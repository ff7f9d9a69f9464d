/*
 * Rebuilds the argument list with absolute paths while the starting folder is still current, then
 * changes to a folder of this process's own.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <filesystem>

void EnterFuzzFolder(int* argc, char*** argv) {
  namespace fs = std::filesystem;
  // Static, because the caller's `argv` points into both vectors after the return.
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  const fs::path started = fs::current_path();
  auto absolute = [&](const std::string& path) {
    std::string made = (started / path).lexically_normal().string();
    if (!path.empty() && path.back() == '/' && made.back() != '/') made += '/';
    return fs::path(path).is_absolute() ? path : made;
  };
  bool artifactPrefix = false;
  for (int i = 0; i < *argc; ++i) {
    std::string argument = (*argv)[i];
    for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
      std::string name(flag);
      if (argument.rfind(name, 0) == 0) {
        argument = name + absolute(argument.substr(name.size()));
        artifactPrefix = true;
      }
    }
    if (i > 0 && !argument.empty() && argument[0] != '-') argument = absolute(argument);
    arguments.push_back(argument);
  }
  if (!artifactPrefix) arguments.push_back("-artifact_prefix=" + started.string() + "/");
  // Pointers are taken only once the list is complete, since a growing vector may move its strings
  // and leave earlier pointers dangling.
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = pointers.data();

  // The process id keeps fuzzers running at the same time in separate folders.
  fs::path folder = fs::temp_directory_path() / ("vantrimoleks-fuzz-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::current_path(folder);
}

// Helpers shared by the tests: a temporary working folder, whole-file reads
// and writes, and the console of an in-process run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A new empty folder that is the working directory while the object lives;
// it is removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

void WriteBytes(const std::string& name, std::string_view bytes);
std::string ReadBytes(const std::string& name);
bool PathExists(const std::string& name);

// Lines joined, each followed by CR LF.
std::string CrLfLines(std::initializer_list<std::string_view> lines);

// The lines of `bytes`, each without its CR LF.
std::vector<std::string> CrLfLinesOf(const std::string& bytes);

// Runs `body` with standard input reading `input` and returns what it wrote
// to standard output.
std::string CaptureConsole(std::string_view input, const std::function<void()>& body);

// The source folder of the project, for golden files.
std::string SourceFolder();

// The example control file the program writes, from tests/data.
std::string ExampleControlFile();

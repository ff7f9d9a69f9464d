/*
 * Gives tests a scratch folder, whole-file reads and writes, and a console whose input and output
 * are files. TempFolder and CaptureConsole change state of the whole process, the working folder
 * and descriptors 0 and 1, and put it back when their scope ends. Tests that use them must
 * therefore not overlap within one process.
 */
#include "tests/test_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  previous_ = fs::current_path().string();
  std::random_device seed;
  for (int attempt = 0;; ++attempt) {
    fs::path candidate =
        fs::temp_directory_path() / ("vantrimoleks-test-" + std::to_string(seed()));
    // False means the folder already exists, perhaps another run's, so a new random name is tried.
    if (fs::create_directory(candidate)) {
      path_ = candidate.string();
      break;
    }
    if (attempt > 100) throw std::runtime_error("no temporary folder");
  }
  fs::current_path(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Leaves the folder first, since some systems do not remove a working folder.
  fs::current_path(previous_, ignored);
  // Tests may take permissions away; give them back so everything goes.
  for (auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
    // The iterator enters a folder only on its next step, after the rights are back.
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

void WriteBytes(const std::string& name, std::string_view bytes) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + name);
}

std::string ReadBytes(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + name);
  std::ostringstream text;
  // An empty file sets the fail bit of `text`, yet str() still gives "".
  text << file.rdbuf();
  return text.str();
}

bool PathExists(const std::string& name) {
  std::error_code ignored;
  // Does not follow links, so a link that leads nowhere exists. A look that fails for another
  // reason also counts as existing.
  return fs::symlink_status(name, ignored).type() != fs::file_type::not_found;
}

std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// `body` must flush what it prints: text still buffered when it returns misses the file.
std::string CaptureConsole(std::string_view input, const std::function<void()>& body) {
  fs::path inputName =
      fs::temp_directory_path() / ("vantrimoleks-in-" + std::to_string(::getpid()));
  fs::path outputName =
      fs::temp_directory_path() / ("vantrimoleks-out-" + std::to_string(::getpid()));
  WriteBytes(inputName.string(), input);
#ifndef O_BINARY
  constexpr int O_BINARY = 0;
#endif
  int inputFd = ::open(inputName.string().c_str(), O_RDONLY | O_BINARY);
  int outputFd = ::open(outputName.string().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, 0600);
  int savedIn = ::dup(0);
  int savedOut = ::dup(1);
  ::dup2(inputFd, 0);
  ::dup2(outputFd, 1);
  ::close(inputFd);
  ::close(outputFd);
  // A destructor, so that the console also comes back when `body` throws.
  struct Restore {
    int in, out;
    ~Restore() {
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::close(in);
      ::close(out);
    }
  };
  {
    Restore restore{savedIn, savedOut};
    body();
  }
  std::string console = ReadBytes(outputName.string());
  fs::remove(inputName);
  fs::remove(outputName);
  return console;
}

std::string SourceFolder() { return VANTRIMOLEKS_SOURCE_DIR; }

std::string ExampleControlFile() {
  return ReadBytes(SourceFolder() + "/tests/data/Vantrimoleks.ini");
}

// A last line without CR LF is kept, and a final CR LF adds no empty line: "a\r\n\r\nb" gives "a",
// "", "b".
std::vector<std::string> CrLfLinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

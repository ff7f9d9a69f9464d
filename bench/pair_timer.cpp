// Paired timing of two commands: runs A and B in alternation (A B, then B A,
// and so on), each in FOLDER with standard input and output on /dev/null and
// the file REMOVE deleted before every run, and prints the median of the
// per-pair ratios B / A with its quartiles. Machines drift from one run to
// the next; a pair's two runs see the same drift, so only paired ratios
// decide between two builds. The timer and both commands stay on one
// processor: moving between processors is most of the noise of a run
// (pinned, two runs of one build pair within about 1 %).
//
//   pair_timer PAIRS FOLDER REMOVE "COMMAND A" "COMMAND B" [FOLDER B]
//
// With FOLDER B, command B runs there instead: the same program on two data
// sets. A command is split at spaces; it is run without a shell.
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Words(const std::string& command) {
  std::vector<std::string> words;
  std::istringstream split(command);
  for (std::string word; split >> word;) words.push_back(word);
  return words;
}

// Wall time of one run in `folder`, in seconds; exits when the command fails.
double TimeOnce(const std::vector<std::string>& words, const std::string& folder,
                const std::string& remove) {
  if (::chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "pair_timer: no folder %s\n", folder.c_str());
    std::exit(2);
  }
  ::unlink(remove.c_str());
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t child = ::fork();
  if (child == 0) {
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "pair_timer: %s failed\n", words[0].c_str());
    std::exit(1);
  }
  return seconds;
}

double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  double at = q * static_cast<double>(values.size() - 1);
  std::size_t low = static_cast<std::size_t>(at);
  std::size_t high = std::min(low + 1, values.size() - 1);
  return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr,
                 "usage: pair_timer PAIRS FOLDER REMOVE \"COMMAND A\" \"COMMAND B\" [FOLDER B]\n");
    return 2;
  }
  int pairs = std::atoi(argv[1]);
  if (pairs < 1) return 2;
  // The last processor it may use: the first ones take most interrupts.
  cpu_set_t allowed, one;
  ::sched_getaffinity(0, sizeof allowed, &allowed);
  CPU_ZERO(&one);
  for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ::sched_setaffinity(0, sizeof one, &one);
  const std::string folderA = argv[2];
  const std::string folderB = argc == 7 ? argv[6] : argv[2];
  std::string remove = argv[3];
  std::vector<std::string> a = Words(argv[4]);
  std::vector<std::string> b = Words(argv[5]);
  auto runA = [&] { return TimeOnce(a, folderA, remove); };
  auto runB = [&] { return TimeOnce(b, folderB, remove); };
  for (int warmup = 0; warmup < 2; ++warmup) {
    runA();
    runB();
  }
  std::vector<double> timesA, timesB, ratios;
  for (int pair = 0; pair < pairs; ++pair) {
    double ta, tb;
    if (pair % 2 == 0) {
      ta = runA();
      tb = runB();
    } else {
      tb = runB();
      ta = runA();
    }
    timesA.push_back(ta);
    timesB.push_back(tb);
    ratios.push_back(tb / ta);
  }
  for (const std::string& folder : {folderA, folderB}) {
    if (::chdir(folder.c_str()) == 0) ::unlink(remove.c_str());
  }
  std::printf(
      "A %.2f ms, B %.2f ms (medians of %d pairs); B / A: median %.3f, quartiles %.3f to %.3f\n",
      Quantile(timesA, 0.5) * 1e3, Quantile(timesB, 0.5) * 1e3, pairs, Quantile(ratios, 0.5),
      Quantile(ratios, 0.25), Quantile(ratios, 0.75));
  return 0;
}

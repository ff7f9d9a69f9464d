/*
 * Starts a real script through the system's own shell and looks at the file it leaves behind, then
 * checks that a folder that does not exist gives an error number and no process.
 */
#include "platform/console_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/error_numbers.h"
#include "tests/test_support.h"

namespace {

#ifdef _WIN32
const char* const kScript = "launcher.cmd";
const char* const kWrites = "@echo ran> out.txt\r\n";
#else
const char* const kScript = "launcher.sh";
const char* const kWrites = "echo ran > out.txt\n";
#endif

}  // namespace

TEST(StartInConsole, RunsTheScriptInItsFolderAndTellsWhenItEnded) {
  TempFolder folder;
  std::filesystem::create_directory("data");
  WriteBytes(std::string("data/") + kScript, kWrites);
  // Not 0 beforehand, so that the 0 expected below must come from the call.
  int number = -1;
  std::unique_ptr<platform::ConsoleProcess> process =
      platform::StartInConsole(folder.path() + "/data", kScript, number);
  ASSERT_NE(process, nullptr) << number;
  EXPECT_EQ(number, 0);
  // Far above its normal time, on a loaded machine and under wine.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // HasEnded returns at once whether or not the script is done, so the test asks again every 20
  // milliseconds.
  while (!process->HasEnded() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The loop also ends at the deadline; this tells the two apart before the output is read.
  ASSERT_TRUE(process->HasEnded());
  std::string written = ReadBytes("data/out.txt");
  // Only the word is compared, since the line end after it differs between the systems.
  EXPECT_EQ(written.substr(0, 3), "ran");
}

TEST(StartInConsole, GivesTheErrorOfAMissingFolder) {
  TempFolder folder;
  int number = 0;
  EXPECT_EQ(platform::StartInConsole(folder.path() + "/none", kScript, number), nullptr);
  EXPECT_NE(number, 0);
}

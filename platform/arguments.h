// The command-line arguments of a program that takes names in them.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The arguments after the program's name, as bytes: on Windows taken as the
// characters Windows holds (GetCommandLineW, CommandLineToArgvW) and given
// as UTF-8, which the file functions take as UTF-8 again, so that any name
// Windows can hold arrives whole; elsewhere argv as it is.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace platform

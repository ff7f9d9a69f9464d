// Stands in for a program that crashes: it ends with the status Windows
// gives a process killed by an access violation (0xC0000005), which cmd
// sees as a negative error level. The launcher's tests put it in place of
// Vantrimoleks.exe or Vantrimoleks-check.exe.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int main() { ::ExitProcess(0xC0000005u); }

// Shared by the fuzz targets: their working folder. The references they
// check the program's code against are in tests/reference.h.
#pragma once

#include "tests/reference.h"

// Makes a new temporary folder the working directory, for targets that read
// and write files by relative names. The fuzzer's own paths in `argv`
// (corpus folders, artifacts) are made absolute first, so they still mean
// what the user meant; crash artifacts go to the folder it was started in.
void EnterFuzzFolder(int* argc, char*** argv);

/*
 * Keeps one set of hooks for the whole process; a hook that is not set is passed over, so callers
 * need no check of their own.
 */
#include "platform/file_hooks.h"

namespace platform {
namespace {

// Made at the first call, with every hook off.
FileHooks& Hooks() {
  static FileHooks hooks;
  return hooks;
}

}  // namespace

// Replaces the whole set: a field left out goes back to its default.
void SetFileHooks(const FileHooks& hooks) { Hooks() = hooks; }

const FileHooks& CurrentFileHooks() { return Hooks(); }

void CreateStep(const char* step, const std::string& name) {
  if (Hooks().step != nullptr) Hooks().step(step, name);
}

void InspectedStep(const std::string& name) {
  if (Hooks().inspected != nullptr) Hooks().inspected(name);
}

}  // namespace platform

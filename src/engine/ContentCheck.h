#pragma once
// The content check: every file of a content tree must index, load and build without a single problem.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Runtime;

/// Indexes `root` in a fresh headless runtime with the engine's asset kinds, loads every file, instantiates every
/// template and builds every scene (inactive: nothing wakes, nothing is injected), then destroys what it built. Returns every problem,
/// each naming the file and, where there is one, the field; empty when the content is sound. `prepare`, when
/// given, runs once the content is indexed and before anything loads: what the executable does at that point
/// (naming the project's layers, for one).
std::vector<std::string> CheckContent(const std::filesystem::path& root,
                                      const std::function<void(Runtime&)>& prepare = {});

}  // namespace engine

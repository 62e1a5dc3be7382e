#pragma once
// The content check: every file of a content tree must index, load and build without a single problem.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Indexes `root` in a fresh headless runtime, loads every file, instantiates every template and builds every
/// scene (inactive: nothing wakes, nothing is injected), then destroys what it built. Returns every problem,
/// each naming the file and, where there is one, the field; empty when the content is sound.
std::vector<std::string> CheckContent(const std::filesystem::path& root);

}  // namespace engine

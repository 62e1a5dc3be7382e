#pragma once
// Checking the content a catalogue indexed: every file must load and build without a single problem.
// engine/ContentCheck.h runs it over a content tree in a runtime of its own.
#include <string>
#include <vector>

namespace engine {

class Runtime;

/// Loads every file the runtime's catalogue has indexed, instantiates every template and builds every scene
/// (inactive: nothing wakes, nothing is injected), then destroys what it built. Returns the catalogue's index
/// problems and every problem met, each naming the file and, where there is one, the field; empty when the
/// content is sound.
std::vector<std::string> CheckIndexedContent(Runtime& runtime);

}  // namespace engine

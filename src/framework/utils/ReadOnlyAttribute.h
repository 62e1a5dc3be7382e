#pragma once
// A field marker for content tools: fields listed with it are shown read-only. It has no effect at run time.
namespace Korvo::Core::Utils {

struct ReadOnlyAttribute {};

}  // namespace Korvo::Core::Utils

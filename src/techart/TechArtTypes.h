#pragma once
// Registration of the toolkit's classes that content and saved data name.

namespace Korvo::TechArt {

/// Registers every scene component and settings asset of the toolkit. Idempotent.
void RegisterTechArtTypes();

}  // namespace Korvo::TechArt

#pragma once
// Registration of the meta layer's classes: the shop's item model, configs, policies, module, saved record,
// default-items services and the shop's random source.

namespace Meta {

/// Registers every class of src/meta (the shop's item configs too). Idempotent.
void RegisterMetaTypes();

}  // namespace Meta

#pragma once
// Registration of the meta layer's classes: the shop's item model, configs, policies, module, saved record,
// default-items services and the shop's random source; the result-screen gifts.

namespace Meta {

/// Registers every class of src/meta (the shop's item configs too). Idempotent.
void RegisterMetaTypes();
/// The bonus progress gift's and the stars-bag gift's classes (part of RegisterMetaTypes). Idempotent.
void RegisterGiftTypes();

}  // namespace Meta

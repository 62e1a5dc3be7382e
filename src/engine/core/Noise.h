#pragma once
// Smooth 2D gradient noise (Perlin's improved noise with his fixed permutation): the same value for the same
// point in every run, no state.
namespace engine::math {

/// Noise at (x, y) in about 0..1 (0.5 at every integer lattice point); it changes smoothly, with features about
/// one unit apart.
float PerlinNoise(float x, float y);

}  // namespace engine::math

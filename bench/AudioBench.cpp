// Cost of the software mixer on the audio thread: one 512-frame buffer (about 11 ms at 48 kHz) with many voices
// of 22 kHz clips, pitched, so every voice resamples. The buffer must take far less than its own 11 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/platform/audio/AudioMixer.h"

namespace {

constexpr std::size_t kFrames = 512;

void BM_MixerBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    auto clip = std::make_shared<engine::AudioClipData>();
    clip->sampleRate = 22050;
    clip->channels = 1;
    clip->samples.resize(22050);
    for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = std::sin(0.05f * static_cast<float>(i));
    engine::AudioMixer mixer(48000);
    for (int v = 0; v < voices; ++v) mixer.Start(static_cast<engine::AudioMixer::VoiceId>(v + 1), clip, 0.5f, 1.0f + 0.01f * v, true);
    std::vector<float> out(kFrames * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * voices * static_cast<std::int64_t>(kFrames));
}
BENCHMARK(BM_MixerBuffer)->Arg(1)->Arg(16)->Arg(64);

}  // namespace

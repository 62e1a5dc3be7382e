#pragma once
// Sound clips: decoded sample data, and the content asset ("type": "sound") that names a WAV file beside it.
//
//   {"guid": "...", "name": "Click", "type": "sound", "file": "Click.wav"}
//
// "file" is a path relative to the content file's folder (no ".." and not absolute). The WAV may be PCM with
// 8, 16, 24 or 32 bits, or 32-bit float, mono or stereo, at any rate from 4000 to 192000 Hz. The samples are
// decoded when the asset loads and kept for the run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AssetKinds;

/// Decoded samples, interleaved when there are two channels. Never changes once made, so the audio thread
/// may read it while the main thread holds it too.
struct AudioClipData {
    int sampleRate = 0;          ///< frames per second
    int channels = 0;            ///< 1 or 2
    std::vector<float> samples;  ///< -1..1, frames × channels values

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    /// Seconds.
    double Length() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }

    /// The largest WAV file read (bigger files are refused rather than held in memory).
    static constexpr std::size_t kMaxWavBytes = 64u * 1024u * 1024u;
    /// Decodes a RIFF/WAVE file's bytes; nullptr, with the reason in `error`, for anything it cannot play.
    static std::shared_ptr<const AudioClipData> FromWav(std::span<const std::uint8_t> bytes, std::string& error);
};

/// A "sound" content file with its decoded data. Loads fail (with the file and the reason) when the data file
/// is missing or cannot be decoded.
class AudioClip final : public Asset {
public:
    static constexpr std::string_view kTypeName = "audio clip";

    AudioClip();
    ~AudioClip() override;

    /// The samples; never null on a loaded clip.
    const std::shared_ptr<const AudioClipData>& Data() const { return m_data; }
    /// Seconds.
    float Length() const { return static_cast<float>(m_data->Length()); }
    int Frequency() const { return m_data->sampleRate; }
    int Channels() const { return m_data->channels; }

    /// Lets the catalogue load "sound" files as AudioClip (engine::BindEngineServices registers it in each
    /// runtime).
    static void RegisterKind(AssetKinds& kinds);

protected:
    bool Read(data::JsonDocument& document, std::string& error) override;

private:
    std::shared_ptr<const AudioClipData> m_data;
};

}  // namespace engine

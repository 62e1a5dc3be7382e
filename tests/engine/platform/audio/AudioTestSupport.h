#pragma once
// WAV files made in code, a content folder of sound files, and a headless runtime that plays them.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/platform/audio/AudioClip.h"
#include "engine/platform/audio/AudioSource.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/testing/TestRuntime.h"

namespace AudioTests {

/// A RIFF/WAVE file: `format` 1 (PCM) or 3 (float), or 0xFFFE with the real tag in the sub-format.
struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t subFormat = 1;  // with format 0xFFFE
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::uint16_t blockAlign = 0;  // 0: channels × bits / 8
};

inline void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

/// `data` is the raw sample bytes.
inline std::vector<std::uint8_t> Wav(const WavSpec& spec, const std::vector<std::uint8_t>& data) {
    const bool extensible = spec.format == 0xFFFE;
    const std::uint16_t align = spec.blockAlign ? spec.blockAlign : static_cast<std::uint16_t>(spec.channels * spec.bits / 8);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // readers take the chunks, not this size
    PutTag(out, "WAVE");
    PutTag(out, "LIST");  // a chunk readers skip
    Put32(out, 3);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size: one pad byte
    PutTag(out, "fmt ");
    Put32(out, extensible ? 40 : 16);
    Put16(out, spec.format);
    Put16(out, spec.channels);
    Put32(out, spec.rate);
    Put32(out, spec.rate * align);
    Put16(out, align);
    Put16(out, spec.bits);
    if (extensible) {
        Put16(out, 22);
        Put16(out, spec.bits);
        Put32(out, 0);
        Put16(out, spec.subFormat);
        for (int i = 0; i < 14; ++i) out.push_back(0);
    }
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

/// 16-bit mono samples.
inline std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

/// A 16-bit mono WAV of `seconds` of a 500 Hz tone at `rate`.
inline std::vector<std::uint8_t> ToneWav(double seconds, std::uint32_t rate = 8000) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(16000.0 * std::sin(2 * 3.14159265358979 * 500.0 * i / rate)));
    WavSpec spec;
    spec.rate = rate;
    return Wav(spec, Pcm16(samples));
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}
inline void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

/// A fresh folder under the temporary directory, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// A sound content file named `name` (its address too) with GUID `guid` that names `file`.
inline void WriteSound(const std::filesystem::path& folder, const std::string& name, const std::string& guid,
                       const std::string& file) {
    WriteFile(folder / (name + ".sound.json"),
              "{\"guid\": \"" + guid + "\", \"name\": \"" + name + "\", \"address\": \"" + name +
                  "\", \"type\": \"sound\", \"file\": \"" + file + "\"}");
}

/// A runtime on a manual clock of 1/64 s frames (times add up exactly) with the clips "Short" (0.125 s, eight
/// frames), "Long" (1 s) and "Fast" (0.125 s at 16 kHz) in its catalogue, and sources made on demand.
struct AudioRig {
    TempFolder folder{"audio-rig"};
    engine::TestRuntime rt{1.0f / 64.0f};
    engine::AudioClip* shortClip = nullptr;
    engine::AudioClip* longClip = nullptr;
    engine::AudioClip* fastClip = nullptr;

    AudioRig() {
        engine::RegisterEngineTypes();
        WriteFile(folder.Path() / "short.wav", ToneWav(0.125));
        WriteFile(folder.Path() / "long.wav", ToneWav(1.0));
        WriteFile(folder.Path() / "fast.wav", ToneWav(0.125, 16000));
        WriteSound(folder.Path(), "Short", "a0d10000000000000000000000000001", "short.wav");
        WriteSound(folder.Path(), "Long", "a0d10000000000000000000000000002", "long.wav");
        WriteSound(folder.Path(), "Fast", "a0d10000000000000000000000000003", "fast.wav");
        WriteFile(folder.Path() / "Jingle.template.json", std::string(R"({
            "guid": "a0d10000000000000000000000000010", "name": "Jingle", "type": "template",
            "root": {"name": "Jingle", "components": [
              {"class": "Engine.AudioSource", "fields": {"m_clip": "a0d10000000000000000000000000001",
               "m_volume": 0.25, "m_pitch": 2, "m_loop": true, "m_playOnAwake": true}}]}})"));
        Catalogue().Index(folder.Path());
        shortClip = Load("a0d10000000000000000000000000001");
        longClip = Load("a0d10000000000000000000000000002");
        fastClip = Load("a0d10000000000000000000000000003");
    }

    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
    engine::AudioSystem& Audio() { return rt.Rt().Get<engine::AudioSystem>(); }
    engine::NullAudioDevice& Null() { return *Audio().NullDevice(); }
    engine::AudioClip* Load(const std::string& guid) {
        const engine::AssetLocation* location = Catalogue().FindByGuid(guid);
        return location ? dynamic_cast<engine::AudioClip*>(Catalogue().LoadNow(*location)) : nullptr;
    }
    /// A source on a new object named `name` with `clip` set.
    engine::AudioSource* Source(const std::string& name = "Speaker", engine::AudioClip* clip = nullptr) {
        auto* source = rt.Create(name)->AddComponent<engine::AudioSource>();
        source->SetClip(clip);
        return source;
    }
};

}  // namespace AudioTests

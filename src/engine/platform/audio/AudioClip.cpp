/*
 * Turns WAV files into float samples. AudioClip::Read checks the path named in the content,
 * ReadFile loads the bytes, and AudioClipData::FromWav walks the RIFF chunks, has ReadFormat
 * validate the layout and converts each value with Sample. The conversion relies on what
 * ReadFormat has accepted, so it must not run before a format was found. Each step reports failure
 * through an error string, and Read adds the file's path to a decoding failure.
 */
#include "engine/platform/audio/AudioClip.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/core/Format.h"
#include "engine/data/JsonFields.h"

namespace engine {

namespace {

// WAV numbers are little-endian; building them byte by byte works at unaligned addresses and
// whatever the host's byte order.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct WavFormat {
    // Set last, after the layout checks have passed; it tells FromWav that the other fields can be
    // used.
    bool found = false;
    bool isFloat = false;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Reads "fmt "; false with `error` for a layout we do not play.
bool ReadFormat(const std::uint8_t* p, std::uint32_t size, WavFormat& f, std::string& error) {
    // The reads below reach up to byte 15, so 16 bytes are the least that will do.
    if (size < 16) {
        error = "the 'fmt ' chunk is too short";
        return false;
    }
    std::uint16_t tag = U16(p);
    f.channels = U16(p + 2);
    f.sampleRate = static_cast<int>(U32(p + 4));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    // WAVE_FORMAT_EXTENSIBLE carries the real format in the first two bytes of its sub-format GUID.
    if (tag == 0xFFFE) {
        // The sub-format GUID takes bytes 24 to 39.
        if (size < 40) {
            error = "the extensible 'fmt ' chunk is too short";
            return false;
        }
        tag = U16(p + 24);
    }
    if (tag == 1) {
        f.isFloat = false;
        if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) {
            error = "PCM with " + std::to_string(f.bits) + " bits a sample is not supported (8, 16, 24 or 32)";
            return false;
        }
    } else if (tag == 3) {
        f.isFloat = true;
        if (f.bits != 32) {
            error = "float samples of " + std::to_string(f.bits) + " bits are not supported (32)";
            return false;
        }
    } else {
        error = "the sample format " + std::to_string(tag) + " is not supported (PCM or float)";
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = std::to_string(f.channels) + " channels are not supported (mono or stereo)";
        return false;
    }
    // A rate above the int range turns negative in the cast and is refused here too.
    if (f.sampleRate < 4000 || f.sampleRate > 192000) {
        error = "the sample rate " + std::to_string(f.sampleRate) + " Hz is out of range (4000 to 192000)";
        return false;
    }
    // FromWav steps through the data by bits / 8 and divides by blockAlign, so the two must agree:
    // 16-bit stereo needs 2 * 2 = 4. Passing this also means blockAlign is not zero.
    if (f.blockAlign != f.channels * (f.bits / 8)) {
        error = "the block size " + std::to_string(f.blockAlign) + " does not fit " + std::to_string(f.channels) +
                " channel(s) of " + std::to_string(f.bits) + " bits";
        return false;
    }
    f.found = true;
    return true;
}

// Converts one stored value to float, integers to -1..1. `p` must have bits / 8 readable bytes.
float Sample(const std::uint8_t* p, const WavFormat& f) {
    if (f.isFloat) {
        float v = 0.0f;
        std::memcpy(&v, p, 4);
        // NaN or infinite samples would poison the mix.
        return (v == v && v > -2.0f && v < 2.0f) ? v : 0.0f;
    }
    switch (f.bits) {
        // 8-bit PCM is unsigned with silence at 128: 0 gives -1 and 192 gives 0.5.
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the sign bit lands in bit 31: 00
            // 00 40 becomes 0x40000000, which is 0.5.
            std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                       static_cast<std::uint32_t>(p[1]) << 16 |
                                                       static_cast<std::uint32_t>(p[2]) << 24);
            return static_cast<float>(v / 2147483648.0);
        }
        default: return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
    }
}

bool ReadFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = Format("cannot read '{0}': {1}", file.generic_string(), ec.message());
        return false;
    }
    // Checked before the buffer is sized, so an oversized file is never allocated.
    if (size > AudioClipData::kMaxWavBytes) {
        error = Format("'{0}' is larger than {1} MiB", file.generic_string(), AudioClipData::kMaxWavBytes / (1024 * 1024));
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out.resize(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        error = Format("cannot read '{0}'", file.generic_string());
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<const AudioClipData> AudioClipData::FromWav(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() > kMaxWavBytes) {
        error = "the file is larger than " + std::to_string(kMaxWavBytes / (1024 * 1024)) + " MiB";
        return nullptr;
    }
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    WavFormat format;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = U32(chunk + 4);
        // Cannot wrap, since the loop condition ensures eight bytes for the chunk header.
        const std::size_t left = bytes.size() - at - 8;
        if (size > left) {
            error = "the '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' chunk runs past the end of the file";
            return nullptr;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!ReadFormat(chunk + 8, size, format, error)) return nullptr;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Only noted here, since 'fmt ' may come later; a second 'data' chunk would replace
            // the first.
            data = chunk + 8;
            dataSize = size;
        }
        // Chunks are padded to an even size.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (!format.found) {
        error = "no 'fmt ' chunk";
        return nullptr;
    }
    if (!data) {
        error = "no 'data' chunk";
        return nullptr;
    }
    // Whole frames only: 10 bytes of 16-bit stereo (blockAlign 4) give 2 frames, so 4 samples, and
    // the last 2 bytes are ignored.
    const std::size_t frames = dataSize / static_cast<std::size_t>(format.blockAlign);
    if (frames == 0) {
        error = "no samples";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClipData>();
    clip->sampleRate = format.sampleRate;
    clip->channels = format.channels;
    clip->samples.resize(frames * static_cast<std::size_t>(format.channels));
    const int bytesPerSample = format.bits / 8;
    // File order is kept, so stereo stays interleaved: sample 3 of 16-bit data is read at byte 6.
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = Sample(data + i * static_cast<std::size_t>(bytesPerSample), format);
    return clip;
}

AudioClip::AudioClip() = default;
AudioClip::~AudioClip() = default;

void AudioClip::RegisterKind(AssetKinds& kinds) {
    // The factory makes an empty clip; m_data is filled by Read.
    kinds.RegisterAssetClass(AssetType::Sound, []() -> std::unique_ptr<Asset> { return std::make_unique<AudioClip>(); });
}

bool AudioClip::Read(data::JsonDocument& content, std::string& error) {
    nlohmann::json& document = content.Root();
    auto file = document.find("file");
    if (file == document.end() || !file->is_string() || file->get_ref<const std::string&>().empty()) {
        error = "'file' must name the sound's WAV file";
        return false;
    }
    const std::filesystem::path relative(file->get<std::string>());
    // On Windows a path such as C:Click.wav is not absolute yet still has a root name, so both are
    // tested.
    if (relative.is_absolute() || relative.has_root_name()) {
        error = "'file' must be a path relative to the content file, not '" + relative.generic_string() + "'";
        return false;
    }
    // Compares whole path parts, so Click..wav passes while a/../Click.wav is refused, even though
    // it leads back to the same folder.
    for (const auto& part : relative)
        if (part == "..") {
            error = "'file' may not leave the content file's folder ('" + relative.generic_string() + "')";
            return false;
        }
    const std::filesystem::path path = Location().file.parent_path() / relative;
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes, error)) return false;
    std::string why;
    m_data = AudioClipData::FromWav(bytes, why);
    if (!m_data) {
        error = Format("'{0}' cannot be played: {1}", path.generic_string(), why);
        return false;
    }
    return true;
}

}  // namespace engine

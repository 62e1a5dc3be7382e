// WAV decoding and sound assets in the catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/audio/AudioClip.h"
#include "engine/platform/audio/AudioTestSupport.h"

namespace AudioTests {
namespace {

// ---- decoding ------------------------------------------------------------------------------------------

struct GoodWav {
    const char* name;
    // Describes the header that Wav writes around the data.
    WavSpec spec;
    // The contents of the data chunk, without any header.
    std::vector<std::uint8_t> data;
    // Samples are interleaved, so with two channels the expected list runs left, right, left,
    // right.
    int channels;
    std::vector<float> samples;  // what the decoder gives
};

// Keeps test output to the case's name instead of a dump of its bytes.
void PrintTo(const GoodWav& c, std::ostream* os) { *os << c.name; }

class WavDecodes : public ::testing::TestWithParam<GoodWav> {};

TEST_P(WavDecodes, ToSamplesBetweenMinusOneAndOne) {
    const GoodWav& c = GetParam();
    std::string error;
    auto clip = engine::AudioClipData::FromWav(Wav(c.spec, c.data), error);
    // Fatal, because the checks below read through the pointer; the decoder's reason is printed
    // with it.
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->sampleRate, static_cast<int>(c.spec.rate));
    // Also fatal: the loop indexes the clip's samples by the expected count.
    ASSERT_EQ(clip->samples.size(), c.samples.size());
    for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(clip->samples[i], c.samples[i], 1e-6) << i;
}

// Copies the bytes as they lie in memory. WAV data is little-endian, so this fits machines with
// that byte order.
std::vector<std::uint8_t> Floats(std::vector<float> values) {
    std::vector<std::uint8_t> out(values.size() * 4);
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

// The sub-format matters for the extensible format 0xFFFE, where it says whether the samples are
// PCM (1) or float (3). Fields not named here keep the defaults of WavSpec.
WavSpec Spec(std::uint16_t format, std::uint16_t channels, std::uint16_t bits, std::uint16_t subFormat = 1) {
    WavSpec s;
    s.format = format;
    s.channels = channels;
    s.bits = bits;
    s.subFormat = subFormat;
    return s;
}

// Integers are divided by half their range. 8-bit data is unsigned around 128, so 255 gives (255 -
// 128) / 128 = 127/128. In 16 bits 16384 / 32768 = 0.5. In 24 bits the bytes 00 00 40 are
// 0x400000, or 4194304 / 8388608 = 0.5, and 00 00 C0 has its sign bit set and gives -0.5.
INSTANTIATE_TEST_SUITE_P(
    AudioClip, WavDecodes,
    ::testing::Values(
        GoodWav{"Unsigned8", Spec(1, 1, 8), {0, 128, 255}, 1, {-1.0f, 0.0f, 127.0f / 128}},
        GoodWav{"Mono16", Spec(1, 1, 16), Pcm16({-32768, 0, 16384}), 1, {-1.0f, 0.0f, 0.5f}},
        GoodWav{"Stereo16", Spec(1, 2, 16), Pcm16({16384, -16384, 0, 8192}), 2, {0.5f, -0.5f, 0.0f, 0.25f}},
        GoodWav{"Pcm24", Spec(1, 1, 24), {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, 1, {0.5f, -0.5f}},
        GoodWav{"Pcm32", Spec(1, 1, 32), {0x00, 0x00, 0x00, 0x40}, 1, {0.5f}},
        GoodWav{"Float32", Spec(3, 2, 32), Floats({0.25f, -0.75f}), 2, {0.25f, -0.75f}},
        // A sample that is not a number would poison the whole mix: it reads as silence.
        GoodWav{"FloatNaNIsSilence", Spec(3, 1, 32), Floats({std::nanf(""), 0.5f}), 1, {0.0f, 0.5f}},
        GoodWav{"Extensible16", Spec(0xFFFE, 1, 16, 1), Pcm16({16384}), 1, {0.5f}},
        GoodWav{"ExtensibleFloat", Spec(0xFFFE, 1, 32, 3), Floats({-0.5f}), 1, {-0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadWav {
    const char* name;
    // A whole file, header included, unlike the data of GoodWav.
    std::vector<std::uint8_t> bytes;
    const char* error;  // part of the reason
};

void PrintTo(const BadWav& c, std::ostream* os) { *os << c.name; }

class WavRefused : public ::testing::TestWithParam<BadWav> {};

TEST_P(WavRefused, WithItsReason) {
    std::string error;
    EXPECT_EQ(engine::AudioClipData::FromWav(GetParam().bytes, error), nullptr);
    // Looks for a part of the reason, so the rest of the wording may change without breaking the
    // case.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Shortens the file but leaves the sizes in its header as they were, which is the point. The drop
// must not exceed the size, as the unsigned subtraction would wrap.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t drop) {
    bytes.resize(bytes.size() - drop);
    return bytes;
}
// Takes a tag of four characters and spoils its first letter: "fmt " becomes "xmt ". The search
// starts at byte 12, behind the RIFF mark, the size and the WAVE mark. The length of the file does
// not change.
std::vector<std::uint8_t> WithoutChunk(const char* tag) {
    std::vector<std::uint8_t> bytes = Wav(WavSpec{}, Pcm16({1, 2}));
    // Renamed, the chunk is one the reader skips.
    for (std::size_t i = 12; i + 4 <= bytes.size(); ++i)
        if (std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(i))) bytes[i] = 'x';
    return bytes;
}
// Changes the rate alone, so a refusal can be traced to it.
WavSpec Rate(std::uint32_t rate) {
    WavSpec s;
    s.rate = rate;
    return s;
}
// Sets a block size by hand, to disagree with the channels and bits in the same header.
WavSpec Align(std::uint16_t align) {
    WavSpec s;
    s.blockAlign = align;
    return s;
}

// An empty file gets the same reason as a wrong mark. DataCutShort has three 16-bit samples, 6
// bytes; with 2 cut off, 4 are left while the header still promises 6. NoSamples has a data chunk
// with nothing in it, which is told apart from having no such chunk.
INSTANTIATE_TEST_SUITE_P(
    AudioClip, WavRefused,
    ::testing::Values(
        BadWav{"NotRiff", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF/WAVE file"},
        BadWav{"Empty", {}, "not a RIFF/WAVE file"},
        BadWav{"NoFormat", WithoutChunk("fmt "), "no 'fmt ' chunk"},
        BadWav{"NoData", WithoutChunk("data"), "no 'data' chunk"},
        BadWav{"DataCutShort", Cut(Wav(WavSpec{}, Pcm16({1, 2, 3})), 2), "runs past the end of the file"},
        BadWav{"NoSamples", Wav(WavSpec{}, {}), "no samples"},
        BadWav{"ThreeChannels", Wav(Spec(1, 3, 16), Pcm16({1, 2, 3})), "3 channels are not supported"},
        BadWav{"Pcm12", Wav(Spec(1, 1, 12), {1, 2}), "PCM with 12 bits"},
        BadWav{"Float64", Wav(Spec(3, 1, 64), std::vector<std::uint8_t>(8)), "float samples of 64 bits"},
        BadWav{"Compressed", Wav(Spec(2, 1, 4), {1}), "the sample format 2 is not supported"},
        BadWav{"RateTooLow", Wav(Rate(100), Pcm16({1})), "the sample rate 100 Hz is out of range"},
        BadWav{"BlockSizeWrong", Wav(Align(3), Pcm16({1, 2, 3})), "the block size 3 does not fit"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- sound assets ----------------------------------------------------------------------------------------

struct SoundFolder {
    // Declared before the runtime, so it is destroyed after it and the files outlast the catalogue
    // that reads them.
    TempFolder folder{"audio-clip-assets"};
    engine::TestRuntime rt;

    SoundFolder() {
        engine::RegisterEngineTypes();
        WriteFile(folder.Path() / "tone.wav", ToneWav(0.5));
        std::filesystem::create_directories(folder.Path() / "sub");
        WriteFile(folder.Path() / "sub" / "deep.wav", ToneWav(0.25, 16000));
        // Has the RIFF and WAVE marks in place, so it is refused for what follows them and not as
        // some other kind of file.
        WriteFile(folder.Path() / "broken.wav", std::string("RIFF....WAVEjunk"));
        WriteSound(folder.Path(), "Tone", "50d00000000000000000000000000001", "tone.wav");
        WriteSound(folder.Path(), "Deep", "50d00000000000000000000000000002", "sub/deep.wav");
        WriteSound(folder.Path(), "Missing", "50d00000000000000000000000000003", "nowhere.wav");
        WriteSound(folder.Path(), "Broken", "50d00000000000000000000000000004", "broken.wav");
        // These two are refused for the form of their path, whether or not a file exists there.
        WriteSound(folder.Path(), "Escaping", "50d00000000000000000000000000005", "../tone.wav");
        WriteSound(folder.Path(), "Absolute", "50d00000000000000000000000000006", "/etc/passwd");
        // Written by hand, since this content file has to lack its "file" entry.
        WriteFile(folder.Path() / "NoFile.sound.json",
                  std::string(R"({"guid": "50d00000000000000000000000000007", "name": "NoFile", "address": "NoFile",
                                 "type": "sound"})"));
        // Comes last, when all the files are in place.
        Catalogue().Index(folder.Path());
    }
    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
};

TEST(AudioClipAsset, SoundFilesLoadAsClipsAndTheirWavFilesAreNotIndexed) {
    SoundFolder f;
    // The WAV files beside the content files are data, not content: indexing them is no problem.
    EXPECT_TRUE(f.Catalogue().IndexProblems().empty());
    // Six files from WriteSound and NoFile make 7; the three WAV files do not count. The unusable
    // sounds are indexed like the others, because their faults show up on loading.
    EXPECT_EQ(f.Catalogue().Count(), 7u);

    // One clip is asked for by its name and the other by its guid; both keys lead to a clip.
    std::shared_ptr<engine::AssetLoad<engine::AudioClip>> tone = f.Catalogue().LoadAsync<engine::AudioClip>("Tone");
    auto deep = f.Catalogue().LoadAsync<engine::AudioClip>("50d00000000000000000000000000002");
    // The loads are finished by a step of the runtime, and one is enough for both.
    f.rt.Step();
    ASSERT_TRUE(tone->Succeeded());
    ASSERT_TRUE(deep->Succeeded());
    // The length is in seconds: 0.5 s at 8000 Hz is 4000 samples.
    EXPECT_FLOAT_EQ(tone->Result()->Length(), 0.5f);
    EXPECT_EQ(tone->Result()->Frequency(), 8000);
    EXPECT_EQ(tone->Result()->Channels(), 1);
    EXPECT_FLOAT_EQ(deep->Result()->Length(), 0.25f);
    EXPECT_EQ(deep->Result()->Frequency(), 16000);
}

struct BadSound {
    // Both the content file's name and the key it is loaded by.
    const char* name;
    const char* error;  // part of the logged load error
};

void PrintTo(const BadSound& c, std::ostream* os) { *os << c.name; }

class BadSoundFile : public ::testing::TestWithParam<BadSound> {};

// A clip that cannot be used fails its load with the file and the reason in the log; nothing else breaks.
TEST_P(BadSoundFile, FailsItsLoadWithTheReasonInTheLog) {
    SoundFolder f;
    // Announced before the load starts, with the key the log line will carry.
    f.rt.ExpectError(std::string("Error on load audio clip by key '") + GetParam().name + "'");
    auto load = f.Catalogue().LoadAsync<engine::AudioClip>(GetParam().name);
    f.rt.Step();
    // A failed load is done as well, so code that waits on IsDone does not wait forever; it has to
    // ask Failed before using the result.
    ASSERT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    EXPECT_EQ(load->Result(), nullptr);
    EXPECT_TRUE(f.rt.Log().Contains(engine::log::Level::Error,
                                    std::string("Error on load audio clip by key '") + GetParam().name + "'"));
    // Checked apart from the line above: that one names the key, this one the reason.
    EXPECT_TRUE(f.rt.Log().Contains(engine::log::Level::Error, GetParam().error));
}

// The cases stop at different points: NoFile has no path, Escaping and Absolute have one that is
// not allowed, Missing has a proper path with no file behind it, and Broken has a file that does
// not decode.
INSTANTIATE_TEST_SUITE_P(AudioClipAsset, BadSoundFile,
                         ::testing::Values(BadSound{"Missing", "cannot read"}, BadSound{"Broken", "cannot be played"},
                                           BadSound{"Escaping", "may not leave the content file's folder"},
                                           BadSound{"Absolute", "must be a path relative to the content file"},
                                           BadSound{"NoFile", "'file' must name the sound's WAV file"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace AudioTests

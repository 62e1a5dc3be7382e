// The game's sound clips, made by simple synthesis (sines, noise, envelopes), written as 16-bit mono WAV files
// with a "sound" content file beside each.
//
//   posefight_soundgen --out content/audio      writes every clip
//   posefight_soundgen --check content/audio    exits 1, naming each clip, when the files differ from what
//                                               this program makes (samples may differ by 2 steps of 16 bits,
//                                               for the last bits of sin() on another machine)
//
// Everything is deterministic: noise comes from a fixed xorshift generator, GUIDs from the clip's name.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.85;  // of full scale, after normalising

using Samples = std::vector<double>;

class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 1u) {}
    /// -1..1
    double Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t m_state;
};

Samples Make(double seconds) { return Samples(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0); }
double Time(std::size_t i) { return static_cast<double>(i) / kRate; }
double Decay(double t, double tau) { return std::exp(-t / tau); }
// 0 to 1 over `attack` seconds.
double Attack(double t, double attack) { return attack > 0.0 ? std::min(t / attack, 1.0) : 1.0; }
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A soft square: odd harmonics 1, 3, 5 with falling weights.
double Soft(double phase) { return std::sin(phase) + std::sin(3 * phase) / 4.0 + std::sin(5 * phase) / 9.0; }
double Triangle(double phase) { return 2.0 / kPi * std::asin(std::sin(phase)); }

// Adds a tone of `freq` Hz from `start` for `length` seconds; `wave` takes the phase, `env` the note's time.
// With `wrap`, samples past the end continue at the start (seamless loops).
void AddTone(Samples& s, double start, double length, double freq, double gain,
             const std::function<double(double)>& wave, const std::function<double(double)>& env, bool wrap = false) {
    const std::size_t first = static_cast<std::size_t>(std::lround(start * kRate));
    const std::size_t count = static_cast<std::size_t>(std::lround(length * kRate));
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t i = first + k;
        if (i >= s.size()) {
            if (!wrap) break;
            i %= s.size();
        }
        const double t = Time(k);
        s[i] += gain * wave(2 * kPi * freq * t) * env(t);
    }
}

Samples Click() {
    Samples s = Make(0.06);
    Noise noise(11);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        s[i] = 0.6 * std::sin(2 * kPi * 1800 * t) * Decay(t, 0.008) + 0.25 * std::sin(2 * kPi * 900 * t) * Decay(t, 0.015) +
               0.35 * noise.Next() * Decay(t, 0.003);
    }
    return s;
}

Samples Coin() {
    Samples s = Make(0.5);
    auto env = [](double t) { return Attack(t, 0.003) * Decay(t, 0.12); };
    AddTone(s, 0.0, 0.09, Note(14), 0.5, Soft, [](double t) { return Attack(t, 0.003) * (t < 0.085 ? 1.0 : 0.0); });
    AddTone(s, 0.08, 0.42, Note(19), 0.5, Soft, env);
    return s;
}

Samples Hit() {
    Samples s = Make(0.3);
    Noise noise(23);
    double phase = 0.0, low = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        const double freq = 45.0 + 105.0 * Decay(t, 0.05);  // 150 Hz falling to 45 Hz
        phase += 2 * kPi * freq / kRate;
        low += 0.25 * (noise.Next() - low);                 // a dull thud of noise
        s[i] = std::sin(phase) * Decay(t, 0.08) + 0.8 * low * Decay(t, 0.02);
    }
    return s;
}

Samples Break() {
    Samples s = Make(0.45);
    Noise noise(37);
    // Shards: short bursts of noise at scattered times, each with a brightness of its own.
    auto unit = [&noise] { return noise.Next() * 0.5 + 0.5; };
    for (int shard = 0; shard < 16; ++shard) {
        // One draw a statement: the order of operands is not fixed, the order of statements is.
        const double u = unit();
        const double v = unit();
        const double start = shard == 0 ? 0.0 : 0.3 * u * v;
        const double tau = 0.006 + 0.02 * unit();
        const double bright = 0.3 + 0.6 * unit();
        const double gain = (shard == 0 ? 1.0 : 0.55) * Decay(start, 0.25);
        double prev = 0.0;
        const std::size_t first = static_cast<std::size_t>(std::lround(start * kRate));
        for (std::size_t i = first; i < s.size(); ++i) {
            const double t = Time(i - first);
            if (t > tau * 8) break;
            const double n = noise.Next();
            const double high = n - prev * (1.0 - bright);  // brighter shards keep more of the top
            prev = n;
            s[i] += gain * high * Decay(t, tau);
        }
    }
    return s;
}

Samples Whoosh() {
    Samples s = Make(0.5);
    Noise noise(41);
    double low = 0.0, band = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        const double shape = std::sin(kPi * t / 0.5);
        const double cutoff = 0.02 + 0.25 * shape * shape;  // the filter opens and closes with the swing
        low += cutoff * (noise.Next() - low);
        band += cutoff * (low - band);
        s[i] = (low - band) * shape * shape;
    }
    return s;
}

Samples WinJingle() {
    Samples s = Make(1.3);
    const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    auto wave = [](double p) { return 0.7 * Triangle(p) + 0.3 * std::sin(2 * p); };
    for (int n = 0; n < 3; ++n)
        AddTone(s, n * 0.12, 0.3, Note(notes[n]), 0.45, wave, [](double t) { return Attack(t, 0.004) * Decay(t, 0.09); });
    const double last = Note(notes[3]);
    AddTone(s, 0.36, 0.94, last, 0.55,
            [](double p) { return 0.7 * Triangle(p) + 0.3 * std::sin(2 * p); },
            [](double t) { return Attack(t, 0.006) * Decay(t, 0.35) * (1.0 + 0.08 * std::sin(2 * kPi * 6 * t)); });
    return s;
}

Samples LoseJingle() {
    Samples s = Make(1.45);
    const int notes[] = {-2, -3, -4};  // G4 F#4 F4, then E4 sagging
    auto wave = [](double p) { return std::sin(p) + 0.3 * std::sin(3 * p); };
    for (int n = 0; n < 3; ++n)
        AddTone(s, n * 0.25, 0.3, Note(notes[n]), 0.4, wave, [](double t) { return Attack(t, 0.01) * Decay(t, 0.14); });
    double phase = 0.0;
    const std::size_t first = static_cast<std::size_t>(std::lround(0.75 * kRate));
    for (std::size_t i = first; i < s.size(); ++i) {
        const double t = Time(i - first);
        const double freq = Note(-5) * (1.0 - 0.06 * t) * (1.0 + 0.012 * std::sin(2 * kPi * 5 * t));
        phase += 2 * kPi * freq / kRate;
        s[i] += 0.45 * wave(phase) * Attack(t, 0.01) * Decay(t, 0.3);
    }
    return s;
}

// Four bars at 120 beats a minute, C - Am - F - G; note tails run on into the start, so it loops seamlessly.
Samples MusicLoop() {
    constexpr double kBeat = 0.5;
    Samples s = Make(16 * kBeat);
    const int roots[] = {-21, -24, -28, -26};  // C3 A2 F2 G2
    const int chords[4][3] = {{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}};
    // Melody in eighths over the bar: semitones from A4, 99 for a rest.
    const int melody[4][8] = {{3, 99, 7, 10, 12, 10, 7, 99},
                              {7, 99, 3, 0, 3, 99, 7, 99},
                              {8, 99, 12, 8, 5, 3, 5, 99},
                              {10, 7, 5, 99, 2, 5, 7, 99}};
    auto pluck = [](double t) { return Attack(t, 0.004) * Decay(t, 0.18); };
    auto pad = [](double t) { return Attack(t, 0.08) * Decay(t, 1.2); };
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * 4 * kBeat;
        for (int beat = 0; beat < 4; ++beat)
            AddTone(s, start + beat * kBeat, 0.6, Note(roots[bar]), beat % 2 ? 0.3 : 0.42,
                    [](double p) { return std::sin(p) + 0.2 * std::sin(2 * p); }, pluck, true);
        for (int tone : chords[bar])
            AddTone(s, start, 2.6, Note(tone - 12), 0.1, [](double p) { return std::sin(p) + 0.1 * std::sin(3 * p); },
                    pad, true);
        for (int eighth = 0; eighth < 8; ++eighth) {
            if (melody[bar][eighth] == 99) continue;
            AddTone(s, start + eighth * kBeat / 2, 0.5, Note(melody[bar][eighth]), 0.22,
                    [](double p) { return 0.6 * Triangle(p) + 0.4 * std::sin(p); },
                    [](double t) { return Attack(t, 0.005) * Decay(t, 0.16); }, true);
        }
    }
    return s;
}

// The publisher tool's sounds, one per sound of its player that the clips above do not cover.

// A till's two bright notes over a short rattle of coins.
Samples StoreBuy() {
    Samples s = Make(0.55);
    Noise noise(53);
    auto bell = [](double p) { return std::sin(p) + 0.35 * std::sin(2.76 * p) + 0.2 * std::sin(5.4 * p); };
    AddTone(s, 0.0, 0.3, Note(19), 0.45, bell, [](double t) { return Attack(t, 0.002) * Decay(t, 0.08); });
    AddTone(s, 0.09, 0.46, Note(26), 0.5, bell, [](double t) { return Attack(t, 0.002) * Decay(t, 0.14); });
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        const double rattle = 0.5 + 0.5 * std::sin(2 * kPi * 38 * t);  // coins tumbling, 38 times a second
        s[i] += 0.12 * noise.Next() * rattle * Attack(t, 0.01) * Decay(t, 0.12);
    }
    return s;
}

// A soft pop: a falling sine with a tick on top.
Samples StoreSwitch() {
    Samples s = Make(0.12);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        phase += 2 * kPi * (500.0 + 700.0 * Decay(t, 0.02)) / kRate;
        s[i] = std::sin(phase) * Attack(t, 0.002) * Decay(t, 0.035);
    }
    return s;
}

// A roulette: ticks that slow down, each a little lower.
Samples Random() {
    Samples s = Make(0.9);
    Noise noise(59);
    double at = 0.0, gap = 0.035;
    for (int tick = 0; at < 0.82; ++tick) {
        const double freq = 2400.0 - tick * 40.0;
        AddTone(s, at, 0.03, freq, 0.5, [](double p) { return std::sin(p); },
                [](double t) { return Attack(t, 0.001) * Decay(t, 0.006); });
        const std::size_t first = static_cast<std::size_t>(std::lround(at * kRate));
        for (std::size_t k = 0; k < 60 && first + k < s.size(); ++k) s[first + k] += 0.2 * noise.Next() * Decay(Time(k), 0.002);
        at += gap;
        gap *= 1.09;
    }
    return s;
}

// A short soft drag: band-passed noise that swells and fades.
Samples Move() {
    Samples s = Make(0.18);
    Noise noise(61);
    double low = 0.0, band = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        const double shape = std::sin(kPi * t / 0.18);
        low += 0.18 * (noise.Next() - low);
        band += 0.18 * (low - band);
        s[i] = (low - band) * shape;
    }
    return s;
}

// A shimmer of quick high notes rising (a new outfit).
Samples Skins() {
    Samples s = Make(0.8);
    const int notes[] = {15, 19, 22, 27, 31, 34};
    for (int n = 0; n < 6; ++n)
        AddTone(s, n * 0.07, 0.4, Note(notes[n]), 0.3, [](double p) { return std::sin(p) + 0.2 * std::sin(3 * p); },
                [](double t) { return Attack(t, 0.003) * Decay(t, 0.1) * (1.0 + 0.3 * std::sin(2 * kPi * 18 * t)); });
    return s;
}

// A camera: the shutter's two clicks around a short burst of noise.
Samples Photo() {
    Samples s = Make(0.3);
    Noise noise(67);
    auto click = [&s, &noise](double start, double gain) {
        const std::size_t first = static_cast<std::size_t>(std::lround(start * kRate));
        for (std::size_t k = 0; first + k < s.size() && k < 400; ++k) {
            const double t = Time(k);
            s[first + k] += gain * (0.6 * noise.Next() + 0.5 * std::sin(2 * kPi * 3200 * t)) * Decay(t, 0.004);
        }
    };
    click(0.0, 1.0);
    for (std::size_t i = static_cast<std::size_t>(0.01 * kRate); i < static_cast<std::size_t>(0.09 * kRate); ++i)
        s[i] += 0.25 * noise.Next() * Decay(Time(i) - 0.01, 0.03);
    click(0.09, 0.8);
    return s;
}

// A bar filling up: a tone gliding an octave up.
Samples ProgressUp() {
    Samples s = Make(0.5);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        phase += 2 * kPi * Note(3) * std::pow(2.0, t / 0.45) / kRate;
        s[i] = Soft(phase) * Attack(t, 0.01) * (t < 0.42 ? 1.0 : Decay(t - 0.42, 0.02));
    }
    return s;
}

// A quick slide past the camera: a noise sweep from low to high.
Samples Switch() {
    Samples s = Make(0.35);
    Noise noise(71);
    double low = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        const double cutoff = 0.03 + 0.5 * (t / 0.35);
        low += cutoff * (noise.Next() - low);
        s[i] = low * std::sin(kPi * t / 0.35);
    }
    return s;
}

// A clear bell for a score.
Samples Score() {
    Samples s = Make(0.8);
    AddTone(s, 0.0, 0.8, Note(22), 0.6,
            [](double p) { return std::sin(p) + 0.4 * std::sin(2.0 * p) + 0.25 * std::sin(3.01 * p); },
            [](double t) { return Attack(t, 0.002) * Decay(t, 0.22); });
    return s;
}

// A fanfare with confetti pops: three rising chords, then a held one.
Samples Fanfare() {
    Samples s = Make(1.6);
    Noise noise(73);
    const int chords[4][3] = {{3, 7, 10}, {5, 8, 12}, {7, 10, 14}, {15, 19, 22}};
    auto brass = [](double p) { return Soft(p) + 0.3 * std::sin(2 * p); };
    for (int c = 0; c < 4; ++c) {
        const double start = c * 0.16;
        const double length = c == 3 ? 1.1 : 0.2;
        for (int tone : chords[c])
            AddTone(s, start, length, Note(tone), 0.2, brass,
                    [c](double t) { return Attack(t, 0.01) * Decay(t, c == 3 ? 0.45 : 0.09); });
    }
    for (int pop = 0; pop < 5; ++pop) {
        const std::size_t first = static_cast<std::size_t>(std::lround((0.5 + 0.13 * pop) * kRate));
        for (std::size_t k = 0; first + k < s.size() && k < 900; ++k) s[first + k] += 0.3 * noise.Next() * Decay(Time(k), 0.01);
    }
    return s;
}

// A level lost: three low notes sliding down.
Samples LevelLose() {
    Samples s = Make(1.3);
    const int notes[] = {-14, -16, -19};
    for (int n = 0; n < 3; ++n) {
        const double start = n * 0.32;
        double phase = 0.0;
        const std::size_t first = static_cast<std::size_t>(std::lround(start * kRate));
        const std::size_t count = static_cast<std::size_t>(std::lround((n == 2 ? 0.65 : 0.34) * kRate));
        for (std::size_t k = 0; k < count && first + k < s.size(); ++k) {
            const double t = Time(k);
            phase += 2 * kPi * Note(notes[n]) * (1.0 - (n == 2 ? 0.08 * t : 0.0)) / kRate;
            s[first + k] += 0.45 * Triangle(phase) * Attack(t, 0.01) * Decay(t, n == 2 ? 0.3 : 0.12);
        }
    }
    return s;
}

// Two bars of a beat to dance to: kick, clap and a bass line.
Samples Dance() {
    constexpr double kBeat = 0.25;
    Samples s = Make(8 * kBeat);
    Noise noise(79);
    const int bass[8] = {-21, -21, -9, -21, -16, -16, -4, -14};
    for (int b = 0; b < 8; ++b) {
        const double start = b * kBeat;
        double phase = 0.0;
        const std::size_t first = static_cast<std::size_t>(std::lround(start * kRate));
        for (std::size_t k = 0; k < static_cast<std::size_t>(0.2 * kRate) && first + k < s.size(); ++k) {
            const double t = Time(k);
            phase += 2 * kPi * (50.0 + 90.0 * Decay(t, 0.03)) / kRate;  // the kick on every beat
            s[first + k] += 0.8 * std::sin(phase) * Decay(t, 0.09);
            if (b % 2 == 1) s[first + k] += 0.35 * noise.Next() * Decay(t, 0.03);  // the clap on the off-beats
        }
        AddTone(s, start + kBeat / 2, kBeat / 2, Note(bass[b]), 0.3, Soft,
                [](double t) { return Attack(t, 0.005) * Decay(t, 0.06); });
    }
    return s;
}

struct Recipe {
    const char* name;
    Samples (*make)();
    bool loops;  // a loop keeps its ends as they are; anything else fades out over its last 15 ms
};

const Recipe kRecipes[] = {
    {"Click", Click, false},         {"Coin", Coin, false},           {"Hit", Hit, false},
    {"Break", Break, false},         {"Whoosh", Whoosh, false},       {"WinJingle", WinJingle, false},
    {"LoseJingle", LoseJingle, false}, {"MusicLoop", MusicLoop, true},
    {"StoreBuy", StoreBuy, false},     {"StoreSwitch", StoreSwitch, false}, {"Random", Random, false},
    {"Move", Move, false},             {"Skins", Skins, false},         {"Photo", Photo, false},
    {"ProgressUp", ProgressUp, false}, {"Switch", Switch, false},       {"Score", Score, false},
    {"Fanfare", Fanfare, false},       {"LevelLose", LevelLose, false}, {"Dance", Dance, false},
};

Samples Finish(const Recipe& r) {
    Samples s = r.make();
    if (!r.loops) {
        const std::size_t fade = std::min(s.size(), static_cast<std::size_t>(0.015 * kRate));
        for (std::size_t k = 0; k < fade; ++k) s[s.size() - 1 - k] *= static_cast<double>(k) / fade;
    }
    return s;
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<std::uint8_t> Wav(Samples s) {
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    const double scale = peak > 0.0 ? kPeak / peak : 0.0;
    std::vector<std::uint8_t> out;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (double v : s) {
        const long q = std::lround(std::clamp(v * scale, -1.0, 1.0) * 32767.0);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return out;
}

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Guid(const std::string& name) {
    char buffer[33];
    std::snprintf(buffer, sizeof buffer, "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv1a("posefight/audio/" + name)),
                  static_cast<unsigned long long>(Fnv1a(name + "/posefight/audio")));
    return buffer;
}

std::string SoundJson(const std::string& name) {
    return "{\n  \"guid\": \"" + Guid(name) + "\",\n  \"name\": \"" + name + "\",\n  \"address\": \"Audio/" + name +
           "\",\n  \"type\": \"sound\",\n  \"file\": \"" + name + ".wav\"\n}\n";
}

bool ReadAll(const std::filesystem::path& file, std::vector<std::uint8_t>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

constexpr std::size_t kWavHeader = 44;

// Same header, samples within `tolerance` steps.
bool SameWav(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int tolerance) {
    if (a.size() != b.size() || a.size() < kWavHeader || !std::equal(a.begin(), a.begin() + kWavHeader, b.begin()))
        return false;
    for (std::size_t i = kWavHeader; i + 1 < a.size(); i += 2) {
        const int x = static_cast<std::int16_t>(a[i] | (a[i + 1] << 8));
        const int y = static_cast<std::int16_t>(b[i] | (b[i + 1] << 8));
        if (std::abs(x - y) > tolerance) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "--out" && std::string(argv[1]) != "--check")) {
        std::fprintf(stderr, "usage: %s --out DIR | --check DIR\n", argv[0]);
        return 2;
    }
    const bool check = std::string(argv[1]) == "--check";
    const std::filesystem::path dir(argv[2]);
    if (!check) std::filesystem::create_directories(dir);
    int differ = 0;
    for (const Recipe& r : kRecipes) {
        const std::string name = r.name;
        const std::vector<std::uint8_t> wav = Wav(Finish(r));
        const std::string json = SoundJson(name);
        const std::vector<std::uint8_t> jsonBytes(json.begin(), json.end());
        if (check) {
            std::vector<std::uint8_t> haveWav, haveJson;
            const bool ok = ReadAll(dir / (name + ".wav"), haveWav) && ReadAll(dir / (name + ".sound.json"), haveJson) &&
                            SameWav(wav, haveWav, 2) && haveJson == jsonBytes;
            if (!ok) {
                std::fprintf(stderr, "%s: differs from what posefight_soundgen makes; run it with --out %s\n",
                             name.c_str(), dir.generic_string().c_str());
                ++differ;
            }
            continue;
        }
        if (!Write(dir / (name + ".wav"), wav) || !Write(dir / (name + ".sound.json"), jsonBytes)) {
            std::fprintf(stderr, "%s: cannot write into %s\n", name.c_str(), dir.generic_string().c_str());
            return 1;
        }
        std::printf("%s: %.2f s\n", name.c_str(), (wav.size() - kWavHeader) / 2.0 / kRate);
    }
    if (check) {
        if (differ) return 1;
        std::printf("%zu clips match\n", std::size(kRecipes));
    }
    return 0;
}

// The final screen's music: 16 bars at 120 beats a minute (32 s) of melody, chords, bass and drums,
// rendered as a loop: every note's tail and the reverb wrap round to the start, so it repeats seamlessly.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tools/assets/assets.h"
#include "tools/assets/noise.h"

namespace {

constexpr int Rate = 44100;
constexpr double TwoPi = 6.283185307179586;
constexpr double Beat = 0.5;           // seconds
constexpr int Bars = 16;
constexpr int LoopSamples = static_cast<int>(Bars * 4 * Beat * Rate);  // exactly 32 s

// One bar per row: its chord (three notes and the bass root, as MIDI numbers) and the melody in eighths,
// written "note:eighths" with "r" for a rest.
struct Bar {
    int chord[3];
    int root;
    const char* melody;
};

const Bar Song[Bars] = {
    {{60, 64, 67}, 36, "E5:1 G5:1 C6:2 B5:2 G5:2"},      // C
    {{57, 60, 64}, 45, "A5:2 C6:1 A5:1 E5:4"},           // Am
    {{57, 60, 65}, 41, "F5:1 A5:1 C6:2 D6:2 C6:2"},      // F
    {{55, 59, 62}, 43, "B5:2 A5:1 G5:1 D5:4"},           // G
    {{60, 64, 67}, 36, "E5:1 G5:1 C6:2 E6:2 D6:1 C6:1"}, // C
    {{57, 60, 64}, 45, "C6:2 B5:1 A5:1 E5:2 A5:2"},      // Am
    {{57, 62, 65}, 38, "F5:2 A5:1 D6:1 C6:2 A5:2"},      // Dm
    {{55, 59, 62}, 43, "B5:2 G5:2 D6:4"},                // G
    {{57, 60, 65}, 41, "C6:2 A5:2 F5:2 A5:2"},           // F
    {{55, 59, 62}, 43, "D6:2 B5:2 G5:2 B5:2"},           // G
    {{55, 59, 64}, 40, "E6:2 D6:1 B5:1 G5:2 B5:2"},      // Em
    {{57, 60, 64}, 45, "C6:3 B5:1 A5:4"},                // Am
    {{57, 60, 65}, 41, "A5:1 C6:1 F6:2 E6:2 C6:2"},      // F
    {{55, 59, 62}, 43, "D6:1 B5:1 G5:2 A5:1 B5:1 D6:2"}, // G
    {{60, 64, 67}, 36, "E6:2 G5:2 C6:4"},                // C
    {{55, 59, 62}, 43, "B5:2 D6:2 G5:2 r:2"},            // G, leading back to the first bar
};
static_assert(sizeof(Song) / sizeof(Song[0]) == Bars, "one row per bar");

double noteHz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// "C6" -> 84; "r" -> -1.
int parseNote(const char* s)
{
    static const int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s[0] == 'r') return -1;
    int n = steps[s[0] - 'A'];
    int i = 1;
    if (s[i] == '#') {
        ++n;
        ++i;
    }
    return 12 * (s[i] - '0' + 1) + n;
}

// Adds one sample into the loop, wrapping past its end to the start.
void addAt(std::vector<float>& loop, long index, double v)
{
    long n = static_cast<long>(loop.size());
    loop[((index % n) + n) % n] += static_cast<float>(v);
}

// The lead voice: a soft square-ish tone with a little vibrato.
void playLead(std::vector<float>& loop, double start, double length, int midi, double gain)
{
    const double hz = noteHz(midi), tail = 0.25;
    const long n = static_cast<long>((length + tail) * Rate), at = static_cast<long>(start * Rate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / Rate;
        double env = std::min(1.0, t / 0.01) * (t < length ? 1.0 - 0.35 * t / length : 0.65 * std::exp(-(t - length) / 0.06));
        phase += TwoPi * hz * (1.0 + 0.004 * std::sin(TwoPi * 5.5 * t) * std::min(1.0, t / 0.2)) / Rate;
        double v = std::sin(phase) + 0.3 * std::sin(3 * phase) / 3 + 0.12 * std::sin(5 * phase) / 5 + 0.2 * std::sin(2 * phase);
        addAt(loop, at + i, gain * env * v);
    }
}

// A plucked string (Karplus-Strong) for the broken chords: our own noise starts it, so it is the same every run.
void playPluck(std::vector<float>& loop, double start, int midi, double gain, Rng& rng)
{
    const int period = static_cast<int>(std::lround(Rate / noteHz(midi)));
    std::vector<float> ring(period);
    for (float& r : ring) r = randomUnit(rng) * 2.0f - 1.0f;
    const long n = static_cast<long>(0.9 * Rate), at = static_cast<long>(start * Rate);
    float prev = 0;
    for (long i = 0; i < n; ++i) {
        float& r = ring[i % period];
        float out = r;
        r = 0.996f * 0.5f * (r + prev);
        prev = out;
        double fade = i > n - 2000 ? (n - i) / 2000.0 : 1.0;
        addAt(loop, at + i, gain * fade * out);
    }
}

void playBass(std::vector<float>& loop, double start, double length, int midi, double gain)
{
    const double hz = noteHz(midi);
    const long n = static_cast<long>((length + 0.1) * Rate), at = static_cast<long>(start * Rate);
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / Rate;
        double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.5) * (t < length ? 1.0 : std::exp(-(t - length) / 0.02));
        double v = std::sin(TwoPi * hz * t) + 0.35 * std::sin(TwoPi * 2 * hz * t) + 0.1 * std::sin(TwoPi * 3 * hz * t);
        addAt(loop, at + i, gain * env * v);
    }
}

void playKick(std::vector<float>& loop, double start, double gain)
{
    const long n = static_cast<long>(0.3 * Rate), at = static_cast<long>(start * Rate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / Rate;
        phase += TwoPi * (48 + 90 * std::exp(-t / 0.03)) / Rate;
        addAt(loop, at + i, gain * std::min(1.0, t / 0.002) * std::exp(-t / 0.09) * std::sin(phase));
    }
}

void playSnare(std::vector<float>& loop, double start, double gain, Rng& rng)
{
    const long n = static_cast<long>(0.2 * Rate), at = static_cast<long>(start * Rate);
    double lp = 0;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / Rate;
        double noiseV = randomUnit(rng) * 2.0 - 1.0;
        lp += 0.5 * (noiseV - lp);
        double v = 0.8 * lp * std::exp(-t / 0.05) + 0.4 * std::sin(TwoPi * 190 * t) * std::exp(-t / 0.03);
        addAt(loop, at + i, gain * std::min(1.0, t / 0.001) * v);
    }
}

void playHat(std::vector<float>& loop, double start, double gain, Rng& rng)
{
    const long n = static_cast<long>(0.05 * Rate), at = static_cast<long>(start * Rate);
    double prev = 0;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / Rate;
        double noiseV = randomUnit(rng) * 2.0 - 1.0;
        double high = noiseV - prev;  // a crude high-pass: the hiss without the body
        prev = noiseV;
        addAt(loop, at + i, gain * std::min(1.0, t / 0.001) * std::exp(-t / 0.012) * high);
    }
}

// A small reverb (four combs into two all-passes), run round the loop until it settles, so its tail
// at the end is what flows into the start.
std::vector<float> reverbLoop(const std::vector<float>& dry)
{
    const int combLen[4] = {1557, 1617, 1491, 1422};
    const int allLen[2] = {225, 556};
    std::vector<std::vector<float>> combs(4), alls(2);
    for (int k = 0; k < 4; ++k) combs[k].assign(combLen[k], 0.0f);
    for (int k = 0; k < 2; ++k) alls[k].assign(allLen[k], 0.0f);
    int ci[4] = {0, 0, 0, 0}, ai[2] = {0, 0};
    float damp[4] = {0, 0, 0, 0};
    std::vector<float> wet(dry.size());
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < dry.size(); ++i) {
            float in = dry[i] * 0.25f, sum = 0;
            for (int k = 0; k < 4; ++k) {
                float out = combs[k][ci[k]];
                damp[k] = out * 0.7f + damp[k] * 0.3f;
                combs[k][ci[k]] = in + damp[k] * 0.8f;
                ci[k] = (ci[k] + 1) % combLen[k];
                sum += out;
            }
            for (int k = 0; k < 2; ++k) {
                float buf = alls[k][ai[k]];
                float out = -sum + buf;
                alls[k][ai[k]] = sum + buf * 0.5f;
                ai[k] = (ai[k] + 1) % allLen[k];
                sum = out;
            }
            wet[i] = sum;
        }
    return wet;
}

}  // namespace

Wave makeMusic()
{
    std::vector<float> lead(LoopSamples, 0.0f), band(LoopSamples, 0.0f);
    Rng rng = makeRng(501);
    for (int bar = 0; bar < Bars; ++bar) {
        const Bar& b = Song[bar];
        const double barStart = bar * 4 * Beat;
        // Melody.
        double at = barStart;
        char note[8];
        for (const char* p = b.melody; *p;) {
            int len = 0;
            while (p[len] && p[len] != ':') ++len;
            std::memcpy(note, p, len);
            note[len] = 0;
            p += len + 1;
            int eighths = std::atoi(p);
            while (*p && *p != ' ') ++p;
            while (*p == ' ') ++p;
            int midi = parseNote(note);
            double length = eighths * Beat / 2;
            if (midi >= 0) playLead(lead, at, length * 0.92, midi, 0.30);
            at += length;
        }
        // Broken chords in eighths, the top note an octave up on the off-beats of the second half.
        const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            int midi = b.chord[pattern[e]] + (e >= 4 && (e & 1) ? 12 : 0);
            playPluck(band, barStart + e * Beat / 2, midi, e == 0 ? 0.22 : 0.16, rng);
        }
        // Bass: root, pick-up, fifth, root.
        playBass(band, barStart, 1.4 * Beat, b.root, 0.42);
        playBass(band, barStart + 1.5 * Beat, 0.45 * Beat, b.root, 0.32);
        playBass(band, barStart + 2 * Beat, 0.9 * Beat, b.root + 7, 0.36);
        playBass(band, barStart + 3 * Beat, 0.9 * Beat, b.root + 12, 0.30);
        // Drums.
        playKick(band, barStart, 0.7);
        playKick(band, barStart + 2 * Beat, 0.6);
        if (bar % 4 == 3) playKick(band, barStart + 3.5 * Beat, 0.45);
        playSnare(band, barStart + Beat, 0.30, rng);
        playSnare(band, barStart + 3 * Beat, 0.30, rng);
        for (int e = 0; e < 8; ++e) playHat(band, barStart + e * Beat / 2, (e & 1) ? 0.05 : 0.09, rng);
    }
    // A soft echo on the melody, three eighths late, wrapped like everything else.
    const long echo = static_cast<long>(1.5 * Beat * Rate);
    std::vector<float> mix(LoopSamples);
    for (long i = 0; i < LoopSamples; ++i)
        mix[i] = lead[i] + 0.28f * lead[((i - echo) % LoopSamples + LoopSamples) % LoopSamples] + band[i];
    std::vector<float> wet = reverbLoop(mix);
    Wave w;
    w.rate = Rate;
    w.samples.resize(LoopSamples);
    double mean = 0;
    for (long i = 0; i < LoopSamples; ++i) {
        w.samples[i] = mix[i] + 0.5f * wet[i];
        mean += w.samples[i];
    }
    mean /= LoopSamples;
    float peak = 0;
    for (float& s : w.samples) {
        s -= static_cast<float>(mean);
        peak = std::max(peak, std::fabs(s));
    }
    const float gain = 0.70f / peak;  // about -3 dBFS at the loudest moment
    for (float& s : w.samples) s *= gain;
    return w;
}

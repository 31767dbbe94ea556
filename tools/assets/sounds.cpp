// The six sound cues, synthesised: a blip, a sonar ping, a stone scrape, a chime, applause and the
// looping final music; and the WAV writer.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assets/assets.h"
#include "tools/assets/noise.h"

namespace {

constexpr int Rate = 44100;
constexpr double TwoPi = 6.283185307179586;

Wave makeWave(double seconds)
{
    Wave w;
    w.rate = Rate;
    w.samples.assign(static_cast<size_t>(seconds * Rate), 0.0f);
    return w;
}

// Short fades at both ends so that no cue starts or stops with a click.
void fadeEnds(Wave& w, double inSeconds, double outSeconds)
{
    const size_t n = w.samples.size();
    const size_t in = static_cast<size_t>(inSeconds * Rate), out = static_cast<size_t>(outSeconds * Rate);
    for (size_t i = 0; i < in && i < n; ++i) w.samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(3.14159265 * i / in));
    for (size_t i = 0; i < out && i < n; ++i)
        w.samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(3.14159265 * i / out));
}

// Removes the mean and scales the peak to `peakDb` below full scale.
void finish(Wave& w, double peakDb)
{
    double mean = 0;
    for (float s : w.samples) mean += s;
    mean /= std::max<size_t>(1, w.samples.size());
    float peak = 0;
    for (float& s : w.samples) {
        s -= static_cast<float>(mean);
        peak = std::max(peak, std::fabs(s));
    }
    if (peak <= 0) return;
    float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0)) / peak;
    for (float& s : w.samples) s *= gain;
}

// A one-pole high-pass at `hz`, to keep rumble and offset out.
void highPass(std::vector<float>& x, double hz)
{
    double a = std::exp(-TwoPi * hz / Rate), prevIn = 0, prevOut = 0;
    for (float& s : x) {
        double out = a * (prevOut + s - prevIn);
        prevIn = s;
        prevOut = out;
        s = static_cast<float>(out);
    }
}

// A two-pole resonant band-pass (state-variable filter) for shaping noise.
struct BandPass {
    double low = 0, band = 0;
};

float bandPass(BandPass& f, float in, double hz, double q)
{
    double k = 2.0 * std::sin(3.14159265 * std::min(hz, Rate / 6.0) / Rate);
    double high = in - f.low - f.band / q;
    f.band += k * high;
    f.low += k * f.band;
    return static_cast<float>(f.band);
}

float noise(Rng& rng)
{
    return randomUnit(rng) * 2.0f - 1.0f;
}

double noteHz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace

Wave makeChooseSound()
{
    // A soft, short wooden blip: a falling sine with a breath of filtered noise at its start.
    Wave w = makeWave(0.09);
    Rng rng = makeRng(401);
    BandPass bp;
    double phase = 0;
    for (size_t i = 0; i < w.samples.size(); ++i) {
        double t = static_cast<double>(i) / Rate;
        double hz = 880 + 500 * std::exp(-t / 0.012);
        phase += TwoPi * hz / Rate;
        double tone = std::sin(phase) * std::exp(-t / 0.025);
        double tick = bandPass(bp, noise(rng), 3000, 2.0) * std::exp(-t / 0.003);
        w.samples[i] = static_cast<float>(0.8 * tone + 0.5 * tick);
    }
    fadeEnds(w, 0.002, 0.01);
    finish(w, -6.0);
    return w;
}

Wave makeRadarSound()
{
    // A sonar ping: a pure tone that rings out, with two fainter echoes and a soft shimmer.
    Wave w = makeWave(0.75);
    const double echoes[3][2] = {{0.0, 1.0}, {0.18, 0.35}, {0.36, 0.12}};
    for (size_t i = 0; i < w.samples.size(); ++i) {
        double t = static_cast<double>(i) / Rate, v = 0;
        for (const auto& e : echoes) {
            double te = t - e[0];
            if (te < 0) continue;
            double attack = std::min(1.0, te / 0.004);
            double env = attack * std::exp(-te / 0.11);
            v += e[1] * env * (std::sin(TwoPi * 1480 * te) + 0.25 * std::sin(TwoPi * 1487 * te + 1.0) +
                               0.08 * std::sin(TwoPi * 2960 * te));
        }
        w.samples[i] = static_cast<float>(v);
    }
    fadeEnds(w, 0.003, 0.05);
    finish(w, -4.0);
    return w;
}

Wave makeDragSound()
{
    // A stone scraping over the floor: band-passed noise that grinds in uneven stick-slip bursts.
    Wave w = makeWave(0.32);
    Rng rng = makeRng(402);
    BandPass grind, rasp;
    double slip = 0, slipPhase = 0;
    for (size_t i = 0; i < w.samples.size(); ++i) {
        double t = static_cast<double>(i) / Rate;
        slipPhase += TwoPi * (34 + 8 * std::sin(t * 9)) / Rate;
        if (slipPhase > TwoPi) {
            slipPhase -= TwoPi;
            slip = 0.5 + 0.5 * randomUnit(rng);
        }
        double bursts = 0.55 + 0.45 * slip * (0.5 + 0.5 * std::sin(slipPhase));
        float n = noise(rng);
        double body = bandPass(grind, n, 420 + 120 * std::sin(t * 23), 3.0);
        double top = bandPass(rasp, n, 2300, 4.0);
        double env = std::min(1.0, t / 0.015) * std::min(1.0, (0.32 - t) / 0.08);
        w.samples[i] = static_cast<float>(env * bursts * (0.9 * body + 0.35 * top));
    }
    highPass(w.samples, 60);
    fadeEnds(w, 0.004, 0.01);
    finish(w, -5.0);
    return w;
}

Wave makeChimeSound()
{
    // A bright rising chime: four bell notes of a major chord, one after another.
    Wave w = makeWave(0.95);
    const int notes[4] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int k = 0; k < 4; ++k) {
        double start = 0.07 * k, hz = noteHz(notes[k]);
        for (size_t i = static_cast<size_t>(start * Rate); i < w.samples.size(); ++i) {
            double t = static_cast<double>(i) / Rate - start;
            double attack = std::min(1.0, t / 0.003);
            // Bell partials: the inharmonic ones die away first.
            double v = std::sin(TwoPi * hz * t) * std::exp(-t / 0.28) +
                       0.35 * std::sin(TwoPi * hz * 2.76 * t) * std::exp(-t / 0.09) +
                       0.15 * std::sin(TwoPi * hz * 5.40 * t) * std::exp(-t / 0.04);
            w.samples[i] += static_cast<float>(attack * v * (0.7 + 0.1 * k));
        }
    }
    fadeEnds(w, 0.002, 0.12);
    finish(w, -4.0);
    return w;
}

Wave makeApplause()
{
    // Applause: forty people clapping at their own pace, each clap a short burst of band-passed noise.
    const double length = 2.0;
    Wave w = makeWave(length);
    Rng rng = makeRng(403);
    std::vector<float> burst(static_cast<size_t>(0.03 * Rate));
    for (int person = 0; person < 40; ++person) {
        double rate = randomRange(rng, 3.2f, 5.5f);
        double t = randomRange(rng, 0.0f, 0.25f);
        double loud = randomRange(rng, 0.4f, 1.0f);
        double centre = randomRange(rng, 900, 2600);
        while (t < length - 0.05) {
            BandPass bp;
            double decay = randomRange(rng, 0.004f, 0.009f);
            for (size_t i = 0; i < burst.size(); ++i)
                burst[i] = bandPass(bp, noise(rng), centre, 1.3) * static_cast<float>(std::exp(-(i / double(Rate)) / decay));
            // The crowd swells in and dies away.
            double swell = std::min(1.0, t / 0.25) * std::min(1.0, (length - t) / 0.7);
            size_t at = static_cast<size_t>(t * Rate);
            for (size_t i = 0; i < burst.size() && at + i < w.samples.size(); ++i)
                w.samples[at + i] += static_cast<float>(loud * swell * burst[i]);
            t += (1.0 / rate) * randomRange(rng, 0.85f, 1.15f);
        }
    }
    highPass(w.samples, 120);
    fadeEnds(w, 0.005, 0.05);
    finish(w, -3.0);
    return w;
}

bool writeWav(const std::string& path, const Wave& wave)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(wave.samples.size() * 2);
    std::vector<unsigned char> b;
    auto put16 = [&b](uint32_t v) {
        b.push_back(v & 0xff);
        b.push_back((v >> 8) & 0xff);
    };
    auto put32 = [&put16](uint32_t v) {
        put16(v & 0xffff);
        put16(v >> 16);
    };
    auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(wave.rate);
    put32(wave.rate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (float s : wave.samples) {
        long v = std::lround(std::max(-1.0f, std::min(1.0f, s)) * 32767.0f);
        put16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return (std::fclose(f) == 0) && ok;
}

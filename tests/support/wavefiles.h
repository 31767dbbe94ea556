// Sound files for the tests and the fuzzers' seeds, built byte by byte: waves of any header, and the other
// formats the mixer would decode if it were let (a MIDI song, a tracker module).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A wave file with a plain 16-byte "fmt " chunk (or a longer one with `extra` after it) and a "data" chunk.
inline std::vector<uint8_t> waveFile(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                                     uint16_t blockAlign, const std::vector<uint8_t>& extra,
                                     const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> out;
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    auto u16 = [&](uint32_t v) { out.push_back(static_cast<uint8_t>(v)); out.push_back(static_cast<uint8_t>(v >> 8)); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    const uint32_t fmtSize = 16 + (extra.empty() ? 0 : 2 + static_cast<uint32_t>(extra.size()));
    text("RIFF");
    u32(4 + 8 + fmtSize + 8 + static_cast<uint32_t>(data.size()) + (data.size() & 1));
    text("WAVE");
    text("fmt ");
    u32(fmtSize);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * blockAlign / (format == 2 || format == 0x11 ? 256 : 1));
    u16(blockAlign);
    u16(bits);
    if (!extra.empty()) {
        u16(static_cast<uint32_t>(extra.size()));
        out.insert(out.end(), extra.begin(), extra.end());
    }
    text("data");
    u32(static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1)
        out.push_back(0);
    return out;
}

// `bytes` bytes of a sawtooth: loud, and different in every byte position.
inline std::vector<uint8_t> sawtooth(size_t bytes)
{
    std::vector<uint8_t> data(bytes);
    for (size_t i = 0; i < bytes; ++i)
        data[i] = static_cast<uint8_t>(i * 37 + (i >> 5) * 11);
    return data;
}

// A big-endian field of `bytes` bytes, appended.
inline void appendBe(std::vector<uint8_t>& out, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// `frames` frames of an 8-bit mono sawtooth at `rate`, under a plain header: the long low-rate cue.
inline std::vector<uint8_t> lowRateWave(uint32_t rate, uint32_t frames)
{
    return waveFile(1, 1, rate, 8, 1, {}, sawtooth(frames));
}

// A standard MIDI file of one track: a tempo, middle C held for a beat, the end of the track.
inline std::vector<uint8_t> midiSong()
{
    std::vector<uint8_t> track = {
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo: 500,000 microseconds a beat
        0x00, 0xC0, 0x00,                          // piano
        0x00, 0x90, 0x3C, 0x64,                    // middle C on
        0x60, 0x80, 0x3C, 0x00,                    // a beat later, off
        0x00, 0xFF, 0x2F, 0x00,                    // end of track
    };
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    appendBe(out, 6, 4);
    appendBe(out, 0, 2);     // one track
    appendBe(out, 1, 2);
    appendBe(out, 0x60, 2);  // 96 ticks a beat
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    appendBe(out, static_cast<uint32_t>(track.size()), 4);
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

// A four-channel tracker module ("M.K."): one sample of a square wave, one pattern that plays it twice.
inline std::vector<uint8_t> trackerModule()
{
    constexpr uint32_t SampleWords = 64;
    const char title[] = "mirvalde seed";
    std::vector<uint8_t> out(20, 0);
    for (size_t i = 0; i + 1 < sizeof title; ++i)
        out[i] = static_cast<uint8_t>(title[i]);
    for (int sample = 0; sample < 31; ++sample) {
        const size_t at = out.size();
        out.resize(at + 22, 0);  // name
        appendBe(out, sample == 0 ? SampleWords : 0, 2);
        out.push_back(0);                      // finetune
        out.push_back(sample == 0 ? 64 : 0);   // volume
        appendBe(out, 0, 2);                   // repeat start
        appendBe(out, 1, 2);                   // repeat length: none
    }
    out.push_back(1);    // song length: one position
    out.push_back(127);
    out.resize(out.size() + 128, 0);  // every position plays pattern 0
    out.insert(out.end(), {'M', '.', 'K', '.'});
    for (int row = 0; row < 64; ++row)
        for (int channel = 0; channel < 4; ++channel) {
            const bool note = channel == 0 && (row == 0 || row == 32);
            // Sample 1 at period 428 (C-2).
            const uint8_t cell[4] = {0x01, 0xAC, 0x10, 0x00};
            for (uint8_t byte : cell)
                out.push_back(note ? byte : 0);
        }
    for (uint32_t i = 0; i < SampleWords * 2; ++i)
        out.push_back(static_cast<uint8_t>(i % 16 < 8 ? 0x60 : 0xA0));
    return out;
}

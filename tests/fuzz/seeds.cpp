// Seed corpus of the two fuzzers: the game's own files, every variant the decoders accept, every hostile case,
// and a file of each other format the mixer reads.
// The bitmaps and waves come from Data/, the variants and codings and the bad-data table's cases from hostile.h.
//   mirvalde-fuzz-seeds OUT DATA   writes OUT/bmp/ and OUT/wav/
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/hostile.h"
#include "platform/cuedecode.h"
#include "support/bmpfiles.h"
#include "support/wavefiles.h"

namespace fs = std::filesystem;

namespace {

// Seeds are named after their case: letters and digits kept, the rest turned into '-'.
std::string fileName(const std::string& name, const char* extension)
{
    std::string out;
    for (char c : name)
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    return out + extension;
}

// The longest seed of each kind: long enough for the game's biggest file of that kind (the title spheres,
// the applause), short enough that the fuzzers stay fast.
constexpr size_t MaxBitmapSeed = 400000;
constexpr size_t MaxWaveSeed = 200000;

void copyCut(const fs::path& from, const fs::path& to, size_t limit)
{
    std::ifstream in(from, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > limit)
        bytes.resize(limit);  // the looping music: its start is a wave cut in its samples
    std::ofstream(to, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT DATA\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path data = argv[2];
    fs::remove_all(out);
    fs::create_directories(out / "bmp");
    fs::create_directories(out / "wav");

    const TestPicture picture = hostile::hostilePicture();
    const struct { BmpVariant variant; const char* name; } variants[] = {
        {BmpVariant::Rgb24,         "rgb24"},       {BmpVariant::Rgb24TopDown, "rgb24-top-down"},
        {BmpVariant::Rgb32,         "rgb32"},       {BmpVariant::Bitfields16,  "bitfields16"},
        {BmpVariant::Bitfields32V4, "bitfields32-v4"}, {BmpVariant::Rgb24V5,   "rgb24-v5"},
        {BmpVariant::Indexed8,      "indexed8"},    {BmpVariant::Indexed4,     "indexed4"},
        {BmpVariant::Indexed1,      "indexed1"},    {BmpVariant::Rle8,         "rle8"},
        {BmpVariant::Rle4,          "rle4"},        {BmpVariant::Core24,       "core24"},
        {BmpVariant::Core8,         "core8"},
    };
    TestPicture twoColours = picture;
    for (uint8_t& i : twoColours.index)
        i &= 1;
    for (const auto& v : variants)
        writeFile((out / "bmp" / (std::string(v.name) + ".bmp")).string(),
                  encodeBmp(v.variant == BmpVariant::Indexed1 ? twoColours : picture, v.variant));
    for (const hostile::BadBitmap& bad : hostile::badBitmaps())
        writeFile((out / "bmp" / fileName("bad-" + bad.name, ".bmp")).string(), bad.bytes);

    writeFile((out / "wav" / "good.wav").string(), hostile::goodWave());
    for (const hostile::NamedWave& coding : hostile::waveCodings())
        writeFile((out / "wav" / fileName(coding.name, ".wav")).string(), coding.bytes);
    for (const hostile::NamedWave& bad : hostile::badWaves())
        writeFile((out / "wav" / fileName("bad-" + bad.name, ".wav")).string(), bad.bytes);
    // The other formats the mixer knows: two written here, the rest by the encoders (encode_seeds.sh).
    writeFile((out / "wav" / "song.mid").string(), midiSong());
    writeFile((out / "wav" / "module.mod").string(), trackerModule());
    // The longest cue at the lowest rate, and one frame more: the two sides of the decoding bound.
    writeFile((out / "wav" / "long-low-rate.wav").string(), lowRateWave(MinCueRate, MaxCueSeconds * MinCueRate));
    writeFile((out / "wav" / "too-long-low-rate.wav").string(),
              lowRateWave(MinCueRate, MaxCueSeconds * MinCueRate + 1));

    int copied = 0;
    if (fs::is_directory(data)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".bmp")
                copyCut(entry.path(), out / "bmp" / ("data-" + entry.path().filename().string()), MaxBitmapSeed);
            else if (extension == ".wav")
                copyCut(entry.path(), out / "wav" / ("data-" + entry.path().filename().string()), MaxWaveSeed);
            else
                continue;
            ++copied;
        }
    }
    if (copied == 0) {
        std::fprintf(stderr, "no bitmaps or waves in %s: run the asset generator first\n", data.string().c_str());
        return 1;
    }
    return 0;
}

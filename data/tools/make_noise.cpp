// Writes the seeded noise texture: 256x256 RGBA, every byte from a fixed-seed
// generator, so every build makes the same file.
// Usage: vornelight_make_noise <out.png>
#include "png_writer.h"

#include <cstdint>
#include <iostream>

namespace {

// splitmix64: small, well mixed, and the same on every platform.
std::uint64_t nextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <out.png>\n";
        return 2;
    }
    constexpr int size = 256;
    constexpr std::uint64_t seed = 0x566F726E656C6967ull;
    vornelight::data::RgbaImage image(size, size);
    std::uint64_t state = seed;
    for (std::size_t i = 0; i < image.pixels.size(); i += 8) {
        std::uint64_t bits = nextRandom(state);
        for (std::size_t b = 0; b < 8 && i + b < image.pixels.size(); ++b)
            image.pixels[i + b] = static_cast<std::uint8_t>(bits >> (8 * b));
    }
    if (!vornelight::data::writePng(image, argv[1])) {
        std::cerr << argv[1] << ": cannot write the noise texture\n";
        return 1;
    }
    return 0;
}

// Checks the data set that the build puts beside the executables.
#include <FreeImage.h>
#include <gtest/gtest.h>
#include <mpg123.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path dataDir = SHOW_DATA_DIR;

// The names the demo requests, spelt as it spells them.
const std::vector<std::string> trackNames = {
    "Scene ID", "Subtitle", "W", "T2", "Brightness", "Chroma multiplier", "Thicc",
    "Tangle", "Bg itensity", "Strands", "Time multiplier", "Clip", "Terra FOV", "Sphere count",
    "Sky intensity", "Object intensity", "Object color", "Aperture", "Focus", "Black level",
    "BW adjust", "Jitter", "Block", "Bj", "Bf", "Wavy", "Mangle", "Gblur"};

struct Key {
    std::int32_t row;
    float value;
    std::int8_t kind;
};

std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t littleEndian32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Decodes a track file; fails the test when its layout is wrong.
std::vector<Key> readTrack(const std::string& name) {
    const std::vector<std::uint8_t> bytes = readBytes(dataDir / "sync" / ("sync_" + name + ".track"));
    if (bytes.size() < 4) {
        ADD_FAILURE() << name << ": file missing or shorter than its count";
        return {};
    }
    const std::uint32_t count = littleEndian32(bytes.data());
    if (bytes.size() != 4 + 9 * static_cast<std::size_t>(count)) {
        ADD_FAILURE() << name << ": " << bytes.size() << " bytes for " << count << " keys";
        return {};
    }
    std::vector<Key> keys(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &bytes[4 + 9 * i];
        keys[i].row = static_cast<std::int32_t>(littleEndian32(p));
        std::uint32_t bits = littleEndian32(p + 4);
        std::memcpy(&keys[i].value, &bits, sizeof bits);
        keys[i].kind = static_cast<std::int8_t>(p[8]);
    }
    return keys;
}

}  // namespace

TEST(ShowTracks, TheSyncFolderHoldsExactlyTheTwentyEightTracks) {
    std::set<std::string> expected;
    for (const std::string& name : trackNames) expected.insert("sync_" + name + ".track");
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(dataDir / "sync")) found.insert(entry.path().filename().string());
    EXPECT_EQ(found, expected);
}

TEST(ShowTracks, EveryTrackHasKeysWithRisingRowsAndKnownKinds) {
    for (const std::string& name : trackNames) {
        const std::vector<Key> keys = readTrack(name);
        ASSERT_FALSE(keys.empty()) << name;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_TRUE(keys[i].kind >= 0 && keys[i].kind <= 3) << name << " key " << i;
            EXPECT_TRUE(std::isfinite(keys[i].value)) << name << " key " << i;
            if (i > 0) {
                EXPECT_GT(keys[i].row, keys[i - 1].row) << name << " key " << i;
            }
        }
    }
}

// Values outside these ranges break the picture: a zero white point or toe
// divides by zero, a ball that holds the camera hides the terrain, a block
// count or grid divisor of 0 freezes the glitch pass.
TEST(ShowTracks, KeyValuesStayWhereThePassesWork) {
    struct Range {
        const char* track;
        float low, high;
    };
    const Range ranges[] = {{"Scene ID", 0, 2},       {"W", 0.5f, 4},        {"T2", 0.05f, 2},
                            {"Brightness", 0, 4},     {"Sphere count", 100, 3600}, {"Clip", 0.2f, 1},
                            {"Terra FOV", 0.5f, 3},   {"Focus", 0, 1},       {"Aperture", 0, 40},
                            {"BW adjust", 0, 1},      {"Gblur", 1, 64},      {"Block", 1, 1e6f},
                            {"Black level", -0.1f, 0.1f}};
    for (const Range& range : ranges)
        for (const Key& key : readTrack(range.track)) {
            EXPECT_GE(key.value, range.low) << range.track << " at row " << key.row;
            EXPECT_LE(key.value, range.high) << range.track << " at row " << key.row;
        }
    // Between whole values the scene flips and the captions slide.
    for (const char* track : {"Scene ID", "Subtitle"})
        for (const Key& key : readTrack(track)) EXPECT_EQ(key.value, std::floor(key.value)) << track << " at row " << key.row;
}

namespace {

constexpr int rowsPerBeat = 8;
constexpr int showRows = 2624;

// The value a track of hold keys gives at a row.
float heldValueAt(const std::vector<Key>& keys, int row) {
    float value = keys.empty() ? 0.f : keys.front().value;
    for (const Key& key : keys) {
        if (key.row > row) break;
        value = key.value;
    }
    return value;
}

bool showsACaption(float subtitle) { return subtitle >= -2 && subtitle <= 3; }

}  // namespace

// A caption must be up long enough to read and must not compete with a glitch
// burst ("Bj" above 0) for the eye: not during one, nor within a beat of it.
TEST(ShowTracks, CaptionsStayUpThreeSecondsAndKeepABeatAwayFromEveryGlitchBurst) {
    const std::vector<Key> subtitle = readTrack("Subtitle");
    const std::vector<Key> bj = readTrack("Bj");
    for (const std::vector<Key>* keys : {&subtitle, &bj})
        for (const Key& key : *keys) ASSERT_EQ(key.kind, 0) << "these tracks hold their values, row " << key.row;

    auto burstWithinABeat = [&](int row) {
        for (int near = row - rowsPerBeat; near <= row + rowsPerBeat; ++near)
            if (heldValueAt(bj, near) > 0.f) return near;
        return -1;
    };
    int captionStart = -1;
    int burstRow = -1;
    for (int row = 0; row <= showRows; ++row) {
        const bool caption = row < showRows && showsACaption(heldValueAt(subtitle, row));
        if (caption && captionStart < 0) captionStart = row;
        if (caption && burstRow < 0) burstRow = burstWithinABeat(row);
        if (!caption && captionStart >= 0) {
            EXPECT_GE(row - captionStart, 3 * 16) << "caption from row " << captionStart << " to " << row;
            EXPECT_LT(burstRow, 0) << "caption from row " << captionStart << " to " << row << ", burst at row "
                                   << burstRow;
            captionStart = burstRow = -1;
        }
    }
}

namespace {

struct Image {
    FIBITMAP* bitmap = nullptr;
    explicit Image(const fs::path& path) {
        FreeImage_Initialise();
        bitmap = FreeImage_Load(FIF_PNG, path.c_str());
    }
    ~Image() {
        if (bitmap) FreeImage_Unload(bitmap);
    }
    int width() const { return static_cast<int>(FreeImage_GetWidth(bitmap)); }
    int height() const { return static_cast<int>(FreeImage_GetHeight(bitmap)); }
    // Row 0 is the image's top row.
    const BYTE* pixel(int x, int row) const { return FreeImage_GetScanLine(bitmap, height() - 1 - row) + 4 * x; }
};

// Caption texture coordinate (0 at the top row) that the subtitle pass reads at
// screen place uvY for caption value n, on a 16:9 picture.
double captionT(double uvY, int n) { return 1.25 * ((1.0 - uvY) * 9.0 / 16.0 - n / 8.0); }

}  // namespace

TEST(ShowImages, NoiseIsA256SquareRgbaTexture) {
    Image noise(dataDir / "noise.png");
    ASSERT_NE(noise.bitmap, nullptr);
    EXPECT_EQ(noise.width(), 256);
    EXPECT_EQ(noise.height(), 256);
    EXPECT_EQ(FreeImage_GetBPP(noise.bitmap), 32u);
}

// Each strip n must show white letters where the band is at full weight and
// not under the letterbox bar (uv.y 0.111..0.18), and nothing may be drawn
// anywhere else, so values without a strip, the clamped border and the
// parts hidden by the bars stay clear.
TEST(ShowImages, CaptionStripsLieWhereTheSubtitleValueShowsThem) {
    Image sub(dataDir / "sub.png");
    ASSERT_NE(sub.bitmap, nullptr);
    ASSERT_EQ(FreeImage_GetBPP(sub.bitmap), 32u);
    ASSERT_EQ(sub.width(), sub.height());
    const int size = sub.height();
    auto stripOfRow = [&](int row) {
        const double t = (row + 0.5) / size;
        for (int n = -2; n <= 3; ++n)
            if (t >= captionT(0.18, n) && t <= captionT(0.111, n)) return n;
        return 99;
    };
    std::set<int> stripsWithLetters;
    for (int row = 0; row < size; ++row)
        for (int x = 0; x < size; ++x) {
            const BYTE* p = sub.pixel(x, row);
            if (p[FI_RGBA_ALPHA] == 0) continue;
            const int strip = stripOfRow(row);
            ASSERT_NE(strip, 99) << "drawn pixel outside every strip at row " << row << ", column " << x;
            EXPECT_TRUE(x > 0 && x < size - 1) << "border column drawn at row " << row;
            if (p[FI_RGBA_ALPHA] == 255 && p[FI_RGBA_RED] == 255 && p[FI_RGBA_GREEN] == 255 &&
                p[FI_RGBA_BLUE] == 255)
                stripsWithLetters.insert(strip);
        }
    EXPECT_EQ(stripsWithLetters, (std::set<int>{-2, -1, 0, 1, 2, 3}));
}

TEST(ShowMusic, KavoDecodesAndOutlastsTheShow) {
    ASSERT_EQ(mpg123_init(), MPG123_OK);
    int error = 0;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    ASSERT_NE(handle, nullptr);
    mpg123_param(handle, MPG123_FLAGS, MPG123_QUIET, 0);
    ASSERT_EQ(mpg123_open(handle, (dataDir / "kavo.mp3").c_str()), MPG123_OK);
    long rate = 0;
    int channels = 0, encoding = 0;
    ASSERT_EQ(mpg123_getformat(handle, &rate, &channels, &encoding), MPG123_OK);
    ASSERT_EQ(mpg123_scan(handle), MPG123_OK);
    const double seconds = static_cast<double>(mpg123_length(handle)) / rate;
    EXPECT_GE(seconds, 166.0);
    EXPECT_LT(seconds, 200.0);
    EXPECT_EQ(rate, 44100);
    mpg123_close(handle);
    mpg123_delete(handle);
}

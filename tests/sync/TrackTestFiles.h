#pragma once
// Helpers for tests that read track files: a temp folder that is removed
// afterwards, explicit little-endian encoding of track file fields, and
// file functions that count what the bank opens and closes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "TrackBank.h"

namespace trackfiles {

inline std::string int32Bytes(int32_t value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((bits >> shift) & 0xFF);
    return bytes;
}

inline std::string floatBytes(float value) {
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return int32Bytes(bits);
}

inline std::string keyBytes(int32_t row, float value, unsigned char kind) {
    return int32Bytes(row) + floatBytes(value) + std::string(1, static_cast<char>(kind));
}

// What the counting file functions saw since the last reset.
struct FileCalls {
    int opens = 0;      // every openFile call, successful or not
    int openedFiles = 0; // calls that returned a file
    int closes = 0;
    std::string lastPath;
};

inline FileCalls& fileCalls() {
    static FileCalls calls;
    return calls;
}

inline FILE* countingOpen(const char* path, const char* mode) {
    FileCalls& calls = fileCalls();
    ++calls.opens;
    calls.lastPath = path;
    FILE* file = std::fopen(path, mode);
    if (file != nullptr) ++calls.openedFiles;
    return file;
}

inline int countingClose(FILE* file) {
    ++fileCalls().closes;
    return std::fclose(file);
}

// A fresh temp folder and a bank on "<folder>/sync" with counting file
// functions; both go away after the test.
class TrackFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sync-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        basePath = folder + "/sync";
        bank = createTrackBank(basePath.c_str());
        ASSERT_NE(bank, nullptr);
        bank->openFile = countingOpen;
        bank->closeFile = countingClose;
        fileCalls() = FileCalls();
    }

    void TearDown() override {
        releaseTrackBank(bank);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string trackPath(const std::string& name) const { return basePath + "_" + name + ".track"; }

    void writeFile(const std::string& path, const std::string& bytes) const {
        std::ofstream file(path, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(file.good()) << path;
    }

    void writeTrackFile(const std::string& name, const std::string& bytes) const {
        writeFile(trackPath(name), bytes);
    }

    std::string folder;
    std::string basePath;
    TrackBank* bank = nullptr;
};

} // namespace trackfiles

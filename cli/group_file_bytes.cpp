#include "cli/group_file_bytes.h"

#include <cstdint>

namespace kitvane::cli {
namespace {

constexpr const char* kBaseFolder = "/Users/Shared/Dark Pressure Library";

void AppendLittleEndian(std::string& bytes, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendBigEndian(std::string& bytes, std::uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// 8-bit text behind its length.
void AppendString(std::string& bytes, const std::string& text) {
    AppendBigEndian(bytes, text.size(), 4);
    bytes += text;
}

// The file name without folders and extension, as UTF-16 little-endian (ASCII letters only; others
// become "_"), as group files also carry a sample's display name.
void AppendDisplayName(std::string& bytes, const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    name = name.substr(0, name.rfind('.'));
    AppendBigEndian(bytes, name.size(), 4);
    for (const char c : name) {
        bytes.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '_');
        bytes.push_back('\0');
    }
}

std::string SamplerChunk(const std::vector<std::string>& samplePaths) {
    std::string body;
    AppendString(body, "serialization::archive");
    AppendLittleEndian(body, 0x0011000100000000ull, 8);
    AppendString(body, "NI::MASCHINE::DATA::Sampler");
    AppendLittleEndian(body, samplePaths.size(), 4);
    for (const auto& path : samplePaths) {
        AppendString(body, "NI::MASCHINE::DATA::Zone");
        AppendString(body, path);
        // Root note, key range, velocity range, tune and gain as they follow a path, then the folder the
        // library lay in when the group was saved.
        AppendLittleEndian(body, 0x3C007F00, 4);
        AppendLittleEndian(body, 0x007F0001, 4);
        AppendLittleEndian(body, 0x3FF0000000000000ull, 8);
        AppendDisplayName(body, path);
        AppendString(body, kBaseFolder);
    }
    return body;
}

}  // namespace

std::string GroupFileBytes(const std::vector<std::string>& samplePaths) {
    const std::string body = SamplerChunk(samplePaths);
    std::string bytes;
    AppendLittleEndian(bytes, body.size() + 16, 8);
    AppendLittleEndian(bytes, 1, 4);
    bytes += "hsin";
    return bytes + body;
}

}  // namespace kitvane::cli

/*
 * Turns the output root into an MPC expansion. It picks the widest square artwork among the
 * candidates by reading only image headers, or draws a cover from the library name when none fits.
 * It then writes that cover and an Expansion.xml naming it. Each write is first compared with the
 * file already on disk, and a drawn cover is also checked against the rerun index so that an
 * unchanged rerun need not draw it.
 */
#include "convert/expansion.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "convert/drawn_cover.h"
#include "convert/program_template.h"
#include "media/image_header.h"
#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "session/version.h"
#include "text/name_text.h"
#include "text/substitution.h"

namespace kitvane {
namespace {

constexpr std::uint32_t kSmallestCover = 600;
// An artwork file is copied through memory; a larger one is no cover a producer ships.
constexpr std::uint64_t kLargestCoverBytes = std::uint64_t{32} << 20;

struct Artwork {
    std::string path;
    media::ImageSize size;
};

std::optional<Artwork> ArtworkAt(const std::string& path) {
    const std::unique_ptr<platform::InputStream> stream = platform::OpenForReading(path);
    // A file that can't be opened, or that is larger than 32 MiB, is not a candidate.
    if (stream == nullptr || stream->Length() > kLargestCoverBytes)
        return std::nullopt;
    const std::optional<media::ImageSize> size = media::ReadImageSize(*stream);
    // Needs a readable header, width equal to height, and at least 600 pixels: 600×600 passes, but
    // 599×599 or 800×600 does not.
    if (!size || size->width != size->height || size->width < kSmallestCover)
        return std::nullopt;
    return Artwork{path, *size};
}

// Writes bytes to path unless the file there holds exactly them already.
void WriteIfChanged(const std::string& path, const std::string& bytes, RunReport& report) {
    const platform::FileStatus existing = platform::StatusOf(path);
    // The size is compared first, so the file is read only when its length already matches.
    if (existing.exists && !existing.isDirectory && existing.size == bytes.size() &&
        platform::ReadWholeFile(path) == bytes)
        return;
    WriteProgramFile(path, bytes, report);
}

}  // namespace

std::string ExpansionIdentifier(const std::string& libraryName) {
    std::string name;
    for (char c : LowerCasedAscii(libraryName)) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            name.push_back(c);
    }
    // A name with no ASCII letter or digit leaves nothing here; the eight hex digits of its hash
    // keep such names apart.
    if (name.empty()) {
        char hash[9];
        std::snprintf(hash, sizeof hash, "%08x", NameHash(libraryName));
        name = std::string("library") + hash;
    }
    return "com.kitvane." + name;
}

std::string ExpansionXml(const std::string& libraryName, const std::string& coverName) {
    const std::string title = XmlEscaped(libraryName);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<expansion version=\"2.0.0.0\" buildVersion=\"2.11.3.5\">\n"
           "  <local/>\n"
           "  <identifier>" + XmlEscaped(ExpansionIdentifier(libraryName)) + "</identifier>\n"
           "  <title>" + title + "</title>\n"
           "  <manufacturer>Kitvane</manufacturer>\n"
           "  <version>1.0.0</version>\n"
           "  <type>drum</type>\n"
           "  <priority>50</priority>\n"
           "  <img>" + XmlEscaped(coverName) + "</img>\n"
           "  <description>Converted from the Maschine library " + title + " by Kitvane " KITVANE_VERSION
           "</description>\n"
           "  <separator>-</separator>\n"
           "</expansion>\n";
}

std::optional<std::string> FittingArtwork(const std::vector<std::string>& candidates) {
    std::optional<Artwork> largest;
    for (const std::string& candidate : candidates) {
        const std::optional<Artwork> artwork = ArtworkAt(candidate);
        // Only a strictly wider artwork replaces the one kept, so among candidates of equal width
        // the first listed wins.
        if (artwork && (!largest || artwork->size.width > largest->size.width))
            largest = artwork;
    }
    if (!largest)
        return std::nullopt;
    return largest->path;
}

void WriteExpansion(const std::string& libraryName, const std::vector<std::string>& artworkCandidates,
                    const std::string& outputRoot, RunReport& report, RerunIndex* index) {
    std::string coverName = "Expansion.png";
    std::optional<std::string> cover;
    if (const std::optional<std::string> artwork = FittingArtwork(artworkCandidates)) {
        cover = platform::ReadWholeFile(*artwork);
        // A copied artwork keeps its format; only a path ending in .jpg, in any letter case, names
        // the cover Expansion.jpg.
        if (cover && EndsWith(LowerCasedAscii(*artwork), ".jpg"))
            coverName = "Expansion.jpg";
    }
    // When no artwork was read, the cover is drawn instead and keeps the name Expansion.png.
    if (cover) {
        WriteIfChanged(outputRoot + "\\" + coverName, *cover, report);
    } else {
        // Drawing and compressing the cover is most of what an unchanged rerun would spend here.
        const std::string path = outputRoot + "\\" + coverName;
        // The key names this version and the library, so a new version or another library name
        // draws the cover again.
        const std::uint64_t drawn = DigestOf("cover drawn by " KITVANE_VERSION " for " + libraryName);
        if (index == nullptr || !index->KeepsUnchanged(path, drawn)) {
            WriteIfChanged(path, DrawnCoverPng(libraryName), report);
            // Recording the key lets the next run with the same name and version skip the drawing.
            if (index != nullptr)
                index->Record(OutputKind::Cover, path, "", 0, 0, drawn);
        }
    }
    // Written last, naming whichever cover file was chosen above.
    WriteIfChanged(outputRoot + "\\Expansion.xml", ExpansionXml(libraryName, coverName), report);
}

}  // namespace kitvane

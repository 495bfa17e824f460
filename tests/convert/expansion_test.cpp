/*
 * Checks what a conversion writes alongside its programs: the identifier made from a library's
 * name, the Expansion.xml text, and WriteExpansion's choice between existing artwork and a drawn
 * cover. PngOf and JpegOf build only the leading bytes that the image-size reader looks at, so the
 * choice of artwork can be tested without real images. WriteExpansionTest places each candidate
 * under the library's image folder in a TempFolder, writes the expansion into Out, and reads
 * Expansion.xml back to see which image file its img element names.
 */
#include "convert/expansion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convert/drawn_cover.h"
#include "media/image_header.h"
#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "session/version.h"
#include "tests/support/recording_report.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xml_check.h"

namespace kitvane {
namespace {

using testing::ReadFileBytes;
using testing::RecordingReport;
using testing::TempFolder;
using namespace std::string_literals;

// Writes the most significant byte first, so Be32(13) gives the bytes 00 00 00 0D.
std::string Be32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16 & 0xFF),
            static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)};
}

// The start of a PNG file: what the cover's choice reads. The rest is never decoded.
std::string PngOf(std::uint32_t width, std::uint32_t height) {
    // Builds a PNG with its IHDR chunk's width and height. The trailing text is never read, so the
    // file is not a decodable image.
    return "\x89PNG\r\n\x1a\n"s + Be32(13) + "IHDR" + Be32(width) + Be32(height) + "\x08\x02\x00\x00\x00 pixels"s;
}

std::string JpegOf(std::uint32_t side) {
    // The side is stored as a high byte and a low byte and written twice, so JpegOf(1000) stores
    // 03 E8 twice. Sides above 65535 lose their upper bits.
    const std::string size{static_cast<char>(side >> 8), static_cast<char>(side & 0xFF)};
    return "\xff\xd8\xff\xc0\x00\x0b\x08"s + size + size + "\x03\x01\x22\x00 scan"s;
}

TEST(ExpansionTest, IdentifierKeepsTheNamesLowerCaseLettersAndDigits) {
    // ASCII letters are lowered and every other character is dropped. In "Été 80s" both accented
    // letters and the space go, which leaves "t80s".
    EXPECT_EQ(ExpansionIdentifier("Dark Pressure"), "com.kitvane.darkpressure");
    EXPECT_EQ(ExpansionIdentifier("R&B Drums Vol. 2"), "com.kitvane.rbdrumsvol2");
    EXPECT_EQ(ExpansionIdentifier("Été 80s"), "com.kitvane.t80s");
    // A name without a single ASCII letter or digit still gives each library its own identifier.
    EXPECT_EQ(ExpansionIdentifier("夜"), ExpansionIdentifier("夜"));
    EXPECT_NE(ExpansionIdentifier("夜"), ExpansionIdentifier("朝"));
    EXPECT_TRUE(ExpansionIdentifier("夜").starts_with("com.kitvane.library"));
}

TEST(ExpansionTest, XmlHasThePacksElementsInOrderWithEscapedText) {
    // The name holds all five XML-special characters. Parsing the output proves each one was
    // escaped, and the title must read back as the raw name.
    const std::string name = "R&B <Drums> \"Vol\" 'Two'";
    std::string problem;
    const auto root = testing::ParseXml(ExpansionXml(name, "Expansion.png"), problem);
    ASSERT_TRUE(root.has_value()) << problem;
    EXPECT_TRUE(ExpansionXml(name, "Expansion.png").starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    EXPECT_EQ(root->name, "expansion");
    EXPECT_EQ(root->Attribute("version"), "2.0.0.0");
    EXPECT_FALSE(root->Attribute("buildVersion").empty());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"local", ""},
        {"identifier", "com.kitvane.rbdrumsvoltwo"},
        {"title", name},
        {"manufacturer", "Kitvane"},
        {"version", "1.0.0"},
        {"type", "drum"},
        {"priority", "50"},
        {"img", "Expansion.png"},
        {"description", "Converted from the Maschine library " + name + " by Kitvane " KITVANE_VERSION},
        {"separator", "-"},
    };
    // Both the number and the order of the children are checked, since the element list is
    // compared index by index.
    ASSERT_EQ(root->children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(root->children[i].name, expected[i].first);
        EXPECT_EQ(root->children[i].text, expected[i].second) << expected[i].first;
    }
}

class WriteExpansionTest : public ::testing::Test {
protected:
    void Write(const std::vector<std::string>& candidates) {
        WriteExpansion("Dark Pressure", candidates, out, ui);
    }
    std::string Artwork(const std::string& name, const std::string& bytes) {
        return temp.WriteFile("Lib/PAResources/image/Dark Pressure/" + name, bytes);
    }
    std::string ImgOfXml() const {
        std::string problem;
        const auto root = testing::ParseXml(ReadFileBytes(out + "\\Expansion.xml"), problem);
        return root ? root->Child("img")->text : problem;
    }

    TempFolder temp;
    std::string out = temp.MakeFolder("Out");
    RecordingReport ui;
};

// The 800 square PNG qualifies, the 2000×1000 one is not square, the 500 JPEG is too small, the
// 1000 JPEG is the largest square and has an upper-case extension, and the broken file cannot be
// measured and is passed over. The winner is copied byte for byte, under its own extension in
// lower case.
TEST_F(WriteExpansionTest, TakesTheLargestSquareArtworkOfAtLeast600PixelsAsItIs) {
    const std::vector<std::string> candidates = {
        Artwork("MST_artwork.png", PngOf(800, 800)),
        Artwork("wide_artwork.png", PngOf(2000, 1000)),
        Artwork("small_artwork.jpg", JpegOf(500)),
        Artwork("big_Artwork.JPG", JpegOf(1000)),
        Artwork("broken_artwork.png", "not an image"),
    };
    Write(candidates);
    EXPECT_EQ(ReadFileBytes(out + "\\Expansion.jpg"), JpegOf(1000));
    EXPECT_EQ(ImgOfXml(), "Expansion.jpg");
    EXPECT_FALSE(platform::PathExists(out + "\\Expansion.png"));

    // Without the 1000-pixel JPEG, the 800 PNG wins and img switches to Expansion.png.
    Write({candidates[0], candidates[1], candidates[2]});
    EXPECT_EQ(ReadFileBytes(out + "\\Expansion.png"), PngOf(800, 800));
    EXPECT_EQ(ImgOfXml(), "Expansion.png");
}

TEST_F(WriteExpansionTest, DrawsASquareCoverWithoutFittingArtwork) {
    // 599 is one pixel short of the minimum, so nothing fits and the cover is drawn from the
    // library's name.
    Write({Artwork("MST_artwork.png", PngOf(599, 599))});
    const std::string cover = ReadFileBytes(out + "\\Expansion.png");
    EXPECT_EQ(cover, DrawnCoverPng("Dark Pressure"));
    platform::MemoryInputStream stream(cover);
    const auto size = media::ReadImageSize(stream);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 600u);
    EXPECT_EQ(size->height, 600u);
    EXPECT_EQ(ImgOfXml(), "Expansion.png");
    EXPECT_NE(DrawnCoverPng("Dark Pressure"), DrawnCoverPng("Light Pressure"));
}

// A rerun leaves files whose content is unchanged untouched (their time stays), and rewrites one that
// differs.
TEST_F(WriteExpansionTest, RerunRewritesOnlyWhatChanged) {
    namespace fs = std::filesystem;
    // With no candidates the first write draws the cover. The second write below must find both
    // files in place.
    Write({});
    const fs::path xml(platform::ToNativePath(out + "\\Expansion.xml"));
    const fs::path cover(platform::ToNativePath(out + "\\Expansion.png"));
    // Read back: a file system keeps times at its own resolution (whole seconds through Windows' C runtime).
    fs::last_write_time(xml, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
    const auto longAgo = fs::last_write_time(xml);
    // The cover is changed to text that differs from the drawn one, so the rerun must rewrite it.
    // Expansion.xml is left as it was, so its time must not move.
    temp.WriteFile("Out/Expansion.png", "stale");
    Write({});
    EXPECT_EQ(fs::last_write_time(xml), longAgo);
    EXPECT_EQ(ReadFileBytes(out + "\\Expansion.png"), DrawnCoverPng("Dark Pressure"));
    // Neither write reports anything to the user.
    EXPECT_TRUE(ui.calls.empty());
}

}  // namespace
}  // namespace kitvane

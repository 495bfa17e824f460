/*
 * Checks how the window's options pass between the Session and a profile of named values in the
 * Settings section. LoadPersistedOptions fills the session at start-up, using defaults for names
 * not stored. OnOptionCheckBoxClicked writes the one option whose value the session already holds,
 * and OnOutputFolderBrowsed trims and stores a confirmed folder. Each test reads the
 * InMemoryProfile to see exactly which names were written.
 */
#include "events/settings_profile.h"

#include <gtest/gtest.h>

#include "library/library_loader.h"

namespace kitvane {
namespace {

class SettingsProfileTest : public ::testing::Test {
protected:
    // The session as the window has it after start-up.
    void Start() { LoadPersistedOptions(session, profile); }

    // Fresh for each test, so stored values never pass between tests.
    Session session;
    InMemoryProfile profile;
};

// With nothing stored, start-up gives every box 1 except KitFolder, with KitVolume 0,
// KeygroupVolume 2 and no output folder.
TEST_F(SettingsProfileTest, FirstStartUsesTheDefaults) {
    session.options = {0, 1, 0, 0, 0, 3, 3, 2, 0, 0};  // anything: start-up sets every option
    Start();
    const ConversionOptions& options = session.options;
    EXPECT_EQ(session.library.OutputFolder, "");
    EXPECT_EQ(options.CopyLoops, 1);
    EXPECT_EQ(options.CreateKeygroups, 1);
    EXPECT_EQ(options.KitFolder, 0);
    EXPECT_EQ(options.AddBPM, 1);
    EXPECT_EQ(options.BuildKit, 1);
    EXPECT_EQ(options.KitVolume, 0);
    EXPECT_EQ(options.KeygroupVolume, 2);
    EXPECT_EQ(options.NoteRelease, 1);
    EXPECT_EQ(options.OneShots, 1);
    EXPECT_EQ(options.Expansion, 1);
    EXPECT_EQ(session.library.AddLibrarySubfolder, 1);
}

TEST_F(SettingsProfileTest, StartReadsStoredValuesButAlwaysBuildsKits) {
    profile.WriteString("Settings", "OutLib", "D:\\Out");
    profile.WriteInt("Settings", "CopyLoops", 0);
    profile.WriteInt("Settings", "CreateKeygroups", 0);
    profile.WriteInt("Settings", "KitFolder", 1);
    profile.WriteInt("Settings", "AddBPM", 0);
    // BuildKit is stored as 0 but starts as 1; every other stored value is taken as written.
    profile.WriteInt("Settings", "BuildKit", 0);
    profile.WriteInt("Settings", "OneShots", 0);
    profile.WriteInt("Settings", "Expansion", 0);
    Start();
    EXPECT_EQ(session.library.OutputFolder, "D:\\Out");
    EXPECT_EQ(session.options.CopyLoops, 0);
    EXPECT_EQ(session.options.CreateKeygroups, 0);
    EXPECT_EQ(session.options.KitFolder, 1);
    EXPECT_EQ(session.options.AddBPM, 0);
    EXPECT_EQ(session.options.BuildKit, 1);
    EXPECT_EQ(session.options.OneShots, 0);
    EXPECT_EQ(session.options.Expansion, 0);
}

TEST_F(SettingsProfileTest, StoredValueNoCheckBoxCanShowReadsAsOff) {
    // Stored numbers other than 0 or 1 read as 0, while a value that isn't a number keeps its
    // default.
    profile.WriteInt("Settings", "KitFolder", 7);
    profile.WriteInt("Settings", "CopyLoops", -1);
    profile.WriteString("Settings", "AddBPM", "yes");  // not a number: the default
    Start();
    EXPECT_EQ(session.options.KitFolder, 0);
    EXPECT_EQ(session.options.CopyLoops, 0);
    EXPECT_EQ(session.options.AddBPM, 1);
}

TEST_F(SettingsProfileTest, EachCheckBoxClickCapturesThenWritesItsOwnValue) {
    struct Case {
        OptionCheckBox box;
        const char* valueName;
        int ConversionOptions::*member;
    };
    const Case cases[] = {
        {OptionCheckBox::CopyLoops, "CopyLoops", &ConversionOptions::CopyLoops},
        {OptionCheckBox::CreateKeygroups, "CreateKeygroups", &ConversionOptions::CreateKeygroups},
        {OptionCheckBox::KitFolder, "KitFolder", &ConversionOptions::KitFolder},
        {OptionCheckBox::BuildKit, "BuildKit", &ConversionOptions::BuildKit},
        {OptionCheckBox::AddBPM, "AddBPM", &ConversionOptions::AddBPM},
        {OptionCheckBox::OneShots, "OneShots", &ConversionOptions::OneShots},
        {OptionCheckBox::Expansion, "Expansion", &ConversionOptions::Expansion},
    };
    for (const Case& c : cases) {
        // Each box is tried with both values against a fresh profile, so only what that one click
        // writes is present.
        for (const int shown : {0, 1}) {
            InMemoryProfile fresh;
            Session clicked;
            clicked.options.*c.member = shown;  // the box's value, taken by its member before the handler
            OnOptionCheckBoxClicked(clicked, fresh, c.box);
            // -5 is no box value, so a missing write fails here.
            EXPECT_EQ(fresh.GetInt("Settings", c.valueName, -5), shown) << c.valueName;
            for (const Case& other : cases) {
                if (other.box != c.box) {
                    EXPECT_FALSE(fresh.Contains("Settings", other.valueName)) << c.valueName;
                }
            }
            EXPECT_FALSE(fresh.Contains("Settings", "OutLib"));
        }
    }
}

// The library-subfolder box changes only the destination line: set to 0, it leaves the library
// name out, and no setting is written.
TEST_F(SettingsProfileTest, LibrarySubfolderClickUpdatesTheOutputInfoAndWritesNothing) {
    session.library.OutputFolder = "D:\\Out";
    session.library.LibraryName = "Dark Pressure";
    session.library.AddLibrarySubfolder = 0;
    OnOptionCheckBoxClicked(session, profile, OptionCheckBox::AddLibrarySubfolder);
    EXPECT_EQ(OutputInfoText(session.library), "D:\\Out\\");
    for (const char* name : {"OutLib", "CopyLoops", "CreateKeygroups", "KitFolder", "BuildKit", "AddBPM", "OneShots",
                             "Expansion"}) {
        EXPECT_FALSE(profile.Contains("Settings", name)) << name;
    }
}

TEST_F(SettingsProfileTest, ConfirmedBrowseStoresTheFolderWithoutItsTrailingBackslash) {
    session.library.LibraryName = "Dark Pressure";
    OnOutputFolderBrowsed(session, profile, std::string("D:\\"));
    EXPECT_EQ(session.library.OutputFolder, "D:");
    EXPECT_EQ(profile.GetString("Settings", "OutLib", "?"), "D:");
    EXPECT_EQ(OutputInfoText(session.library), "D:\\Dark Pressure\\");

    Session next;
    LoadPersistedOptions(next, profile);
    EXPECT_EQ(next.library.OutputFolder, "D:");
}

TEST_F(SettingsProfileTest, CancelledBrowseKeepsTheTypedFolderForThisRunOnly) {
    profile.WriteString("Settings", "OutLib", "E:\\Browsed");
    Start();
    session.library.OutputFolder = "E:\\Typed";
    // A cancelled browse leaves the typed folder in the session but writes nothing, so the next
    // start-up reads the folder stored before.
    OnOutputFolderBrowsed(session, profile, std::nullopt);
    EXPECT_EQ(session.library.OutputFolder, "E:\\Typed");

    Session next;
    LoadPersistedOptions(next, profile);
    EXPECT_EQ(next.library.OutputFolder, "E:\\Browsed");
}

}  // namespace
}  // namespace kitvane

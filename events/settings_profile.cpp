/*
 * Keeps the options between starts. InMemoryProfile stores every value as text under a (section,
 * name) pair. A table ties each persisted check box to its value name and its ConversionOptions
 * member. LoadPersistedOptions reads that table at start-up, OnOptionCheckBoxClicked writes one
 * entry per click, and OnOutputFolderBrowsed writes the output folder. All three go through the
 * abstract SettingsProfile, so any store can stand behind them.
 */
#include "events/settings_profile.h"

#include <charconv>

#include "library/library_loader.h"
#include "text/path_operations.h"

namespace kitvane {

std::string InMemoryProfile::GetString(const std::string& section, const std::string& name,
                                       const std::string& defaultValue) const {
    // The map is keyed on the (section, name) pair, so one name may hold different values in
    // different sections.
    const auto found = values_.find({section, name});
    return found == values_.end() ? defaultValue : found->second;
}

int InMemoryProfile::GetInt(const std::string& section, const std::string& name, int defaultValue) const {
    const auto found = values_.find({section, name});
    if (found == values_.end())
        return defaultValue;
    const std::string& text = found->second;
    int value = 0;
    // The whole text must parse as a decimal int. "12" gives 12, while "12x", " 12", "+12", an
    // empty string or a number beyond int's range each give defaultValue.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : defaultValue;
}

void InMemoryProfile::WriteString(const std::string& section, const std::string& name,
                                  const std::string& value) {
    values_[{section, name}] = value;
}

void InMemoryProfile::WriteInt(const std::string& section, const std::string& name, int value) {
    // Integers are stored as their decimal text. GetString therefore returns "5" after
    // WriteInt(..., 5), and GetInt reads a value stored with WriteString when that text is a whole
    // number.
    values_[{section, name}] = std::to_string(value);
}

bool InMemoryProfile::Contains(const std::string& section, const std::string& name) const {
    // Tells a stored value apart from one that would only yield the default, which GetString and
    // GetInt cannot show.
    return values_.count({section, name}) != 0;
}

namespace {

struct PersistedCheckBox {
    OptionCheckBox box;
    const char* valueName;
    // The ConversionOptions field the box stands for, reached through options.*member so that one
    // loop serves every box.
    int ConversionOptions::*member;
    bool readAtStart;  // BuildKit is written on each click but at its default at every start
};

// AddLibrarySubfolder has no entry, so its clicks write nothing and it is never read at start.
constexpr PersistedCheckBox kPersisted[] = {
    {OptionCheckBox::CopyLoops, "CopyLoops", &ConversionOptions::CopyLoops, true},
    {OptionCheckBox::CreateKeygroups, "CreateKeygroups", &ConversionOptions::CreateKeygroups, true},
    {OptionCheckBox::KitFolder, "KitFolder", &ConversionOptions::KitFolder, true},
    {OptionCheckBox::BuildKit, "BuildKit", &ConversionOptions::BuildKit, false},
    {OptionCheckBox::AddBPM, "AddBPM", &ConversionOptions::AddBPM, true},
    {OptionCheckBox::OneShots, "OneShots", &ConversionOptions::OneShots, true},
    {OptionCheckBox::Expansion, "Expansion", &ConversionOptions::Expansion, true},
};

}  // namespace

void LoadPersistedOptions(Session& session, const SettingsProfile& profile) {
    session.library.OutputFolder = profile.GetString(kSettingsSection, kOutputFolderValue, "");
    // Every option starts at its default; the persisted check boxes then take their stored values.
    ConversionOptions& options = session.options;
    // Resetting first means BuildKit and the drop-down indexes come from ConversionOptions'
    // defaults, not from whatever the session held before.
    options = ConversionOptions{};
    // Each member's current value, already its default, is passed as GetInt's default, so a
    // missing value keeps it.
    for (const PersistedCheckBox& persisted : kPersisted) {
        if (!persisted.readAtStart)
            continue;
        // A stored value that no check box can show reads as off, as the first push would leave it.
        options.*persisted.member =
            CheckBoxValue(profile.GetInt(kSettingsSection, persisted.valueName, options.*persisted.member));
    }
}

void OnOptionCheckBoxClicked(Session& session, SettingsProfile& profile, OptionCheckBox which) {
    // Scans the whole table for the clicked box; a box without an entry matches nothing, and
    // nothing is written.
    for (const PersistedCheckBox& persisted : kPersisted) {
        if (persisted.box == which)
            profile.WriteInt(kSettingsSection, persisted.valueName, session.options.*persisted.member);
    }
}

void OnOutputFolderBrowsed(Session& session, SettingsProfile& profile,
                           const std::optional<std::string>& pickedPath) {
    // A cancelled picker leaves both the session's folder and the profile untouched.
    if (!pickedPath)
        return;
    const std::string folder = WithoutTrailingBackslash(*pickedPath);
    session.library.OutputFolder = folder;
    // Stores the trimmed text, the same folder the session now holds.
    profile.WriteString(kSettingsSection, kOutputFolderValue, folder);
}

}  // namespace kitvane

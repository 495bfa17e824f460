/*
 * Keeps the options in QSettings under the key section/name. Reads fall back to the caller's
 * default, and each write is synced to the store at once.
 */
#include "window/qt_settings_profile.h"

#include "window/qt_text.h"

namespace kitvane {
namespace {

// A "/" inside the section or the name adds a further level to the key.
QString KeyOf(const std::string& section, const std::string& name) {
    return ToQString(section) + QLatin1Char('/') + ToQString(name);
}

}  // namespace

std::string QtSettingsProfile::GetString(const std::string& section, const std::string& name,
                                         const std::string& defaultValue) const {
    const QVariant value = settings_.value(KeyOf(section, name));
    // A missing key gives an invalid QVariant and so the default; a stored empty string is
    // returned as it is.
    return value.isValid() ? ToStdString(value.toString()) : defaultValue;
}

int QtSettingsProfile::GetInt(const std::string& section, const std::string& name, int defaultValue) const {
    const QVariant value = settings_.value(KeyOf(section, name));
    bool isNumber = false;
    // toInt fails on a value that is missing or not a whole number, and then the default is
    // returned.
    const int number = value.toInt(&isNumber);
    return isNumber ? number : defaultValue;
}

void QtSettingsProfile::WriteString(const std::string& section, const std::string& name,
                                    const std::string& value) {
    settings_.setValue(KeyOf(section, name), ToQString(value));
    settings_.sync();
}

void QtSettingsProfile::WriteInt(const std::string& section, const std::string& name, int value) {
    settings_.setValue(KeyOf(section, name), value);
    settings_.sync();
}

}  // namespace kitvane

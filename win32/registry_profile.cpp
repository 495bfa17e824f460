/*
 * Stores options under HKEY_CURRENT_USER, with one subkey per section below
 * Software\organisation\application. ReadValue asks the registry for a value's size and then its
 * bytes. The getters accept either a string or a DWORD, so a value written in the other form still
 * reads; a missing value or any other type yields the caller's default. Strings pass through
 * Escaped when written and Unescaped when read. Writes create the key on demand, and their
 * failures go unreported. ApplicationName derives the profile's name from the executable's path.
 */
#include "win32/registry_profile.h"

#include <windows.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

#include "win32/wide_text.h"

namespace kitvane::win32 {
namespace {

struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};

// RRF_NOEXPAND keeps a REG_EXPAND_SZ value's text unexpanded. If the value grows between the size
// query and the read, the second call fails and nullopt is returned.
std::optional<RegistryValue> ReadValue(const std::wstring& key, const std::string& name) {
    const std::wstring valueName = Widen(name);
    RegistryValue value;
    DWORD size = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), valueName.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                       &value.type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.bytes.resize(size);
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), valueName.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                       &value.type, value.bytes.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The second call may report fewer bytes than the first, so the buffer is trimmed to what was
    // written.
    value.bytes.resize(size);
    return value;
}

// A string value's text, without the terminating NULs the registry may hold.
std::wstring TextOf(const RegistryValue& value) {
    // Integer division drops an odd trailing byte. For example, the 6 bytes of "ab" plus a NUL
    // give 3 characters, and the loop below trims the text to "ab".
    std::wstring text(value.bytes.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), value.bytes.data(), text.size() * sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

bool IsString(const RegistryValue& value) {
    return value.type == REG_SZ || value.type == REG_EXPAND_SZ;
}

// Only a REG_DWORD of exactly four bytes counts. The cast makes 0xFFFFFFFF read back as -1.
std::optional<int> DwordOf(const RegistryValue& value) {
    if (value.type != REG_DWORD || value.bytes.size() != sizeof(DWORD))
        return std::nullopt;
    DWORD number = 0;
    std::memcpy(&number, value.bytes.data(), sizeof number);
    return static_cast<int>(number);
}

// A leading "@" marks Qt's encoded values; a plain "@" is stored doubled.
std::string Unescaped(const std::string& text) {
    // For example, "@@x" reads as "@x", while "@x" and "x" come back unchanged.
    return text.starts_with("@@") ? text.substr(1) : text;
}

// For example, "@x" is stored as "@@x", so Unescaped restores it.
std::string Escaped(const std::string& text) {
    return text.starts_with("@") ? "@" + text : text;
}

void WriteValue(const std::wstring& key, const std::string& name, DWORD type, const void* data, DWORD size) {
    HKEY handle = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                          nullptr) != ERROR_SUCCESS)
        return;  // a failed write is not reported
    ::RegSetValueExW(handle, Widen(name).c_str(), 0, type, static_cast<const BYTE*>(data), size);
    ::RegCloseKey(handle);
}

// A number written as text, as an older writer may have stored it.
int GetIntFromText(const std::string& text, int defaultValue) {
    int number = 0;
    const char* end = text.data() + text.size();
    // The whole text must parse. "12" gives 12, while "12a", an empty string or an out-of-range
    // number gives the default.
    const auto [at, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && at == end ? number : defaultValue;
}

}  // namespace

RegistryProfile::RegistryProfile(std::wstring organisation, std::wstring application)
    : key_(L"Software\\" + organisation + L"\\" + application) {}

std::wstring RegistryProfile::SectionKey(const std::string& section) const {
    return key_ + L"\\" + Widen(section);
}

std::string RegistryProfile::GetString(const std::string& section, const std::string& name,
                                       const std::string& defaultValue) const {
    const auto value = ReadValue(SectionKey(section), name);
    if (!value)
        return defaultValue;
    // Strings are checked before DWORDs here; GetInt checks them the other way round.
    if (IsString(*value))
        return Unescaped(Narrow(TextOf(*value)));
    // A DWORD is returned as decimal text, such as 5 becoming "5".
    if (const auto number = DwordOf(*value))
        return std::to_string(*number);
    return defaultValue;
}

int RegistryProfile::GetInt(const std::string& section, const std::string& name, int defaultValue) const {
    const auto value = ReadValue(SectionKey(section), name);
    if (!value)
        return defaultValue;
    if (const auto number = DwordOf(*value))
        return *number;
    // This text is not unescaped, so a stored "@@5" does not parse and gives the default.
    if (IsString(*value))
        return GetIntFromText(Narrow(TextOf(*value)), defaultValue);
    return defaultValue;
}

void RegistryProfile::WriteString(const std::string& section, const std::string& name,
                                  const std::string& value) {
    const std::wstring text = Widen(Escaped(value));
    // The size counts the terminating NUL that REG_SZ expects.
    WriteValue(SectionKey(section), name, REG_SZ, text.c_str(),
               static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void RegistryProfile::WriteInt(const std::string& section, const std::string& name, int value) {
    // Negative values keep their bits: -1 is stored as 0xFFFFFFFF, which DwordOf reads back as -1.
    const DWORD number = static_cast<DWORD>(value);
    WriteValue(SectionKey(section), name, REG_DWORD, &number, sizeof number);
}

std::wstring ApplicationName() {
    std::wstring path(MAX_PATH, L'\0');
    // GetModuleFileNameW returns the buffer size when the path was cut short, so a length below
    // the size means the path is complete. Otherwise the buffer doubles, from 260 to 520 for a
    // 300-character path, and the call is repeated.
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // Either slash ends the folder part. For example, "C:\tools\kitvane.exe" gives "kitvane", and
    // a name without a dot is returned whole.
    const auto slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

}  // namespace kitvane::win32

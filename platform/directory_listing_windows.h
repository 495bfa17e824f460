#pragma once
// The walk over a folder's entries that the listing and the sweep of leftover temporary files share.
#include <string>
#include <string_view>

#include "platform/windows_headers.h"

namespace kitvane::platform {

// Calls visit with the name of every entry of a folder (a system path ending in "\") but "." and "..".
template <typename Visit>
void ForEachEntry(const std::wstring& folder, Visit visit) {
    WIN32_FIND_DATAW data{};
    const HANDLE search = ::FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &data,
                                             FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring_view name = data.cFileName;
        if (!name.empty() && name != L"." && name != L"..")
            visit(data);
    } while (::FindNextFileW(search, &data));
    ::FindClose(search);
}

}  // namespace kitvane::platform

#pragma once
// Path text as the Windows file system gives it to the wide-character API. Path text is UTF-8; at this
// boundary it becomes UTF-16, is made absolute and gets the "\\?\" prefix, so that paths of any length
// up to the system's limit of 32767 characters work.
#include <string>
#include <string_view>

namespace kitvane::platform {

// UTF-8 to UTF-16. Empty when the text is empty or is not valid UTF-8, since a repaired name could
// lead to some other file.
std::wstring Widened(std::string_view text);

// UTF-16 to UTF-8. Empty for text holding an unpaired surrogate (NTFS allows them in names): path text
// could not name that file again.
std::string Narrowed(std::wstring_view wide);

// Absolute in this system's sense: a drive with its root ("D:\...", or "D:" for the root itself) or a
// network path ("\\server\share\...").
bool IsAbsolute(std::string_view text);

// The system's full form of a path: absolute, "/" turned into "\", "." and ".." resolved. Empty on failure.
std::wstring FullPathOf(const std::wstring& wide);

// Path text as the wide, prefixed path that the file functions are given. Empty when it names nothing.
std::wstring SystemPath(const std::string& pathText);

// A system path without its long-path prefix, as the user knows it.
std::wstring WithoutLongPrefix(const std::wstring& path);

// The folder part of a system path, with its closing "\".
std::wstring FolderOf(const std::wstring& path);

}  // namespace kitvane::platform

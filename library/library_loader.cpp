/*
 * Checks that a library folder holds a Groups or else a Kits subfolder, and fills the model's
 * group paths and name. It turns a failure into user text and builds output root paths from
 * OutputFolder, LibraryName and AddLibrarySubfolder. ValidateLibrary calls DeriveLibraryName only
 * on success, so after a failure LibraryName keeps its earlier value.
 */
#include "library/library_loader.h"

#include "platform/file_system.h"
#include "text/name_text.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

std::string MissingGroupFolderMessage(const std::string& kitsPath) {
    return "Can't find Groups or Kits sub-folder in the entered path\r\n" + kitsPath +
           "\r\n\r\nThis app works on each Expansion library separate, you need to drop a path to a Single "
           "Expansion Library to convert it";
}

}  // namespace

LoadFailure ValidateLibrary(LibraryModel& library) {
    library.GroupSubfolder = "\\Groups\\";
    library.GroupsFolder = library.LibraryPath + "\\Groups";
    // Groups is tried first, and GroupSubfolder and GroupsFolder switch to Kits only when it is
    // missing, so a library holding both uses Groups.
    if (!platform::PathExists(library.GroupsFolder)) {
        library.GroupsFolder = library.LibraryPath + "\\Kits";
        library.GroupSubfolder = "\\Kits\\";
        if (!platform::PathExists(library.GroupsFolder)) {
            library.GroupList.clear();
            library.InstrumentList.clear();
            library.Files = {};
            // The status of LibraryPath itself separates the failures: absent gives Missing, a
            // directory without either subfolder gives NoGroups, and anything else that exists
            // gives IsFile.
            const platform::FileStatus status = platform::StatusOf(library.LibraryPath);
            if (!status.exists)
                return LoadFailure::Missing;
            return status.isDirectory ? LoadFailure::NoGroups : LoadFailure::IsFile;
        }
    }
    DeriveLibraryName(library);
    return LoadFailure::None;
}

std::string LoadFailureMessage(LoadFailure failure, const std::string& libraryPath) {
    switch (failure) {
        case LoadFailure::None:
            break;
        case LoadFailure::Missing:
            return libraryPath + " does not exist";
        case LoadFailure::IsFile:
            return libraryPath + " is a file, not a library folder";
        case LoadFailure::NoGroups:
            // The message names the Kits path because it is the last one tested.
            return MissingGroupFolderMessage(libraryPath + "\\Kits");
    }
    // Reached by None, which has no message, and by any value outside the listed cases.
    return {};
}

void DeriveLibraryName(LibraryModel& library) {
    // The candidate is the text after the last backslash, for example "Funk Library" from
    // "C:\Libs\Funk Library". A path with no backslash reuses the current LibraryName, which still
    // passes through RemoveAll and TrimBlanks.
    const auto slash = library.LibraryPath.rfind('\\');
    const std::string candidate =
        slash == std::string::npos ? library.LibraryName : library.LibraryPath.substr(slash + 1);
    library.LibraryName = TrimBlanks(RemoveAll(candidate, "Library"));
}

std::string ComposeOutputRoot(const LibraryModel& library) {
    return library.AddLibrarySubfolder ? library.OutputFolder + "\\" + library.LibraryName
                                       : library.OutputFolder;
}

std::string SearchedOutputRoot(const LibraryModel& library) {
    // An empty OutputFolder gives an empty root rather than "\" plus the name, so a search then
    // has nothing to skip.
    return library.OutputFolder.empty() ? std::string() : ComposeOutputRoot(library);
}

std::string OutputInfoText(const LibraryModel& library) {
    std::string text = library.OutputFolder;
    // Unlike ComposeOutputRoot, an empty LibraryName adds no segment, so "D:\Out" and "Funk" give
    // "D:\Out\Funk\" but an empty name gives "D:\Out\".
    if (library.AddLibrarySubfolder && !library.LibraryName.empty())
        text += "\\" + library.LibraryName;
    return text + "\\";
}

}  // namespace kitvane

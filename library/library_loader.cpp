#include "library/library_loader.h"

#include "library/enumeration.h"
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

void FindGroups(LibraryModel& library) {
    library.GroupList.clear();
    FindGroupFiles(library.GroupsFolder, "", library.GroupList, SearchedOutputRoot(library));
}

}  // namespace

LoadFailure ValidateLibrary(LibraryModel& library) {
    library.GroupSubfolder = "\\Groups\\";
    library.GroupsFolder = library.LibraryPath + "\\Groups";
    if (!platform::PathExists(library.GroupsFolder)) {
        library.GroupsFolder = library.LibraryPath + "\\Kits";
        library.GroupSubfolder = "\\Kits\\";
        if (!platform::PathExists(library.GroupsFolder)) {
            library.GroupList.clear();
            const platform::FileStatus status = platform::StatusOf(library.LibraryPath);
            if (!status.exists)
                return LoadFailure::Missing;
            return status.isDirectory ? LoadFailure::NoGroups : LoadFailure::IsFile;
        }
    }
    DeriveLibraryName(library);
    FindGroups(library);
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
            return MissingGroupFolderMessage(libraryPath + "\\Kits");
    }
    return {};
}

void DropWhatLiesInside(LibraryModel& library, const std::string& outputRoot) {
    const auto inside = [&outputRoot](const std::string& folder, const std::string& relativePath) {
        return LiesInside(folder + "\\" + relativePath, outputRoot);
    };
    std::erase_if(library.GroupList,
                  [&](const std::string& entry) { return inside(library.GroupsFolder, entry); });
    for (InstrumentEntry& entry : library.InstrumentList) {
        for (auto& layers : entry.Layers) {
            std::erase_if(layers,
                          [&](const std::string& layer) { return inside(library.InstrumentsFolder, layer); });
        }
        for (std::size_t i = entry.SampleCount(); i-- > 0;) {
            if (inside(library.InstrumentsFolder, entry.SamplePaths[i]))
                entry.RemoveSample(i);
        }
    }
}

void DeriveLibraryName(LibraryModel& library) {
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
    return library.OutputFolder.empty() ? std::string() : ComposeOutputRoot(library);
}

std::string OutputInfoText(const LibraryModel& library) {
    std::string text = library.OutputFolder;
    if (library.AddLibrarySubfolder && !library.LibraryName.empty())
        text += "\\" + library.LibraryName;
    return text + "\\";
}

}  // namespace kitvane

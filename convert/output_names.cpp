/*
 * Derives every path for one group's program from the group entry alone. Only the group's preview
 * is looked for on disk, and it may sit in either of two folders.
 */
#include "convert/output_names.h"

#include <optional>

#include "text/path_operations.h"

namespace kitvane {

DrumOutputNames NamesForGroup(const LibraryModel& library, int kitFolderOption, const std::string& outputRoot,
                              const std::string& groupEntry) {
    DrumOutputNames names;
    names.GroupFilePath = library.LibraryPath + library.GroupSubfolder + groupEntry;
    names.GroupFileName = FileNameOfPath(groupEntry);
    names.ProgramName = StripExtension(names.GroupFileName);
    // Groups lying directly in the group folder all share one folder named Kits.
    names.KitFolder = groupEntry.find('\\') == std::string::npos ? "Kits" : FolderOfPath(groupEntry);
    names.ProgramFolder = outputRoot + "\\" + names.KitFolder + "\\";
    // Example: entry "Kit 1.mxgrp" with the option on gives KitFolder "Kits" and ProgramFile
    // outputRoot\Kits\Kit 1\Kit 1.xpm; with the option off, it gives outputRoot\Kits\Kit 1.xpm.
    if (kitFolderOption != 0)
        names.ProgramFolder += names.ProgramName + "\\";
    names.ProgramFile = names.ProgramFolder + names.ProgramName + ".xpm";

    const std::string groupFolder = FolderOfPath(names.GroupFilePath);
    const std::string previewName = names.GroupFileName + ".ogg";
    // Libraries are made on file systems that ignore case: ".Previews" or "PREVIEWS" is the same folder.
    const std::string relativeGroupFolder = FolderOfPath(library.GroupSubfolder.substr(1) + groupEntry);
    std::optional<std::string> preview =
        library.Files.FindIgnoringCase(relativeGroupFolder + "\\.previews\\" + previewName);
    if (!preview)
        preview = library.Files.FindIgnoringCase(relativeGroupFolder + "\\previews\\" + previewName);
    // When neither folder holds the preview, the path under the group's own previews folder is
    // used, even though no file was found there.
    names.PreviewSource = preview.value_or(groupFolder + "\\previews\\" + previewName);
    const std::string previews = names.ProgramFolder + "[Previews]\\" + names.ProgramName + ".xpm";
    // Both preview names keep the .xpm, as in "Kit 1.xpm.wav".
    names.PreviewWaveDestination = previews + ".wav";
    names.PreviewDestination = previews + ".ogg";
    return names;
}

}  // namespace kitvane

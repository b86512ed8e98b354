// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "console/OutsideText.h"
#include "platform/lang/Messages.h"

namespace grilou {

namespace fs = std::filesystem;

namespace {

// The folders an installed program finds its data in, from the folder that
// holds the program: the games layout (/usr/games with /usr/share/games) and
// the plain one (PREFIX/bin with PREFIX/share). Relative, so that an
// installed tree still works once moved elsewhere.
constexpr const char* kBesideProgram[] = {"../share/games/grilou", "../share/grilou"};

std::string normal(const fs::path& path) {
    std::string text = path.lexically_normal().string();
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// A folder the player named: any folder will do.
// `refusal` is the French message, its "{}" standing for the folder.
DataDirFound namedFolder(const std::string& path, std::string_view refusal, const FolderTest& isFolder) {
    if (isFolder(path)) return {path, {}, {}};
    return {{}, std::string(refusal), outsideText(path)};
}

}  // namespace

DataDirFound findDataDir(const DataDirQuery& query, const FolderTest& holdsData, const FolderTest& isFolder) {
    if (!query.option.empty())
        return namedFolder(query.option,
                           messageText("le dossier de données {} (donné par --data) n'est pas un dossier"), isFolder);
    if (!query.environment.empty())
        return namedFolder(query.environment,
                           messageText("le dossier de données {} (donné par GRILOU_DATA) n'est pas un dossier"),
                           isFolder);
    if (!query.executable.empty()) {
        const fs::path programFolder = fs::path(query.executable).parent_path();
        for (const char* relative : kBesideProgram) {
            const std::string candidate = normal(programFolder / relative);
            if (holdsData(candidate)) return {candidate, {}, {}};
        }
    }
    if (!query.buildMarker.empty() && holdsData(query.buildMarker)) return {query.buildMarker, {}, {}};
    return {
        {},
        std::string(messageText("impossible de trouver les données du jeu (stages/, img/, midi/) près du programme ; "
                                "utilisez --data DIR")),
        {}};
}

bool folderHoldsData(const std::string& dir) {
    std::error_code ignored;
    return fs::is_regular_file(fs::path(dir) / "stages" / "st1.ach", ignored);
}

bool isExistingFolder(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

DataDirQuery dataDirQueryOfProcess(const std::string& option) {
    DataDirQuery query;
    query.option = option;
    if (const char* environment = std::getenv("GRILOU_DATA")) query.environment = environment;
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    if (failed) return query;
    query.executable = program.string();
    // Only a program that sits in its build folder has the marker beside it.
    std::ifstream marker(program.parent_path() / kSourceDataMarker);
    std::getline(marker, query.buildMarker);
    return query;
}

}  // namespace grilou

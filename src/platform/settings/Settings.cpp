// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <vector>

#include "console/OutsideText.h"
#include "platform/HomeDir.h"
#include "platform/settings/SettingsFile.h"
#include "platform/settings/SettingsTable.h"
#include "platform/settings/SettingsValue.h"

namespace grilou {

namespace {

// Works out the options in force by parsing the command line twice: once alone, to learn which
// settings file it calls for, and again with the file's options placed before its own. The file is
// read whole under a size bound, then turned into arguments and a key map by readSettings. The
// same settings can be written back as a commented file, by walking the tables of setting rows and
// comparing each option with its default. Errors go to the error stream with status 2, and -1
// tells the caller to carry on.
bool absolute(const char* path) { return path && path[0] == '/'; }

// A settings file is a few lines; one past this is not read at all.
constexpr std::size_t kLongestSettingsFile = 64 * 1024;

// The file's text, or the reason it cannot be read. Only a plain file is
// read, opened without waiting (a pipe or a device there is refused, never
// waited on or read without end), and never past kLongestSettingsFile.
bool readWhole(const std::string& path, std::string& text, std::string& error, const Messages& messages) {
    // O_NOCTTY keeps a terminal opened here from becoming the controlling one, and O_CLOEXEC
    // closes the descriptor in any program executed later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    // The kind is asked of the open descriptor, not of the path, so the file checked is the very
    // one that is read.
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        // Saved first, because close may overwrite errno.
        const int why = errno;
        if (fd >= 0) ::close(fd);
        error =
            messages.said("impossible de lire le fichier de réglages {} : {}", {outsideText(path), std::strerror(why)});
        return false;
    }
    const bool plain = S_ISREG(info.st_mode);
    if (!plain) {
        ::close(fd);
        error =
            S_ISDIR(info.st_mode)
                ? messages.said("le fichier de réglages {} est un dossier", {outsideText(path)})
                : messages.said("le fichier de réglages {} n'est pas un fichier ordinaire (un tube, un périphérique)",
                                {outsideText(path)});
        return false;
    }
    text.clear();
    char piece[8192];
    ssize_t got = 0;
    // The loop may pass the bound by up to one piece, at most 65536 + 8192 bytes held. That excess
    // is how a file too long is told from one that fits exactly.
    while (text.size() <= kLongestSettingsFile && (got = ::read(fd, piece, sizeof piece)) != 0) {
        // A signal interrupted the read before it gave anything, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        text.append(piece, static_cast<std::size_t>(got));
    }
    // Taken before the descriptor is closed; it means something only when the last read failed.
    const int why = errno;
    ::close(fd);
    if (got < 0) {
        error =
            messages.said("impossible de lire le fichier de réglages {} : {}", {outsideText(path), std::strerror(why)});
        return false;
    }
    if (text.size() > kLongestSettingsFile) {
        error = messages.said("le fichier de réglages {} dépasse {} octets",
                              {outsideText(path), std::to_string(kLongestSettingsFile)});
        return false;
    }
    return true;
}

// parseCommandLine takes a writable argv, so the words are copied. The pointers lead into those
// copies, which must not be resized or changed once the pointers are taken. The closing null is
// not counted in the argument count.
ParsedCommandLine parseArguments(const std::vector<std::string>& arguments, const Messages& messages) {
    std::vector<std::string> words = arguments;
    std::vector<char*> pointers;
    pointers.reserve(words.size() + 1);
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return parseCommandLine(static_cast<int>(words.size()), pointers.data(), messages);
}

// The value a setting has in force, as the file writes it; "" when it is
// the default.
std::string valueInForce(const SettingRow& row, const Settings& settings) {
    // A default-built CommandLine is the yardstick for what counts as unset.
    static const CommandLine defaults;
    const CommandLine& options = settings.options;
    return std::visit(
        [&](auto target) -> std::string {
            using Target = decltype(target);
            // A key map row targets the game key itself, while an option row targets a member of
            // CommandLine; the type of the target decides how the value is found.
            if constexpr (std::is_same_v<Target, const std::string*>) {
                return settings.keys.keysOf(*target);
            } else {
                // An option given explicitly with its default value is also treated as unset, and
                // so is printed commented out.
                if (options.*target == defaults.*target) return "";
                // Only "true" can be written for a switch, which relies on switches being off by
                // default.
                if constexpr (std::is_same_v<Target, bool CommandLine::*>) return "true";
                else if constexpr (std::is_same_v<Target, std::string CommandLine::*>) return options.*target;
                else if constexpr (std::is_same_v<Target, pixels::Aspect CommandLine::*>)
                    return pixels::aspectName(options.*target);
                else {
                    std::ostringstream number;
                    number << options.*target;
                    return number.str();
                }
            }
        },
        row.target);
}

// Each setting: its help as comment lines, its kind of value after them,
// then its line; an unset one commented out, with the value in force. False,
// with the reason in `error`, when a value is too long for a line of the file.
bool writeRows(std::ostream& text, std::span<const SettingRow> rows, const Settings& settings, const Messages& messages,
               std::string& error) {
    for (const SettingRow& row : rows) {
        const std::string value = valueInForce(row, settings);
        const std::string help = messages.said(row.help);
        text << "\n";
        // Each line of the help gets its own comment sign, and the last is left open for the kind
        // of value: a help of "A", line break, "B" gives "# A", then "# B (KIND)".
        for (std::size_t at = 0;;) {
            // On the last line `end` is npos, and substr cuts the oversized length down to what
            // remains.
            const std::size_t end = help.find('\n', at);
            text << "# " << help.substr(at, end - at);
            if (end == std::string::npos) break;
            text << "\n";
            at = end + 1;
        }
        text << " (" << messages.said(row.argument) << ")\n";
        if (value.empty()) {
            // With no default to show, the line stops at the equals sign, without a trailing
            // blank.
            text << "# " << row.key << " =" << (row.defaultValue.empty() ? "" : " ") << row.defaultValue << "\n";
            continue;
        }
        const std::string line = std::string(row.key) + " = " + writtenSettingValue(value);
        // The bound covers the whole line, key and quoting included, because the reader measures
        // whole lines against the same constant.
        if (line.size() > kLongestSettingsLine) {
            error = messages.said("--print-config ne peut pas écrire {} : sa ligne passerait {} caractères",
                                  {row.key, std::to_string(kLongestSettingsLine)});
            return false;
        }
        text << line << "\n";
    }
    return true;
}

// Writes the settings in force on `out`, or says on `errors` why it cannot;
// the exit status.
int printSettings(const Settings& settings, std::ostream& out, std::ostream& errors, const Messages& messages) {
    // The text is completed before anything reaches `out`, so a value that cannot be written
    // leaves no partial file there.
    const PrintedSettings printed = settingsFileText(settings, messages);
    if (!printed.error.empty()) {
        errors << "grilou: " << printed.error << "\n";
        return 2;
    }
    out << printed.text;
    return 0;
}

}  // namespace

std::string settingsFilePath(const CommandLine& options, const char* xdgConfigHome, const char* home) {
    // Tested first, so a named file is used even with the option for no file or in script mode.
    if (!options.configFile.empty()) return options.configFile;
    if (options.noConfig || !options.scriptFile.empty()) return "";
    // An empty variable counts as unset, having no leading slash.
    if (absolute(xdgConfigHome)) return std::string(xdgConfigHome) + "/grilou/grilou.ini";
    if (absolute(home)) return std::string(home) + "/.config/grilou/grilou.ini";
    return "";
}

int loadSettings(int argc, char** argv, Settings& settings, std::ostream& out, std::ostream& errors,
                 const Messages& messages) {
    const ParsedCommandLine given = parseCommandLine(argc, argv, messages);
    if (!given.error.empty()) {
        errors << refusalText(messages, given.error);
        return 2;
    }
    // Stored at once, so the caller has the command line's options even when no file is read.
    settings.options = given.options;
    if (given.options.help || given.options.version) return -1;
    const std::string path = settingsFilePath(given.options, std::getenv("XDG_CONFIG_HOME"), homeOfProcess().c_str());
    std::error_code status;
    // A named file that is missing must be an error, which readWhole reports. A missing file at
    // the usual place only means there are no settings.
    const bool named = !given.options.configFile.empty();
    // The error code form of exists does not throw; a path that cannot be examined counts as
    // absent here.
    if (path.empty() || (!named && !std::filesystem::exists(path, status))) {
        if (!given.options.printConfig) return -1;
        return printSettings(settings, out, errors, messages);
    }
    std::string text, error;
    if (!readWhole(path, text, error, messages)) {
        errors << "grilou: " << error << "\n";
        return 2;
    }
    SettingsRead file = readSettings(path, text, messages);
    // Notices are said even when an error then stops the program.
    for (const std::string& notice : file.notices) errors << "grilou: " << notice << "\n";
    if (!file.error.empty()) {
        errors << "grilou: " << file.error << "\n";
        return 2;
    }
    // The file's options come first, so that the command line's own win.
    std::vector<std::string> arguments{argv[0]};
    // After the program name come the file's arguments, then the command line's from argv[1] on;
    // argv[0] is not repeated.
    arguments.insert(arguments.end(), file.arguments.begin(), file.arguments.end());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    const ParsedCommandLine merged = parseArguments(arguments, messages);
    if (!merged.error.empty()) {
        errors << "grilou: " << merged.error << "\n";
        return 2;
    }
    settings.options = merged.options;
    // Key assignments do not pass through the arguments: readSettings builds the map directly, and
    // it replaces the one in `settings`.
    settings.keys = std::move(file.keys);
    if (!settings.options.printConfig) return -1;
    return printSettings(settings, out, errors, messages);
}

// The text is stored only once both tables are written, so a result with an error has an empty
// text.
PrintedSettings settingsFileText(const Settings& settings, const Messages& messages) {
    PrintedSettings printed;
    std::ostringstream text;
    text << messages.said("# Les réglages de GRILOU : à enregistrer sous ~/.config/grilou/grilou.ini.\n"
                          "# Les options de la ligne de commande l'emportent sur eux. Une ligne qui\n"
                          "# commence par # est un commentaire.\n");
    if (!writeRows(text, optionSettings(), settings, messages, printed.error)) return printed;
    // The options must come before this header: the reader looks for them only outside any
    // section, and after it every line is taken as a key assignment.
    text << "\n[" << kKeyMapSection << "]\n"
         << messages.said("# Des touches qui tiennent lieu des flèches, d'Entrée et d'Échap partout où le\n"
                          "# jeu lit une seule touche ; dans un nom ou un numéro de stage chaque touche\n"
                          "# est tapée comme elle est. Les KEYS sont séparées par des blancs : des\n"
                          "# caractères imprimables, ou space ; une lettre compte dans les deux casses.\n"
                          "# Par exemple, le 8 du pavé numérique pour la flèche vers le haut : up = 8\n");
    if (!writeRows(text, keyMapSettings(), settings, messages, printed.error)) return printed;
    printed.text = text.str();
    return printed;
}

}  // namespace grilou

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLine.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "console/OutsideText.h"
#include "platform/OptionTable.h"
#include "platform/lang/Language.h"

namespace grilou {

namespace {

// getopt's code for a row: its letter, or a number past every character.
constexpr int kFirstLongOnly = 256;

// A row without a letter is told by its place in the whole table: the one at index 2 gets 258.
// GetoptTables and rowOfCode must therefore count the same rows in the same order.
int codeOf(std::size_t index, const OptionRow& row) {
    return row.letter != 0 ? row.letter : kFirstLongOnly + static_cast<int>(index);
}

// getopt's tables, made from the options' rows.
struct GetoptTables {
    std::vector<option> longOptions;
    // Two leading characters that each change how getopt behaves, with the rows' letters added
    // after them.
    std::string shortOptions = "+:";  // stop at the first argument; report a missing value as ':'

    GetoptTables() {
        const auto rows = optionTable();
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const OptionRow& row = rows[index];
            const int hasArgument = row.argument.empty() ? no_argument : required_argument;
            // The rows' names are string literals, so end with a NUL as getopt wants.
            longOptions.push_back({row.name.data(), hasArgument, nullptr, codeOf(index, row)});
            // A letter alone is a switch; a letter followed by ':' takes a value.
            if (row.letter != 0) shortOptions.append(1, row.letter).append(row.argument.empty() ? "" : ":");
        }
        // getopt is given no length: it stops at this row of zeros, which must stay last.
        longOptions.push_back({nullptr, 0, nullptr, 0});
    }
};

// Null for a code no row has, such as the '?' getopt returns for an option it refuses; no row may
// take '?' or ':' as its letter.
const OptionRow* rowOfCode(int code) {
    const auto rows = optionTable();
    for (std::size_t index = 0; index < rows.size(); ++index)
        if (codeOf(index, rows[index]) == code) return &rows[index];
    return nullptr;
}

// The option getopt has just refused, as the user wrote it (without any
// "=VALUE"), for an error message.
std::string refused(char** argv) {
    // A refused short option leaves its character in optopt. An unknown long one leaves 0, and a
    // long-only row its code from 256 up; the word is then the one getopt has just stepped past,
    // so "--bogus=3" is quoted as "--bogus".
    if (optopt > 0 && optopt < kFirstLongOnly) return outsideText(std::string("-") + static_cast<char>(optopt));
    std::string text = argv[optind - 1];
    const auto equals = text.find('=');
    return outsideText(equals == std::string::npos ? text : text.substr(0, equals));
}

// A whole number from 0 to `largest`, or nothing.
std::optional<int> wholeUpTo(std::string_view text, int largest) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading must stop exactly at the end of the text, so "12x" is refused, as are an empty text
    // and a number too big for an int. With 100 as the largest, "100" passes and "101" does not.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > largest) return std::nullopt;
    return value;
}

// A finite number greater than 0, or nothing.
std::optional<double> positive(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The empty text needs its own test, as strtod stops on its final NUL just as it does after a
    // good number. An overflow comes back infinite, so isfinite refuses it along with "inf" and
    // "nan".
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}

// Puts an option's value into its field; false when the value is not one
// the option takes.
bool takeValue(const OptionRow& row, const std::string& value, CommandLine& options) {
    // The type of the row's field picks the way its value is read, so a row needs no code of its
    // own here.
    return std::visit(
        [&](auto field) {
            using Field = decltype(field);
            if constexpr (std::is_same_v<Field, bool CommandLine::*>) {
                // A switch has no value to check: giving it can only turn the flag on.
                options.*field = true;
                return true;
            } else if constexpr (std::is_same_v<Field, std::string CommandLine::*>) {
                if (row.accepts && !row.accepts(value)) return false;
                options.*field = value;
                return true;
            } else {
                // options.*field is an lvalue, so decltype gives a reference, which an optional
                // cannot hold.
                std::optional<std::remove_reference_t<decltype(options.*field)>> read;
                if constexpr (std::is_same_v<Field, int CommandLine::*>) read = wholeUpTo(value, row.largest);
                else if constexpr (std::is_same_v<Field, double CommandLine::*>) read = positive(value);
                else read = pixels::aspectFromName(value);
                // A refused value leaves the field as it was.
                if (read) options.*field = *read;
                return read.has_value();
            }
        },
        row.field);
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv, const Messages& messages) {
    // Built on the first call and kept, since the rows do not change between calls.
    static const GetoptTables tables;
    ParsedCommandLine parsed;
    CommandLine& options = parsed.options;
    // getopt keeps its place in globals: start afresh on every call, and
    // report errors here rather than on its own.
    optind = 0;
    opterr = 0;
    for (;;) {
        // No index is asked for: the code returned is enough to find the row.
        const int code = ::getopt_long(argc, argv, tables.shortOptions.c_str(), tables.longOptions.data(), nullptr);
        if (code == -1) break;
        if (code == ':') {
            parsed.error = messages.said("{} demande une valeur", {refused(argv)});
            return parsed;
        }
        const OptionRow* row = rowOfCode(code);
        if (!row) {
            parsed.error = messages.said("option inconnue {}", {refused(argv)});
            return parsed;
        }
        const std::string value = optarg ? optarg : "";
        // "--data=" gives a value that is there but empty, and is refused like a missing one. A
        // switch has no optarg at all and goes on.
        if (optarg && value.empty()) {
            parsed.error = messages.said("{} demande une valeur", {optionWord(*row)});
            return parsed;
        }
        // An option given twice is simply written twice, so the last value holds.
        if (!takeValue(*row, value, options)) {
            parsed.error = messages.said(
                "{} demande {}, pas {}",
                {optionWord(*row), messages.said(row->wants, {std::to_string(row->largest)}), outsideText(value)});
            return parsed;
        }
    }
    // getopt stops at the first word that is no option, or just after "--", and optind then points
    // at what is left. In "--mute foo --window", the error names foo and --window is not read.
    if (optind < argc) parsed.error = messages.said("argument inattendu {}", {outsideText(argv[optind])});
    // These checks wait until all the options are read, so their order on the command line does
    // not matter; an earlier error is kept.
    if (parsed.error.empty() && !options.replayFile.empty()) {
        if (!options.scriptFile.empty()) parsed.error = messages.said("--replay et --script ne vont pas ensemble");
        else if (!options.recordFile.empty()) parsed.error = messages.said("--replay et --record ne vont pas ensemble");
    }
    if (parsed.error.empty() && options.noConfig && !options.configFile.empty())
        parsed.error = messages.said("--config et --no-config ne vont pas ensemble");
    return parsed;
}

std::string languageAsked(int argc, char** argv) {
    std::string language(kFrench);
    for (int k = 1; k < argc; ++k) {
        const std::string_view word = argv[k];
        if (word == "--") break;
        const std::size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        // "--l" is already none but --lang.
        if (name.size() < 3 || name.size() > 6 || std::string_view("--lang").substr(0, name.size()) != name) continue;
        if (equals != std::string_view::npos) language = word.substr(equals + 1);
        else if (k + 1 < argc) language = argv[++k];
    }
    return language;
}

namespace {

// The meanings start in column 24; an option too long for its column puts
// its meaning two blanks after it.
void appendHelpLine(std::string& help, const OptionRow& row, std::string_view meaning) {
    constexpr std::size_t kMeaningColumn = 23;
    std::string lead = "  " + optionShown(row);
    // "  --volume N" is 12 characters, so it is padded to 23; a lead of 22 grows to 24 to keep its
    // two blanks.
    lead.resize(std::max(lead.size() + 2, kMeaningColumn), ' ');
    for (std::size_t at = 0;;) {
        const std::size_t end = meaning.find('\n', at);
        help += lead;
        // On the last line `end` is npos, and substr cuts the huge length down to what remains.
        help.append(meaning.substr(at, end - at)).append("\n");
        if (end == std::string_view::npos) break;
        at = end + 1;
        // Later lines go back to the normal column, even under an option that was too long for it.
        lead.assign(kMeaningColumn, ' ');
    }
}

}  // namespace

std::string usageText(const Messages& messages, const std::vector<std::string>& audioDrivers) {
    std::string help = messages.said("Usage : grilou [OPTION]...") + "\n" +
                       messages.said("GRILOU, un petit jeu de rôle en mode texte.") + "\n\n";
    for (const OptionRow& row : optionTable()) appendHelpLine(help, row, messages.said(row.help));
    help += "\n";
    help += messages.said("Touches : les flèches marchent, Entrée met en pause (sauvegarder,\n"
                          "charger, statut), Échap quitte ; avec --speech, F1 dit où se tient\n"
                          "le héros et F2 redit le dernier texte.\n"
                          "Dans la fenêtre : F11 ou Alt+Entrée plein écran et retour, F12 une\n"
                          "capture d'écran (PNG) dans le dossier des images, sous grilou/. Une\n"
                          "manette joue aussi : croix ou stick gauche les flèches, A ou Start\n"
                          "Entrée, B Retour arrière dans une saisie, X un nom dans les invites de\n"
                          "sauvegarde et de chargement, Back tenu une seconde Échap.") +
            "\n";
    help += messages.said("Les parties sauvegardées (NOM.grl) sont gardées dans le dossier des\n"
                          "sauvegardes.") +
            "\n";
    help += messages.said("Voir grilou(6) pour chaque touche et chaque fichier.") + "\n";
    std::string drivers;
    // The comma goes before every name but the first; with no names the whole line is left out.
    for (const std::string& name : audioDrivers) drivers += (drivers.empty() ? "" : ", ") + name;
    if (!drivers.empty()) help += messages.said("Pilotes audio ici : {}.", {drivers}) + "\n";
    return help;
}

// `error` is put in as it stands, so it must come already translated and without a line end.
std::string refusalText(const Messages& messages, std::string_view error) {
    std::string text = "grilou: ";
    text.append(error).append("\n").append(messages.said("Essayez « grilou --help ».")).append("\n");
    return text;
}

std::string versionText(const Messages& messages, std::string_view version) {
    return "grilou " + std::string(version) + "\n" +
           messages.said("Logiciel libre sous la licence GNU GPL, version 3 ou ultérieure.") + "\n";
}

}  // namespace grilou

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLine.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "console/OutsideText.h"
#include "platform/lang/Language.h"

namespace grilou {

namespace {

enum LongOnly : int {
    kScript = 256,
    kClock,
    kRecord,
    kReplay,
    kSpeed,
    kData,
    kSaves,
    kSoundFont,
    kAudioDriver,
    kVolume,
    kMute,
    kWindow,
    kConfig,
    kNoConfig,
    kPrintConfig,
    kSpeech,
    kFullscreen,
    kScale,
    kAspect,
    kLanguage
};

constexpr option kOptions[] = {
    {"script", required_argument, nullptr, kScript},
    {"clock", required_argument, nullptr, kClock},
    {"record", required_argument, nullptr, kRecord},
    {"replay", required_argument, nullptr, kReplay},
    {"speed", required_argument, nullptr, kSpeed},
    {"data", required_argument, nullptr, kData},
    {"saves", required_argument, nullptr, kSaves},
    {"soundfont", required_argument, nullptr, kSoundFont},
    {"audio-driver", required_argument, nullptr, kAudioDriver},
    {"volume", required_argument, nullptr, kVolume},
    {"mute", no_argument, nullptr, kMute},
    {"window", no_argument, nullptr, kWindow},
    {"config", required_argument, nullptr, kConfig},
    {"no-config", no_argument, nullptr, kNoConfig},
    {"print-config", no_argument, nullptr, kPrintConfig},
    {"speech", no_argument, nullptr, kSpeech},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"scale", required_argument, nullptr, kScale},
    {"aspect", required_argument, nullptr, kAspect},
    {"lang", required_argument, nullptr, kLanguage},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The option getopt has just refused, as the user wrote it (without any
// "=VALUE"), for an error message.
std::string refused(char** argv) {
    if (optopt > 0 && optopt < kScript) return outsideText(std::string("-") + static_cast<char>(optopt));
    std::string text = argv[optind - 1];
    const auto equals = text.find('=');
    return outsideText(equals == std::string::npos ? text : text.substr(0, equals));
}

// A whole number from 0 to `largest`, or -1.
int wholeUpTo(std::string_view text, int largest) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > largest) return -1;
    return value;
}

// A finite number greater than 0.
bool parseSpeed(const std::string& text, double& speed) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0) return false;
    speed = value;
    return true;
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv, const Messages& messages) {
    ParsedCommandLine parsed;
    CommandLine& options = parsed.options;
    // getopt keeps its place in globals: start afresh on every call, and
    // report errors here rather than on its own.
    optind = 0;
    opterr = 0;
    for (;;) {
        int index = -1;
        const int code = ::getopt_long(argc, argv, "+:hV", kOptions, &index);
        if (code == -1) break;
        if (index >= 0 && optarg && *optarg == '\0') {
            parsed.error = messages.said("--{} demande une valeur", {kOptions[index].name});
            return parsed;
        }
        switch (code) {
        case kScript: options.scriptFile = optarg; break;
        case kClock: options.clock = optarg; break;
        case kRecord: options.recordFile = optarg; break;
        case kReplay: options.replayFile = optarg; break;
        case kSpeed:
            if (!parseSpeed(optarg, options.speed)) {
                parsed.error = messages.said("--speed demande un nombre plus grand que 0");
                return parsed;
            }
            break;
        case kData: options.dataDir = optarg; break;
        case kSaves: options.savesDir = optarg; break;
        case kSoundFont: options.soundFont = optarg; break;
        case kAudioDriver: options.audioDriver = optarg; break;
        case kVolume:
            options.volume = wholeUpTo(optarg, 100);
            if (options.volume < 0) {
                parsed.error = messages.said("--volume demande un nombre de 0 à 100, pas {}", {outsideText(optarg)});
                return parsed;
            }
            break;
        case kMute: options.mute = true; break;
        case kWindow: options.window = true; break;
        case kConfig: options.configFile = optarg; break;
        case kNoConfig: options.noConfig = true; break;
        case kPrintConfig: options.printConfig = true; break;
        case kSpeech: options.speech = true; break;
        case kFullscreen: options.fullscreen = true; break;
        case kScale:
            options.scale = wholeUpTo(optarg, window::kLargestScale);
            if (options.scale < 0) {
                parsed.error = messages.said("--scale demande un nombre de 0 à {}, pas {}",
                                             {std::to_string(window::kLargestScale), outsideText(optarg)});
                return parsed;
            }
            break;
        case kAspect:
            if (auto aspect = window::aspectFromName(optarg)) {
                options.aspect = *aspect;
            } else {
                parsed.error = messages.said("--aspect demande 4:3 ou square, pas {}", {outsideText(optarg)});
                return parsed;
            }
            break;
        case kLanguage:
            if (!isLanguageCode(optarg)) {
                parsed.error = messages.said("--lang demande une langue, fr ou en, pas {}", {outsideText(optarg)});
                return parsed;
            }
            options.language = optarg;
            break;
        case 'h': options.help = true; break;
        case 'V': options.version = true; break;
        case ':': parsed.error = messages.said("{} demande une valeur", {refused(argv)}); return parsed;
        default: parsed.error = messages.said("option inconnue {}", {refused(argv)}); return parsed;
        }
    }
    if (optind < argc) parsed.error = messages.said("argument inattendu {}", {outsideText(argv[optind])});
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

struct HelpLine {
    std::string_view option;
    std::string_view meaning;  // French; a line end goes on under the meanings
};

// Every option with its meaning, in the order --help lists them.
const HelpLine kHelpLines[] = {
    {"--data DIR", messageText("le dossier qui contient stages/, img/ et midi/")},
    {"--saves DIR", messageText("le dossier des parties sauvegardées (par défaut\n"
                                "~/.local/share/grilou/saves ; le dossier de travail\n"
                                "en mode script)")},
    {"--lang fr|en", messageText("la langue des textes du jeu ; le français par défaut,\n"
                                 "quelle que soit la locale")},
    {"--mute", messageText("pas de musique")},
    {"--soundfont FILE", messageText("jouer la musique avec cette SoundFont (.sf2)")},
    {"--volume N", messageText("le volume de la musique, de 0 (muet) à 100 ;\n"
                               "50 par défaut")},
    {"--audio-driver NAME", messageText("jouer par ce pilote audio seulement")},
    {"--window", messageText("jouer dans une fenêtre à lui au lieu du terminal")},
    {"--speech", messageText("dire les textes par speech-dispatcher (F1 : où suis-je,\n"
                             "F2 : encore) ; en mode script, les garder pour\n"
                             "la ligne speech")},
    {"--fullscreen", messageText("avec --window, commencer en plein écran")},
    {"--scale N", messageText("avec --window, commencer à N fois 720x400 (0, par\n"
                              "défaut : la plus grande qui tient)")},
    {"--aspect 4:3|square", messageText("avec --window, étirer l'écran à la forme 4:3 d'un\n"
                                        "moniteur de PC, ou garder des pixels carrés (par défaut)")},
    {"--script FILE", messageText("jouer sans écran, les touches lues dans FILE\n"
                                  "(- pour l'entrée standard)")},
    {"--clock HH:MM:SS[.hh]", messageText("l'heure virtuelle au départ (mode script)")},
    {"--record FILE", messageText("écrire la partie jouée dans FILE, comme un script")},
    {"--replay FILE", messageText("montrer une partie enregistrée ; une touche l'arrête")},
    {"--speed N", messageText("avec --replay, la montrer N fois plus vite")},
    {"--config FILE", messageText("lire les réglages dans FILE au lieu de\n"
                                  "~/.config/grilou/grilou.ini")},
    {"--no-config", messageText("ne lire aucun fichier de réglages")},
    {"--print-config", messageText("écrire les réglages en vigueur, en fichier de réglages")},
    {"-h, --help", messageText("cette aide")},
    {"-V, --version", messageText("la version")},
};

// The meanings start in column 24; an option too long for its column puts
// its meaning two blanks after it.
void appendHelpLine(std::string& help, const HelpLine& line, std::string_view meaning) {
    constexpr std::size_t kMeaningColumn = 23;
    std::string lead = "  " + std::string(line.option);
    lead.resize(std::max(lead.size() + 2, kMeaningColumn), ' ');
    for (std::size_t at = 0;;) {
        const std::size_t end = meaning.find('\n', at);
        help += lead;
        help.append(meaning.substr(at, end - at)).append("\n");
        if (end == std::string_view::npos) break;
        at = end + 1;
        lead.assign(kMeaningColumn, ' ');
    }
}

}  // namespace

std::string usageText(const Messages& messages, const std::vector<std::string>& audioDrivers) {
    std::string help = messages.said("Usage : grilou [OPTION]...") + "\n" +
                       messages.said("GRILOU, un petit jeu de rôle en mode texte.") + "\n\n";
    for (const HelpLine& line : kHelpLines) appendHelpLine(help, line, messages.said(line.meaning));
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
    for (const std::string& name : audioDrivers) drivers += (drivers.empty() ? "" : ", ") + name;
    if (!drivers.empty()) help += messages.said("Pilotes audio ici : {}.", {drivers}) + "\n";
    return help;
}

std::string versionText(const Messages& messages, std::string_view version) {
    return "grilou " + std::string(version) + "\n" +
           messages.said("Logiciel libre sous la licence GNU GPL, version 3 ou ultérieure.") + "\n";
}

}  // namespace grilou

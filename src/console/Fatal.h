// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Faults that end the game: the French message of the fault is shown, then the
// player presses a key and the program ends with exit status 1.

#include <stdexcept>
#include <string>

namespace grilou {

// The message is held as code page 437 bytes, as it appears on screen. The
// detail, when there is one, is what the fault concerns (the host path of the
// file that failed); the screen does not show it, standard error does.
struct FatalError {
    std::string message;
    std::string detail;
};

// Messages of the faults the game can meet.
namespace fault {
std::string illegalFunctionCall();  // "Appel de fonction interdit"
std::string fileNotFound();         // "Fichier non trouvé"
std::string pathNotFound();         // "Chemin d'accès introuvable"
std::string inputPastEnd();         // "Entrée hors des limites du fichier"
std::string permissionDenied();     // "Accès refusé"
std::string readOnlyFile();         // "Permission refusée"
std::string diskFull();             // "Disque plein"
std::string nameTooLong();          // "Nom de fichier trop long"
std::string deviceError();          // "Erreur d'entrée/sortie"
}  // namespace fault

[[noreturn]] inline void fail(std::string message, std::string detail = {}) {
    throw FatalError{std::move(message), std::move(detail)};
}

}  // namespace grilou

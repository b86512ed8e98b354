// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/Fatal.h"

#include "console/Cp437.h"

namespace grilou::fault {

std::string illegalFunctionCall() { return utf8ToCp437("Appel de fonction interdit"); }
std::string fileNotFound() { return utf8ToCp437("Fichier non trouvé"); }
std::string pathNotFound() { return utf8ToCp437("Chemin d'accès introuvable"); }
std::string inputPastEnd() { return utf8ToCp437("Entrée hors des limites du fichier"); }
std::string permissionDenied() { return utf8ToCp437("Accès refusé"); }
std::string readOnlyFile() { return utf8ToCp437("Permission refusée"); }
std::string diskFull() { return utf8ToCp437("Disque plein"); }
std::string deviceError() { return utf8ToCp437("Erreur d'entrée/sortie"); }

}  // namespace grilou::fault

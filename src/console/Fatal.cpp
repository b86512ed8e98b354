// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/Fatal.h"

#include "console/Cp437.h"

namespace grilou::fault {

// Each stands alone on its row (the fatal screen, the refused save): 79
// columns are its room.

// fit: 79
std::string illegalFunctionCall() { return utf8ToCp437("Appel de fonction interdit"); }
// fit: 79
std::string fileNotFound() { return utf8ToCp437("Fichier non trouvé"); }
// fit: 79
std::string pathNotFound() { return utf8ToCp437("Chemin d'accès introuvable"); }
// fit: 79
std::string inputPastEnd() { return utf8ToCp437("Entrée hors des limites du fichier"); }
// fit: 79
std::string permissionDenied() { return utf8ToCp437("Accès refusé"); }
// fit: 79
std::string readOnlyFile() { return utf8ToCp437("Permission refusée"); }
// fit: 79
std::string diskFull() { return utf8ToCp437("Disque plein"); }
// fit: 79
std::string nameTooLong() { return utf8ToCp437("Nom de fichier trop long"); }
// fit: 79
std::string deviceError() { return utf8ToCp437("Erreur d'entrée/sortie"); }

}  // namespace grilou::fault

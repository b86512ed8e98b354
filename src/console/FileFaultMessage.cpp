// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/FileFaultMessage.h"

#include "console/Fatal.h"

namespace grilou {

// Maps by kind only, so a caller wanting the path must add it; AccessDenied yields "Accès refusé",
// ReadOnlyFile "Permission refusée".
std::string faultMessage(FileFault fault) {
    switch (fault) {
    case FileFault::None: return {};
    case FileFault::FileNotFound: return fault::fileNotFound();
    case FileFault::PathNotFound: return fault::pathNotFound();
    case FileFault::AccessDenied: return fault::permissionDenied();
    case FileFault::ReadOnlyFile: return fault::readOnlyFile();
    case FileFault::DiskFull: return fault::diskFull();
    case FileFault::NameTooLong: return fault::nameTooLong();
    case FileFault::DeviceError: return fault::deviceError();
    }
    // Reached by a value matching no case; without it the function would end with no result, which
    // is undefined.
    return fault::deviceError();
}

}  // namespace grilou

#include "theme/Skin/ThemeStrings.h"

#include <QCoreApplication>

namespace vossel {

QString themeLocalized(const char *koreanKey)
{
    return QCoreApplication::translate("VosselTheme", koreanKey);
}

} // namespace vossel

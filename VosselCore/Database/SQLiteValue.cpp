#include "VosselCore/Database/SQLiteValue.h"

#include "VosselCore/Base/UUID.h"

namespace vossel {

SQLiteValue SQLiteValue::uuid(const QUuid &id)
{
    return text(uuidText(id));
}

} // namespace vossel

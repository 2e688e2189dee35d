// A preferences file as found on disk: it loads (dropping what does not decode, or moving
// a malformed file aside), and what loaded is written and read back with the same keys.

#include "fuzz/FuzzInput.h"

#include "platform/Defaults/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vossel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuzzed.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fuzz::fail();
        file.write(fuzz::bytes(data, size));
    }
    QStringList keys;
    {
        FileUserDefaults loaded(path);
        keys = loaded.keys();
        // Rewrite what loaded: a change makes the store write the whole map.
        loaded.setBool(QStringLiteral("fuzz.touched"), true);
        loaded.removeValue(QStringLiteral("fuzz.touched"));
        loaded.flush();
    }
    if (!QFile::exists(path))
        return 0; // moved aside as malformed, nothing written since
    FileUserDefaults reread(path);
    fuzz::check(reread.keys() == keys);
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".unreadable"));
    return 0;
}

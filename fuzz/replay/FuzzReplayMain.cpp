// Runs every file of the given corpus folders (or the given files) once through a fuzz
// target's entry point, so that the ordinary test build exercises each target's seeds
// without libFuzzer. A missing or empty corpus is an error: every target keeps seeds.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder or file>...\n", argv[0]);
        return 2;
    }
    int ran = 0;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QFile::decodeName(argv[i]);
        QStringList files;
        if (QFileInfo(argument).isDir()) {
            const QDir dir(argument);
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
                files.append(dir.filePath(name));
        } else {
            files.append(argument);
        }
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray data = file.readAll();
            // A copy of exactly the input's size, so that a read past its end is caught.
            auto *copy = new std::uint8_t[size_t(data.size()) + (data.isEmpty() ? 1 : 0)];
            std::copy(data.begin(), data.end(), copy);
            LLVMFuzzerTestOneInput(copy, size_t(data.size()));
            delete[] copy;
            ++ran;
        }
    }
    if (ran == 0) {
        std::fprintf(stderr, "no corpus inputs\n");
        return 1;
    }
    std::printf("replayed %d inputs\n", ran);
    return 0;
}

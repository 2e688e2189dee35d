#include "vossel/NoteEditor/LocalNoteMusicBackend.h"
#include "vossel/NoteEditor/NoteMusicTrack.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vossel;

// Every built-in track must play from the program's own resources when no "Music" folder
// sits beside it, or switching the music on only reports missing files.
TEST(BuiltInMusic, EveryTrackResolvesToAnOggVorbisResource)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const LocalNoteMusicBackend backend(empty.path() + QStringLiteral("/Music"));
    ASSERT_FALSE(NoteMusicTrack::builtIn().empty());
    for (const NoteMusicTrack &track : NoteMusicTrack::builtIn()) {
        SCOPED_TRACE(track.id.toStdString());
        const QString file = backend.fileFor(track);
        EXPECT_EQ(file, QStringLiteral(":/Music/") + track.id + QStringLiteral(".ogg"));
        QFile resource(file);
        ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
        const QByteArray bytes = resource.readAll();
        // Small enough to ship inside the program, large enough to be real audio.
        EXPECT_GT(bytes.size(), 10'000);
        EXPECT_LT(bytes.size(), 1'000'000);
        // An Ogg stream whose first packet is the Vorbis identification header.
        EXPECT_TRUE(bytes.startsWith("OggS"));
        EXPECT_EQ(bytes.mid(28, 7), QByteArray("\x01vorbis", 7));
    }
}

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vossel {

// A uniform file type: an identifier, the extension its files prefer, and the types it
// conforms to (a type conforms to itself and to all its ancestors). The table is our own,
// shaped as desktops group types (text holds plain text, HTML, RTF and source code; source
// code holds scripts; images, movies and sounds by media type), because the MIME database
// would make HTML a kind of plain text.
class UTType
{
public:
    UTType() = default;

    const QString &identifier() const { return m_identifier; }
    // Empty when the type has none.
    const QString &preferredFilenameExtension() const { return m_extension; }
    bool isValid() const { return !m_identifier.isEmpty(); }

    bool conforms(const UTType &other) const;

    // The type of files with this extension (any case) that conforms to `supertype`;
    // none when the extension names a type outside it. An unknown extension gets a type
    // of its own that conforms only to data.
    static std::optional<UTType> fromExtension(const QString &extension, const UTType &supertype);
    // A known type by identifier or MIME name.
    static std::optional<UTType> fromIdentifier(const QString &identifier);
    static std::optional<UTType> fromMimeType(const QString &mimeType);

    static UTType data();
    static UTType content();
    static UTType text();
    static UTType plainText();
    static UTType html();
    static UTType rtf();
    static UTType rtfd();
    static UTType sourceCode();
    static UTType script();
    static UTType pdf();
    static UTType image();
    static UTType jpeg();
    static UTType png();
    static UTType heic();
    static UTType tiff();
    static UTType gif();
    static UTType bmp();
    static UTType audiovisualContent();
    static UTType movie();
    static UTType quickTimeMovie();
    static UTType mpeg4Movie();
    static UTType mpeg4Protected();
    static UTType audio();
    static UTType mpeg4Audio();
    static UTType wav();
    static UTType aiff();

    friend bool operator==(const UTType &a, const UTType &b) { return a.m_identifier == b.m_identifier; }

private:
    friend struct UTTypeTable;
    UTType(QString identifier, QString extension) : m_identifier(std::move(identifier)), m_extension(std::move(extension)) {}
    QString m_identifier;
    QString m_extension;
};

} // namespace vossel

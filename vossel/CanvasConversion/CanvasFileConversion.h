#pragma once

#include "VosselCore/Base/VosselError.h"
#include "platform/Files/UTType.h"

#include <QSet>
#include <QString>
#include <vector>

namespace vossel {

// One offer to convert a card's file: what into what, and the type written.
struct CanvasFileConversion
{
    enum class Kind { image, imageToPDF, pdfPages, pdfText, document, documentToPDF, video, videoAudio, audio };

    class Failure : public VosselError
    {
    public:
        enum class Case { unreadable, unwritable, cancelled };
        explicit Failure(Case c) : m_case(c) {}
        Case code() const { return m_case; }
        QString userText() const override;

    private:
        Case m_case;
    };

    Kind kind;
    UTType type;

    // The offers for a file of this type, in menu order; empty when it cannot be converted.
    static std::vector<CanvasFileConversion> conversions(const UTType &source);
    // The menu label: the result's extension in upper case, with a suffix for three kinds.
    QString title() const;
    QString fileExtension() const;
    // The wanted path, or the first free "stem n.ext" beside it (n from 2 to 999), or a
    // random name with the extension when all are taken.
    static QString uniqueURL(const QString &wanted);

    // The catalogue.
    static const UTType &docxType();
    static const UTType &docType();
    static const UTType &odtType();
    static const UTType &wavType();
    static const UTType &m4aType();
    static const UTType &m4vType();
    static const std::vector<UTType> &imageTypes();
    static const std::vector<UTType> &documentTypes();
    static const std::vector<UTType> &videoTypes();
    static const std::vector<UTType> &audioTypes();
    // Read once from the image writer's formats.
    static const QSet<QString> &writableImageIdentifiers();

    friend bool operator==(const CanvasFileConversion &, const CanvasFileConversion &) = default;
};

} // namespace vossel

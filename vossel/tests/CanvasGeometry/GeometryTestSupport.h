#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"
#include "vossel/CanvasGeometry/CanvasBoardIDs.h"
#include "vossel/CanvasGeometry/CanvasTextPreviewLayout.h"

#include <gtest/gtest.h>

namespace vossel::testing {

// One line per paragraph, 17 points a line: sizes that do not depend on the machine's fonts.
class ParagraphEngine final : public CanvasTextPreviewLayout::Engine
{
public:
    int lineCount(const QString &text, double) override { return int(text.count(QLatin1Char('\n'))) + 1; }
    double oneLineHeight() override { return 17; }
};

inline QUuid idNumber(int n)
{
    return *parseUUID(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

inline Note memo(int n, std::optional<NoteCanvasPosition> at = std::nullopt)
{
    Note note;
    note.id = idNumber(n);
    note.title = QStringLiteral("m%1").arg(n);
    note.createdAt = Date{double(n)};
    note.updatedAt = Date{double(n)};
    note.canvasID = idNumber(9000);
    note.canvasPosition = at;
    return note;
}

inline const QString videoLink = QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ");

// Installs the fixed engine and clears the process-wide ids for each test.
class GeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CanvasTextPreviewLayout::setEngine(std::make_shared<ParagraphEngine>());
        CanvasBoardIDs::setInboxCanvasID(std::nullopt);
    }
    void TearDown() override
    {
        CanvasTextPreviewLayout::setEngine(nullptr);
        CanvasBoardIDs::setInboxCanvasID(std::nullopt);
    }
};

} // namespace vossel::testing

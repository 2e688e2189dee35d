#pragma once

#include "VosselCore/Note/NoteColor.h"
#include "vossel/CardFaces/CanvasDietMealSummary.h"

#include <QColor>
#include <QColorSpace>
#include <QHash>
#include <QImage>
#include <QString>
#include <optional>

namespace vossel {

// The title, footer and diet strips of card faces as images, kept in process-wide caches
// so that cards with equal strips share one image. Images are premultiplied ARGB at the
// asked scale, transparent behind the drawing. Main thread.
namespace CanvasCardFaceRenderer {

struct TitleKey
{
    QString title;
    bool isCompleted = false;
    bool isAIOrigin = false;
    bool isThoughtConnected = false;
    double width = 240;
    bool isLocked = false;
    bool titleTrash = false;
    friend bool operator==(const TitleKey &, const TitleKey &) = default;
};

struct FooterKey
{
    QString connectionCount;
    int tagCount = 0;
    bool calendarConnected = false;
    double width = 240;
    bool hasAI = false;
    bool showsCalendar = true;
    friend bool operator==(const FooterKey &, const FooterKey &) = default;
};

struct DietKey
{
    CanvasDietMealSummary summary;
    double width = 240;
    bool canEdit = false;
    friend bool operator==(const DietKey &, const DietKey &) = default;
};

inline constexpr double titleHeight = 36;
inline constexpr double footerHeight = 32;
inline constexpr double dietHeight = 44;
inline constexpr int titleLimit = 768;
inline constexpr int footerLimit = 128;
inline constexpr int dietLimit = 128;
inline constexpr int chromeLimit = 128;

std::optional<QImage> title(const TitleKey &key, const QColorSpace &space, double scale);
std::optional<QImage> footer(const FooterKey &key, const QColorSpace &space, double scale);
std::optional<QImage> diet(const DietKey &key, const QColorSpace &space, double scale);
// The skin's fill of the memo colour; a memo of AI origin 10 % toward the AI ink.
QColor fillColor(NoteColor color, bool isAIOrigin);

// Whether a title is drawn as a text line over the shared chrome rather than as a whole strip.
bool drawsNativeTitle(const TitleKey &key);
// A colour space's name for the cache keys.
QString colorSpaceName(const QColorSpace &space);

// Diagnostics: entries of each cache.
int titleCacheSize();
int footerCacheSize();
int chromeCacheSize();
void clearCaches();

size_t qHash(const TitleKey &key, size_t seed = 0);
size_t qHash(const FooterKey &key, size_t seed = 0);
size_t qHash(const DietKey &key, size_t seed = 0);

} // namespace CanvasCardFaceRenderer

} // namespace vossel

#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include <algorithm>

namespace vossel::NoteCanvasMetrics {

double footerTagsCenter(bool hasAI, bool showsCalendar, double w)
{
    if (hasAI)
        return showsCalendar ? (w - 136.5) / 4 + 70 : (w - 123) / 3 + 70;
    return showsCalendar ? std::max(w - 240, 0.0) / 3 + 112 : (w - 104) / 2 + 70;
}

double footerAICenter(bool showsCalendar, double w)
{
    return showsCalendar ? (w - 136.5) / 2 + 88.5 : 2 * (w - 123) / 3 + 88.5;
}

double footerCalendarCenter(bool hasAI, double w)
{
    return hasAI ? 3 * (w - 136.5) / 4 + 103.5 : 2 * std::max(w - 240, 0.0) / 3 + 167;
}

std::vector<double> mediaFooterSlotWidths(bool isImage, bool isLinkedVideo)
{
    std::vector<double> widths{60, 22};
    if (isImage)
        widths.push_back(21);
    widths.push_back(26);
    if (isLinkedVideo)
        widths.push_back(64);
    widths.push_back(14);
    return widths;
}

MediaFooterLayout mediaFooterLayout(bool isImage, bool isLinkedVideo, double w, double top, double height)
{
    const auto widths = mediaFooterSlotWidths(isImage, isLinkedVideo);
    double sum = 0;
    for (double v : widths)
        sum += v;
    const double spacing = std::max((w - 28 - sum) / double(widths.size() - 1), 0.0);
    std::vector<QRectF> frames;
    double x = 14;
    for (double v : widths) {
        const double fw = std::max(v, 28.0);
        frames.emplace_back(x + v / 2 - fw / 2, top, fw, height);
        x += spacing + v;
    }
    frames[1].translate(-4, 0);
    for (std::size_t i = 0; i + 1 < frames.size(); ++i)
        if (frames[i].right() > frames[i + 1].left())
            frames[i].setWidth(frames[i + 1].left() - frames[i].left());
    MediaFooterLayout layout;
    std::size_t i = 0;
    layout.connections = frames[i++];
    layout.tags = frames[i++];
    if (isImage)
        layout.gallery = frames[i++];
    layout.loop = frames[i++];
    if (isLinkedVideo)
        layout.openYouTube = frames[i++];
    layout.deleteButton = frames[i];
    return layout;
}

} // namespace vossel::NoteCanvasMetrics

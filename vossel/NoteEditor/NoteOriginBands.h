#pragma once

#include "VosselCore/Daily/NoteReadingOrigin.h"

#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;

namespace vossel {

// The band of a memo started from an AI suggestion: one numbered link per source memo
// the model still holds, numbers keeping their place in the record.
class NotePairThoughtOriginView : public QWidget
{
public:
    struct SourceLink
    {
        int offset = 0;
        QUuid id;
        friend bool operator==(const SourceLink &, const SourceLink &) = default;
    };
    struct Services
    {
        std::function<bool(const QUuid &)> holdsSuggestionNote;
        std::function<std::optional<QString>(const QUuid &)> suggestionTitle;
        std::function<bool(const QUuid &)> noteExists;
        std::function<void(const QUuid &)> openWindow;
    };

    NotePairThoughtOriginView(Services services, std::vector<QUuid> sourceIDs, QWidget *parent = nullptr);

    static std::vector<SourceLink> sourceLinks(const std::vector<QUuid> &sourceIDs,
                                               const std::function<bool(const QUuid &)> &holds);
    void openSource(const QUuid &id);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Services m_services;
    QBoxLayout *m_layout;
};

// The band of a memo started from the sentence of the day: the sentence, and on request its
// translation, thought prompt and source details.
class NoteReadingOriginView : public QWidget
{
public:
    explicit NoteReadingOriginView(const NoteReadingOrigin &origin,
                                   std::function<QWidget *(const DailyReading &, QWidget *)> sourceDetails = nullptr,
                                   QWidget *parent = nullptr);
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    static bool showsThought(const DailyReading &reading);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_expanded = false;
    QWidget *m_details;
};

} // namespace vossel

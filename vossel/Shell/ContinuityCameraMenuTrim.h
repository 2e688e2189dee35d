#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class QMenu;

namespace vossel {

// Keeps only the photo item of the camera items a photo menu receives: the take-photo item
// gets the menu's own title, the scan and sketch items are hidden, whenever items are added
// or changed in the menu or its submenus.
class ContinuityCameraMenuTrim : public QObject
{
    Q_OBJECT
public:
    static inline const QStringList photoItemTitles = {QStringLiteral("사진 찍기"), QStringLiteral("Take Photo")};
    static inline const QStringList hiddenItemTitles = {QStringLiteral("문서 스캔"), QStringLiteral("스케치 추가"),
                                                        QStringLiteral("Scan Documents"), QStringLiteral("Add Sketch")};

    explicit ContinuityCameraMenuTrim(QString photoTitle, QObject *parent = nullptr);

    // Trims the menu now and after every item addition or change in it or its submenus.
    void watch(QMenu *menu);
    int watchedCount() const { return int(m_watched.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void trim(QMenu *menu);
    void relabelItems(QMenu *menu);

    QString m_photoTitle;
    QSet<QObject *> m_watched;
};

} // namespace vossel

#include "vossel/Shell/ContinuityCameraMenuTrim.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace vossel;

TEST(ContinuityCameraMenuTrim, TrimsItemsThatArriveLaterAndInSubmenus)
{
    QMenu menu;
    menu.addAction(QStringLiteral("붙여넣기"));
    ContinuityCameraMenuTrim trim(QStringLiteral("메모 찍기"));
    trim.watch(&menu);
    trim.watch(&menu);
    EXPECT_EQ(trim.watchedCount(), 1);

    QAction *photo = menu.addAction(QStringLiteral("Take Photo"));
    QAction *scan = menu.addAction(QStringLiteral("문서 스캔"));
    QAction *near = menu.addAction(QStringLiteral("문서 스캔 ")); // not the system's title
    EXPECT_EQ(photo->text(), "메모 찍기");
    EXPECT_FALSE(scan->isVisible());
    EXPECT_TRUE(near->isVisible());

    QMenu *device = menu.addMenu(QStringLiteral("iPhone"));
    QAction *sketch = device->addAction(QStringLiteral("Add Sketch"));
    EXPECT_FALSE(sketch->isVisible());
    EXPECT_EQ(trim.watchedCount(), 2);

    // Shown again by someone else: hidden again at the next change.
    scan->setVisible(true);
    menu.addAction(QStringLiteral("기타"));
    EXPECT_FALSE(scan->isVisible());
}

TEST(ContinuityCameraMenuTrim, AMatchingPhotoTitleSettles)
{
    QMenu menu;
    ContinuityCameraMenuTrim trim(QStringLiteral("사진 찍기"));
    trim.watch(&menu);
    QAction *photo = menu.addAction(QStringLiteral("사진 찍기"));
    photo->setText(QStringLiteral("Take Photo"));
    EXPECT_EQ(photo->text(), "사진 찍기");
}

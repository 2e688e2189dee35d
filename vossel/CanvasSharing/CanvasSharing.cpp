#include "vossel/CanvasSharing/CanvasSharing.h"

#include "VosselCore/Localization/CoreStrings.h"
#include "vossel/App/AppModel.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QFileInfo>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <memory>

namespace vossel {
namespace {

QString ko(const char16_t *text)
{
    return CoreStrings::localized(QString::fromUtf16(text));
}

QString tooLargeText()
{
    return CanvasShareError(CanvasShareError::Case::tooLarge).userText();
}

QString descriptionOf(const std::exception &error)
{
    if (const auto *known = dynamic_cast<const VosselError *>(&error))
        return known->userText();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

CanvasSharing::CanvasSharing(AppModel &model, CanvasSharingDialogs &dialogs, QNetworkAccessManager *network)
    : m_model(model)
    , m_dialogs(dialogs)
    , m_network(network)
{
}

void CanvasSharing::alert(const QString &message, const QString &informative)
{
    m_dialogs.alert(message, informative, {ko(u"확인")});
}

QString CanvasSharing::fileName(const QString &canvasName)
{
    QString name = canvasName;
    for (QChar c : {QLatin1Char('/'), QLatin1Char(':'), QLatin1Char('\\')})
        name.replace(c, QLatin1Char(' '));
    name = name.trimmed();
    if (name.isEmpty())
        name = ko(u"캔버스");
    return name + QLatin1Char('.') + CanvasSharePackage::fileExtension;
}

qsizetype CanvasSharing::memoCount(const CanvasSharePackage &package)
{
    return qsizetype(package.cards.size()) - package.bookCount();
}

QByteArray CanvasSharing::readLimited(QIODevice &device, bool *tooLarge)
{
    *tooLarge = false;
    QByteArray data = device.read(CanvasSharePackage::maximumFileBytes + 1);
    if (data.size() > CanvasSharePackage::maximumFileBytes) {
        *tooLarge = true;
        return {};
    }
    return data;
}

void CanvasSharing::share(const QUuid &canvasID)
{
    const QString failed = ko(u"캔버스를 파일로 만들지 못했어요.");
    AppModel::CanvasShareExport exported;
    QByteArray data;
    try {
        exported = m_model.canvasShareExport(canvasID);
        data = exported.package.encoded();
    } catch (const std::exception &error) {
        alert(failed, descriptionOf(error));
        return;
    }
    if (data.size() > CanvasSharePackage::maximumFileBytes) {
        alert(failed, tooLargeText());
        return;
    }
    const auto path = m_dialogs.savePanel(ko(u"캔버스 공유"), ko(u"다른 사람이 vossel에서 열면 새 캔버스로 들어가요."),
                                          fileName(exported.package.name));
    if (!path || path->isEmpty())
        return;
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        alert(ko(u"파일을 저장하지 못했어요."), file.errorString());
        return;
    }
    const auto &package = exported.package;
    QString informative = ko(u"메모 %1개 · 책 %2권").arg(memoCount(package)).arg(package.bookCount());
    if (exported.skipped > 0)
        informative += QLatin1Char('\n') + ko(u"보안 카드와 첨부 파일·PDF %1개는 빠졌어요.").arg(exported.skipped);
    const int chosen = m_dialogs.alert(ko(u"‘%1’ 캔버스를 파일로 만들었어요.").arg(package.name), informative,
                                       {ko(u"파일 관리자에서 보기"), ko(u"닫기")});
    if (chosen == 0)
        m_dialogs.revealInFileManager(*path);
}

void CanvasSharing::importFromPanel()
{
    if (const auto path = m_dialogs.openPanel(ko(u"캔버스 가져오기")); path && !path->isEmpty())
        importFile(*path);
}

void CanvasSharing::importFile(const QString &path)
{
    const QString failed = ko(u"캔버스를 가져오지 못했어요.");
    const QFileInfo info(path);
    if (info.exists() && info.isFile() && info.size() > CanvasSharePackage::maximumFileBytes) {
        alert(failed, tooLargeText());
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        alert(failed, file.errorString());
        return;
    }
    // A file that grows, or a device without a size, is read only up to the limit.
    bool tooLarge = false;
    const QByteArray data = readLimited(file, &tooLarge);
    if (tooLarge) {
        alert(failed, tooLargeText());
        return;
    }
    if (file.error() != QFileDevice::NoError) {
        alert(failed, file.errorString());
        return;
    }
    try {
        confirmImport(CanvasSharePackage::decode(data));
    } catch (const std::exception &error) {
        alert(failed, descriptionOf(error));
    }
}

void CanvasSharing::openLink(const QString &link)
{
    const auto url = CanvasSharePackage::downloadURL(link);
    if (!url)
        return;
    download(*url);
}

void CanvasSharing::download(const QString &url)
{
    const QString failed = ko(u"캔버스를 내려받지 못했어요.");
    if (!m_network) {
        alert(failed, CanvasShareError(CanvasShareError::Case::unreadable).userText());
        return;
    }
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Every hop of a redirect must itself be an allowed download address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(60'000);
    request.setRawHeader("User-Agent", "vossel");
    QNetworkReply *reply = m_network->get(request);
    auto body = std::make_shared<QByteArray>();
    auto tooLarge = std::make_shared<bool>(false);
    auto refused = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, refused](const QUrl &next) {
        if (CanvasSharePackage::isAllowedDownload(next.toString(QUrl::FullyEncoded))) {
            emit reply->redirectAllowed();
        } else {
            *refused = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, tooLarge] {
        if (*tooLarge)
            return;
        body->append(reply->read(CanvasSharePackage::maximumFileBytes + 1 - body->size()));
        if (body->size() > CanvasSharePackage::maximumFileBytes) {
            *tooLarge = true;
            body->clear();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, body, tooLarge, refused, failed] {
        reply->deleteLater();
        const auto finish = [this] {
            if (onDownloadFinished)
                onDownloadFinished();
        };
        if (*tooLarge) {
            alert(failed, tooLargeText());
            return finish();
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString finalURL = reply->url().toString(QUrl::FullyEncoded);
        if (*refused || (reply->error() == QNetworkReply::NoError
                         && (status != 200 || !CanvasSharePackage::isAllowedDownload(finalURL)))) {
            alert(failed, CanvasShareError(CanvasShareError::Case::unreadable).userText());
            return finish();
        }
        if (reply->error() != QNetworkReply::NoError) {
            alert(failed, reply->errorString());
            return finish();
        }
        body->append(reply->read(CanvasSharePackage::maximumFileBytes + 1 - body->size()));
        if (body->size() > CanvasSharePackage::maximumFileBytes) {
            alert(failed, tooLargeText());
            return finish();
        }
        try {
            const CanvasSharePackage package = CanvasSharePackage::decode(*body);
            finish();
            confirmImport(package);
        } catch (const std::exception &error) {
            alert(failed, descriptionOf(error));
            finish();
        }
    });
}

void CanvasSharing::confirmImport(const CanvasSharePackage &package)
{
    if (!m_model.store) {
        alert(ko(u"캔버스를 가져오지 못했어요."), ko(u"지금은 캔버스를 가져올 수 없어요."));
        return;
    }
    m_dialogs.activate();
    const int chosen = m_dialogs.alert(ko(u"‘%1’ 캔버스를 가져올까요?").arg(package.name),
                                       ko(u"메모 %1개 · 책 %2권이 새 캔버스로 들어와요.").arg(memoCount(package)).arg(package.bookCount()),
                                       {ko(u"가져오기"), ko(u"취소")});
    if (chosen == 0)
        performImport(package);
}

void CanvasSharing::performImport(const CanvasSharePackage &package)
{
    if (m_model.libraryDestination() != LibraryDestination::canvas)
        m_model.showCanvas();
    const auto id = m_model.importSharedCanvas(package);
    if (!id) {
        alert(ko(u"캔버스를 가져오지 못했어요."), m_model.actionError().value_or(QString()));
        return;
    }
    m_dialogs.activate();
}

} // namespace vossel

namespace vossel {

CanvasSharingWidgets::CanvasSharingWidgets(QWidget *window, std::function<void(const QString &)> reveal)
    : m_window(window)
    , m_reveal(std::move(reveal))
{
}

std::optional<QString> CanvasSharingWidgets::savePanel(const QString &title, const QString &message,
                                                      const QString &proposedName)
{
    QFileDialog dialog(m_window, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLabelText(QFileDialog::FileName, message);
    dialog.setNameFilter(ko(u"vossel 캔버스 (*.%1)").arg(CanvasSharePackage::fileExtension));
    dialog.setDefaultSuffix(CanvasSharePackage::fileExtension);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> CanvasSharingWidgets::openPanel(const QString &title)
{
    QFileDialog dialog(m_window, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(ko(u"vossel 캔버스 (*.%1)").arg(CanvasSharePackage::fileExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

int CanvasSharingWidgets::alert(const QString &message, const QString &informative, const QStringList &buttons)
{
    QMessageBox box(m_window);
    box.setTextFormat(Qt::PlainText);
    box.setText(message);
    box.setInformativeText(informative);
    std::vector<QAbstractButton *> added;
    for (const QString &title : buttons)
        added.push_back(box.addButton(title, added.empty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    if (!added.empty())
        box.setDefaultButton(static_cast<QPushButton *>(added.front()));
    box.exec();
    for (size_t i = 0; i < added.size(); ++i)
        if (box.clickedButton() == added[i])
            return int(i);
    return int(added.size()) - 1;
}

void CanvasSharingWidgets::revealInFileManager(const QString &path)
{
    if (m_reveal)
        m_reveal(path);
}

void CanvasSharingWidgets::activate()
{
    if (m_window) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
}

} // namespace vossel

#include "TestSupport.h"

#include "platform/forms/FormBuilder.h"
#include "platform/frame/FrameGeometry.h"

#include "app/Startup.h"
#include "platform/AddressSpace.h"
#include "platform/Application.h"
#include "platform/Beep.h"
#include "platform/QtText.h"
#include "platform/forms/Fonts.h"
#include "rules/Texts.h"
#include "sound/SoundPlayer.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
QByteArray imageData(QImage image, const char *format)
{
    image.fill(Qt::white);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}
} // namespace

int runTests(QObject &tests, int argc, char **argv)
{
    keepAddressSpaceSmall();
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/orvandel-test-runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    // No test sees the sound files of the user running it.
    const QTemporaryDir userData;
    qputenv("XDG_DATA_HOME", QFile::encodeName(userData.path()));
    Application application(argc, argv);
    Application::setTitle(ApplicationTitle);
    // Windows are laid out for the fonts the program sets up at start-up.
    registerFontSubstitutions();
    useWindowsMessageFont();
    return QTest::qExec(&tests, argc, argv);
}

namespace shownTexts {
QString mainCaption() { return toQString(texts::MainCaption); }
QString expiredTitle() { return toQString(texts::ExpiredName) + toQString(texts::ProgramSuffix); }
QString settingsCaption() { return toQString(texts::SetCaption); }
QString boxTitle() { return toQString(texts::ApplicationTitle); }
QString headline(const QString &programName)
{
    return toQString(texts::HeadlineBefore) + programName + toQString(texts::HeadlineAfter);
}
} // namespace shownTexts

std::unique_ptr<QTemporaryDir> enterScratchFolder(bool withPicture)
{
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid() || !QDir::setCurrent(folder->path()))
        qFatal("no scratch folder");
    if (withPicture && !QFile::copy(QStringLiteral(BUNDLED_CLS_BMP), QStringLiteral("cls.bmp")))
        qFatal("the bundled picture is missing");
    return folder;
}

void respondToModals(const std::function<void()> &action, const std::function<void(QWidget *)> &respond)
{
    QPointer<QWidget> handled;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            handled = nullptr;
            return;
        }
        if (modal == handled)
            return;
        handled = modal;
        // Answered from a fresh event, so that this timer keeps polling while `respond` runs nested loops.
        QTimer::singleShot(0, modal, [&respond, modal] { respond(modal); });
    });
    poll.start();
    action();
}

QList<SeenBox> boxesDuring(const std::function<void()> &action)
{
    QList<SeenBox> seen;
    respondToModals(action, [&](QWidget *modal) {
        auto *box = qobject_cast<MessageBox *>(modal);
        if (!box) {
            qWarning("an unexpected modal window opened: %s", qPrintable(modal->windowTitle()));
            modal->close();
            return;
        }
        seen.append({box->windowTitle(), box->text(), box->icon()});
        box->okButton()->click();
    });
    return seen;
}

QStringList noticesDuring(const std::function<void()> &action)
{
    QStringList texts;
    for (const SeenBox &box : boxesDuring(action))
        texts.append(box.text);
    return texts;
}

void RecordingSoundBackend::play(const SoundChain &chain)
{
    log->chains.append(chain);
    log->calls.append(chain.isEmpty() ? QString() : chain.first().describe());
}

std::shared_ptr<SoundLog> recordSounds()
{
    auto log = std::make_shared<SoundLog>();
    installSoundBackend(std::make_unique<RecordingSoundBackend>(log));
    return log;
}

QByteArray windowProperty(xcb_connection_t *connection, xcb_window_t window, const char *name)
{
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, strlen(name), name), nullptr);
    if (!atom)
        return {};
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    free(atom);
    if (!reply)
        return {};
    const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    free(reply);
    return value;
}

QProcessEnvironment sessionOn(const QString &display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

void endsWithTheTest(QProcess &process, bool ownGroup)
{
    process.setChildProcessModifier([ownGroup] {
        if (ownGroup)
            ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
}

VirtualDisplay::VirtualDisplay(const QStringList &arguments)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return;
    endsWithTheTest(server);
    server.start(xvfb, QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                   QStringLiteral("tcp")} +
                           arguments);
    if (server.waitForReadyRead(20000))
        display = u':' + QString::fromLatin1(server.readAllStandardOutput().trimmed());
}

VirtualDisplay::~VirtualDisplay()
{
    server.terminate();
    server.waitForFinished();
}

bool saveRendering(QWidget *window, const QString &name)
{
    const QDir folder(QStringLiteral(RENDERINGS_DIR "/") + QLocale::system().name());
    return folder.mkpath(QStringLiteral(".")) && window->grab().save(folder.filePath(name + QStringLiteral(".png")));
}

QByteArray standardErrorDuring(const std::function<void()> &action)
{
    QTemporaryFile capture;
    if (!capture.open())
        qFatal("no capture file");
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    action();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // Read anew: the capture's own descriptor stands where the writes ended.
    QFile written(capture.fileName());
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

std::shared_ptr<int> recordBeeps()
{
    auto count = std::make_shared<int>(0);
    setBeepHandler([count] { ++*count; });
    return count;
}

RawNamedFiles::~RawNamedFiles()
{
    for (const QByteArray &path : std::as_const(created))
        ::unlink(path.constData());
}

QByteArray RawNamedFiles::create(const QString &folder, const QByteArray &name, const QByteArray &content)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder)) + '/' + name;
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return {};
    created.append(path);
    const bool written = ::write(descriptor, content.constData(), size_t(content.size())) == content.size();
    return ::close(descriptor) == 0 && written ? path : QByteArray();
}

QByteArray bundledBitmap()
{
    QFile file(QStringLiteral(BUNDLED_CLS_BMP));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray hugeBitmapHeader()
{
    QByteArray data = bundledBitmap().left(54);
    const qint32 side = 60000;
    memcpy(data.data() + 18, &side, 4);
    memcpy(data.data() + 22, &side, 4);
    return data + QByteArray(64, '\0');
}

QByteArray runLengthBitmap(int side)
{
    constexpr quint32 HeadersSize = 14 + 40, PaletteSize = 256 * 4, RunLength8 = 1;
    const QByteArray endOfBitmap("\0\1", 2);
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(HeadersSize + PaletteSize + endOfBitmap.size()) << quint32(0) << HeadersSize + PaletteSize;
    out << quint32(40) << qint32(side) << qint32(side) << quint16(1) << quint16(8) << RunLength8
        << quint32(endOfBitmap.size()) << qint32(3780) << qint32(3780) << quint32(256) << quint32(0);
    return data + QByteArray(PaletteSize, '\xff') + endOfBitmap;
}

QByteArray plainBitmap(const QSize &size) { return imageData(QImage(size, QImage::Format_RGB32), "BMP"); }

QByteArray pngData() { return imageData(QImage(4, 4, QImage::Format_RGB32), "PNG"); }

QPoint inFramedWindow(const forms::FormTable &form, QPoint inClient)
{
    const QMargins frame = FrameGeometry::marginsOf(frameStyleOf(form), 1.0);
    return inClient + QPoint(frame.left(), frame.top());
}

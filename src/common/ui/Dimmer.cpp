#include "common/ui/Dimmer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>)
#include <QLibrary>
#include <cstdlib>
#include <xcb/xcb.h>
#define TRELVANTO_X11_COMPOSITING_PROBE 1
#endif

namespace trelvanto::ui {

namespace {

#ifdef TRELVANTO_X11_COMPOSITING_PROBE

// The X screen the program runs on, from DISPLAY ("host:0.1" is screen 1); 0 when not given.
int x11ScreenNumber() {
    const QByteArray display = qgetenv("DISPLAY");
    const int colon = display.lastIndexOf(':');
    const int dot = display.indexOf('.', colon + 1);
    if (colon < 0 || dot < 0)
        return 0;
    bool ok = false;
    const int screen = display.mid(dot + 1).toInt(&ok);
    return ok ? screen : 0;
}

// The few libxcb calls the probe needs. libxcb is loaded already whenever the xcb platform
// runs; its functions are looked up at run time so the program itself does not link it.
struct XcbCalls {
    decltype(&xcb_intern_atom) internAtom = nullptr;
    decltype(&xcb_intern_atom_reply) internAtomReply = nullptr;
    decltype(&xcb_get_selection_owner) getSelectionOwner = nullptr;
    decltype(&xcb_get_selection_owner_reply) getSelectionOwnerReply = nullptr;

    bool complete() const {
        return internAtom && internAtomReply && getSelectionOwner && getSelectionOwnerReply;
    }

    static XcbCalls resolve() {
        QLibrary xcb(QStringLiteral("xcb"), 1);
        XcbCalls calls;
        calls.internAtom =
            reinterpret_cast<decltype(&xcb_intern_atom)>(xcb.resolve("xcb_intern_atom"));
        calls.internAtomReply = reinterpret_cast<decltype(&xcb_intern_atom_reply)>(
            xcb.resolve("xcb_intern_atom_reply"));
        calls.getSelectionOwner = reinterpret_cast<decltype(&xcb_get_selection_owner)>(
            xcb.resolve("xcb_get_selection_owner"));
        calls.getSelectionOwnerReply = reinterpret_cast<decltype(&xcb_get_selection_owner_reply)>(
            xcb.resolve("xcb_get_selection_owner_reply"));
        return calls;
    }
};

// A compositing manager announces itself by owning the selection _NET_WM_CM_S<screen>
// (EWMH); only then are window opacities blended rather than ignored.
bool x11CompositingManagerRunning() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    static const XcbCalls xcb = XcbCalls::resolve();
    if (!xcb.complete())
        return false;

    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(x11ScreenNumber());
    xcb_intern_atom_reply_t* atom = xcb.internAtomReply(
        connection, xcb.internAtom(connection, 1, static_cast<uint16_t>(name.size()), name.data()),
        nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false; // nobody ever interned it: no manager has run on this display
    xcb_get_selection_owner_reply_t* owner = xcb.getSelectionOwnerReply(
        connection, xcb.getSelectionOwner(connection, selection), nullptr);
    if (!owner)
        return false;
    const bool running = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return running;
}

#else

bool x11CompositingManagerRunning() {
    return false;
}

#endif

} // namespace

bool TFormArkaplan::translucentWindowsAvailable() {
    const QString platform = QGuiApplication::platformName();
    if (platform == u"xcb")
        return x11CompositingManagerRunning();
    // Layered windows on Windows, the macOS window server and every Wayland compositor blend
    // windows themselves. Everything else (offscreen, minimal, linuxfb, eglfs, vnc) does not.
    return platform == u"windows" || platform == u"direct2d" || platform == u"cocoa" ||
           platform.startsWith(u"wayland");
}

TFormArkaplan::TFormArkaplan(QWidget* parent, TranslucencyProbe translucency)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      translucency_(translucency) {
    setObjectName(QStringLiteral("FormArkaplan"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setWindowOpacity(kOpacity / 255.0);
    if (QWidget* window = owner()) {
        watched_ = window;
        window->installEventFilter(this);
    }
}

QWidget* TFormArkaplan::owner() const {
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void TFormArkaplan::showBehind() {
    const QWidget* window = owner();
    if (!window || !window->isVisible() || window->isMinimized() ||
        !(translucency_ && translucency_())) {
        hide();
        return;
    }
    setGeometry(window->frameGeometry());
    show();
}

void TFormArkaplan::beginDim() {
    if (depth_++ == 0)
        showBehind();
}

void TFormArkaplan::endDim() {
    if (depth_ == 0)
        return;
    if (--depth_ == 0)
        hide();
}

bool TFormArkaplan::eventFilter(QObject* watched, QEvent* event) {
    if (watched != watched_.data() || depth_ == 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (isVisible())
            setGeometry(watched_->frameGeometry());
        break;
    case QEvent::Show:
    case QEvent::WindowStateChange:
        showBehind();
        break;
    case QEvent::Hide:
        hide();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

DimScope::DimScope(TFormArkaplan* dimmer) : dimmer_(dimmer) {
    if (dimmer_)
        dimmer_->beginDim();
}

DimScope::~DimScope() {
    if (dimmer_)
        dimmer_->endDim();
}

} // namespace trelvanto::ui

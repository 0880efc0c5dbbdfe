/*
 * Shows a URL either in an embedded web engine view or, when embedding is unavailable, through the
 * desktop's URL handler with a fallback panel. Both views live in one stacked layout: the panel is
 * added in the constructor, the engine view on the first embedded open(), and the layout's current
 * widget decides which one is seen. url_ is stored before either path runs, so reload() and the
 * panel's button reuse it. Each hand-off to the system browser emits openedExternally with whether
 * the desktop accepted the URL.
 */
#include "web/ui/WebView.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#ifdef TRELVANTO_HAVE_WEBENGINE
#include <QWebEngineView>
#if defined(Q_OS_LINUX)
#include <unistd.h>
#endif
#endif

namespace trelvanto::web::ui {

WebView::WebView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WebView"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);

    externalPanel_ = new QWidget(this);
    externalPanel_->setObjectName(QStringLiteral("pnlHariciTarayici"));
    auto* layout = new QVBoxLayout(externalPanel_);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* note = new QLabel(QStringLiteral("Sayfa sistemin tarayıcısında açılır:"), externalPanel_);
    lblAdres_ = new QLabel(externalPanel_);
    lblAdres_->setObjectName(QStringLiteral("lblAdres"));
    lblAdres_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblAdres_->setWordWrap(true);
    btnTarayicidaAc_ = new QPushButton(QStringLiteral("Tarayıcıda Aç"), externalPanel_);
    btnTarayicidaAc_->setObjectName(QStringLiteral("btnTarayicidaAc"));
    // The button stays disabled until showExternalNote sets an address. The click handler also
    // checks url_, so an empty address is never passed to the desktop.
    btnTarayicidaAc_->setEnabled(false);
    connect(btnTarayicidaAc_, &QPushButton::clicked, this, [this] {
        if (!url_.isEmpty())
            Q_EMIT openedExternally(url_, openExternally(url_));
    });
    layout->addWidget(note);
    layout->addWidget(lblAdres_);
    layout->addWidget(btnTarayicidaAc_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    stack_->addWidget(externalPanel_);
}

WebView::~WebView() = default;

bool WebView::embeddingAvailable() {
#ifdef TRELVANTO_HAVE_WEBENGINE
    // The external switch is checked first, so when both variables are nonzero the system browser
    // is used. The embedded switch then skips the platform check and the sandbox check below.
    if (qEnvironmentVariableIntValue("TRELVANTO_EXTERNAL_BROWSER") != 0)
        return false;
    if (qEnvironmentVariableIntValue("TRELVANTO_EMBEDDED_BROWSER") != 0)
        return true;
    // Without a screen there is nothing to embed into.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
#if defined(Q_OS_LINUX)
    // The engine refuses to run as root with its sandbox and ends the whole process; there the
    // system's browser serves unless the sandbox was switched off on purpose.
    if (::geteuid() == 0 && qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") == 0 &&
        !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox")))
        return false;
#endif
    return true;
#else
    return false;
#endif
}

bool WebView::openExternally(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void WebView::showExternalNote() {
    lblAdres_->setText(url_.toDisplayString());
    btnTarayicidaAc_->setEnabled(!url_.isEmpty());
    stack_->setCurrentWidget(externalPanel_);
}

void WebView::open(const QUrl& url) {
    url_ = url;
#ifdef TRELVANTO_HAVE_WEBENGINE
    if (embeddingAvailable()) {
        if (!engineView_) {
            // The view's parent is this widget, so Qt deletes it together with the WebView.
            // engineView_ is stored as a plain QWidget, which is why every use casts it back.
            auto* view = new QWebEngineView(this);
            view->setObjectName(QStringLiteral("webBrowser"));
            engineView_ = view;
            stack_->addWidget(view);
        }
        static_cast<QWebEngineView*>(engineView_)->setUrl(url);
        stack_->setCurrentWidget(engineView_);
        return;
    }
#endif
    showExternalNote();
    Q_EMIT openedExternally(url_, openExternally(url_));
}

void WebView::reload() {
    if (url_.isEmpty())
        return;
#ifdef TRELVANTO_HAVE_WEBENGINE
    if (engineView_) {
        static_cast<QWebEngineView*>(engineView_)->reload();
        return;
    }
#endif
    // Without an engine view this repeats the whole of open(). That checks embeddingAvailable
    // again and may create the view at this point, or open the system browser and emit the signal
    // again.
    open(url_);
}

} // namespace trelvanto::web::ui
